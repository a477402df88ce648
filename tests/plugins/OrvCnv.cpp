#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kMap[] = "MAP_INJTIME";
constexpr char kTag[] = "IMAP_INJTIME";
constexpr char kEmptyFile[] = "The size of this file is null.\nImpossible to import it.";

class OrvCnv : public PluginTest {
 protected:
  OrvCnv() : PluginTest("OrvCnv") {}

  const SampleAction& Injection() { return sample.Action("DEBCNVESS"); }
  // Begins an import of the injection map under another tag.
  void BeginAs(const std::string& tag) {
    ecu().actionObjects[tag] = kMap;
    Begin(Injection(), {}, tag);
  }
  // The user picks these files in turn; nothing stands for Cancel.
  void Choose(std::vector<std::optional<std::string>> files) {
    user.chooseFile = [this, files = std::move(files)](const FileDialogShown&) mutable {
      if (chosen_ == files.size()) return std::optional<std::string>();
      return files[chosen_++];
    };
  }
  std::size_t chosen_ = 0;
};

TEST_F(OrvCnv, AnImportIsWrittenTransmittedAndEndedTwice) {
  Begin(Injection(), {});
  const FileDialogShown shown = user.fileDialogs().at(0);
  EXPECT_EQ(shown.title, "Importing Injection map");
  EXPECT_EQ(shown.filter, "Qintar map (*.ess)|*.ess|All Files (*.*)|*.*||");
  EXPECT_EQ(shown.flags, DWORD{OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_EXPLORER});

  const auto map = EcuMap::From(ecu()[kMap].value.words()).value();
  EXPECT_THAT(map.vertical, ElementsAre(20, 60, 100));
  EXPECT_THAT(map.cells, Contains(1600));
  EXPECT_THAT(ecu().Transmitted(kMap), SizeIs(1));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
  Settle();
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag, kTag));
}

TEST_F(OrvCnv, OfflineTheMapIsOnlyWritten) {
  NewMachine(kOfflineSlot);
  Begin(Injection(), {});
  EXPECT_THAT(ecu().Written(kMap), SizeIs(1));
  EXPECT_THAT(ecu().Transmitted(kMap), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

TEST_F(OrvCnv, AnEmptyFileIsAskedForAgainAndARefusedOneEndsTheImport) {
  Choose({"", std::nullopt});
  Begin(Injection(), {});
  EXPECT_THAT(Messages(), ElementsAre(kEmptyFile));
  EXPECT_THAT(user.fileDialogs(), SizeIs(2));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));

  chosen_ = 0;
  Choose({"QM\2\3 is not a map file"});
  ecu().Forget();
  Reset();
  Begin(Injection(), {});
  EXPECT_THAT(Messages(), IsEmpty());
  EXPECT_THAT(ecu().Written(kMap), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));

  // No map file is that long: it is refused like a malformed one, and the user is not asked again.
  chosen_ = 0;
  Choose({std::string(0x10000, '\0')});
  ecu().Forget();
  Reset();
  Begin(Injection(), {});
  EXPECT_THAT(Messages(), IsEmpty());
  EXPECT_THAT(user.fileDialogs(), SizeIs(4));
  EXPECT_THAT(ecu().Written(kMap), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

TEST_F(OrvCnv, AMapThatWasNotReceivedIsNotImported) {
  ecu()[kMap].status = AttributeClass::NotReceived;
  Begin(Injection(), {});
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Injection time\n" + kNotReceivedText)));
  EXPECT_THAT(user.fileDialogs(), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));

  // One in error is imported all the same.
  Reset();
  ecu().Forget();
  ecu()[kMap].status = AttributeClass::InError;
  Begin(Injection(), {});
  EXPECT_THAT(ecu().Written(kMap), SizeIs(1));
}

TEST_F(OrvCnv, ABeginTakesOverAnImportOfItsOwnTypeOnly) {
  Begin(Injection(), {});
  ecu().Forget();
  Begin("DEBCNVALL", "IMAP_IGNADV", {});
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));
  EXPECT_THAT(ecu().Ended(), ElementsAre("IMAP_IGNADV"));
  EXPECT_THAT(user.fileDialogs(), SizeIs(1));

  BeginAs("IMAP_INJTIME2");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));
  EXPECT_THAT(ecu().Ended(), ElementsAre("IMAP_IGNADV", "IMAP_INJTIME2"));
  EXPECT_THAT(ecu().Written(kMap), SizeIs(1));
}

TEST_F(OrvCnv, AnImportResetOrTakenOverUnderItsFileDialogWritesNothing) {
  user.chooseFile = [&](const FileDialogShown&) -> std::optional<std::string> {
    Reset();
    return *Injection().file;
  };
  Begin(Injection(), {});
  EXPECT_THAT(ecu().Written(kMap), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));

  ecu().Forget();
  int dialogs = 0;
  user.chooseFile = [&](const FileDialogShown&) -> std::optional<std::string> {
    if (dialogs++ == 0) BeginAs("SECOND");
    return *Injection().file;
  };
  BeginAs("FIRST");
  Messages();
  EXPECT_THAT(ecu().Written(kMap), SizeIs(1));
  EXPECT_THAT(ecu().Ended(), ElementsAre("SECOND", "FIRST"));
}

TEST_F(OrvCnv, WithoutItsObjectAnImportEnds) {
  ecu().Refuse(HOST_GET_ACTION_OBJECT);
  Begin(Injection(), {});
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(user.fileDialogs(), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

TEST_F(OrvCnv, AFailedTransmissionIsReportedForTheMapOnly) {
  ecu()[kMap].errorCode = 3;
  Begin(Injection(), {});
  Call("ERRSETCNV", "MAP_IGNADV");
  EXPECT_THAT(Messages(), IsEmpty());
  Call("ERRSETCNV", kMap);
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine("Final transmission error\nNo answer from the machine\nAction aborted")));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag, kTag));
}

}  // namespace
}  // namespace orv::sim
