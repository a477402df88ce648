#include "resource.h"
#include "simulator/MapInputs.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

using testing::Each;

constexpr char kFirstPack[] = "CNF_TURPACK_0";
constexpr char kSecondPack[] = "CNF_TURPACK_1";
const Names kFirstMaps = {"MAP_TURMOD_0", "MAP_TURRST_0", "MAP_TURRPM_0", "MAP_TURPRS_0", "MAP_TURRCO_0"};
constexpr Word kDirectory[] = {10, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29};

class OrvTur : public PluginTest {
 protected:
  OrvTur() : PluginTest("OrvTur") {}

  // The inputs of the mode, reset, rpm, pressure and RCO limit maps, vertical first.
  EcuTable Pack(const Names& inputs) {
    return TableOfIds(ecu(), {std::begin(kDirectory), std::end(kDirectory)}, inputs);
  }
  EcuTable OlderPack(const Names& inputs) {
    return TableOfIds(ecu(), {8, 9, 11, 13, 15, 17, 19, 21, 23}, inputs);
  }
  Names Published() { return ScaleInputsOf(ecu(), kFirstMaps); }
};

TEST_F(OrvTur, EachPackIsCheckedOnItsOwnLine) {
  ecu().AddListed("PID_ONLY", "Regulator output", kClassPid);
  ecu()[kFirstPack].value = Pack({"", "", "", "", "PID_ONLY", "", "", "", "", ""});
  ecu()[kSecondPack].SetWord(11, 28);
  RunModule();
  EXPECT_THAT(Report(), ElementsAre("TURBO PACK 1", "Vertical scale variable of rpm target map unknown", "",
                                    "TURBO PACK 2", "Unknown configuration table structure", ""));
  EXPECT_FALSE(Save());
  EXPECT_THAT(Published(), ElementsAre("", "", "", "", "", "", "", "", "", ""));

  Change(kFirstPack, Pack({kThrottle, "", "", "", "", "", "", kEngineSpeed, "", kWaterTemperature}));
  EXPECT_THAT(Published(),
              ElementsAre(kThrottle, "", "", "", "", "", "", kEngineSpeed, "", kWaterTemperature));
  EXPECT_EQ(ecu()[kFirstPack].errorMark, false);
  EXPECT_EQ(ecu()[kSecondPack].errorMark, true);
}

TEST_F(OrvTur, ATableOfTheWrongSizeIsUnknownOnALiveMachine) {
  RunModule();
  Change(kFirstPack, OlderPack(Names(8)));
  EXPECT_THAT(Report(), ElementsAre("TURBO PACK 1", "MAPFOLIO MAJOR ERROR", _,
                                    "Turbo configuration not known by the ECU", ""));
  EXPECT_THAT(ecu().Written(kFirstPack), IsEmpty());
  Begin("DEBECHTUR", "EMAP_TURRCO_0", {});
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Turbo pack 1\n" + kUnknownFormatText)));
}

TEST_F(OrvTur, AnOfflineDocumentUpgradesOrRestoresThePackTable) {
  NewMachine(kOfflineSlot);
  RunModule();
  const Names older = {kThrottle, "", "", "", "", kEngineSpeed, "", ""};
  Change(kFirstPack, OlderPack(older));
  const EcuTable upgraded = Pack({kThrottle, "", "", "", "", kEngineSpeed, "", "", "", kEngineSpeed});
  EXPECT_THAT(ecu().Written(kFirstPack), ElementsAre(upgraded));
  ecu().Forget();
  Settle();
  EXPECT_THAT(ecu().NamesAsked(HOST_GET_CHANGED), IsEmpty());  // The echo of the write.
  EXPECT_THAT(Report(), IsEmpty());

  ecu().Forget();
  Change(kFirstPack, MakeTable(std::vector<Word>(19)));
  EXPECT_THAT(ecu().Written(kFirstPack), ElementsAre(upgraded));
  Settle();

  // The echo of a write that failed never comes: the next change is handled.
  ecu().Refuse(HOST_WRITE_VALUE, kFirstPack);
  Change(kFirstPack, MakeTable({1}));
  ecu().Behave();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  Change(kFirstPack, Pack({"", "", "", "", "", "", "", "", "", kWaterTemperature}));
  EXPECT_EQ(Published().back(), kWaterTemperature);
}

// The packs share one echo: after a second write, the first one's notification is a change like any other.
TEST_F(OrvTur, OnlyTheLastWriteOfAnUpgradeIsTakenForItsEcho) {
  NewMachine(kOfflineSlot);
  RunModule();
  Change(kFirstPack, OlderPack({kThrottle, "", "", "", "", "", "", ""}));
  Change(kSecondPack, OlderPack({kEngineSpeed, "", "", "", "", "", "", ""}));
  EXPECT_THAT(ecu().Written(kFirstPack), SizeIs(1));
  EXPECT_THAT(ecu().Written(kSecondPack), SizeIs(1));
  ecu().Forget();
  Settle();
  EXPECT_THAT(ecu().NamesAsked(HOST_GET_CHANGED), ElementsAre(kFirstPack));
  EXPECT_THAT(Report(), IsEmpty());
}

TEST_F(OrvTur, AFirstTableOfTheOlderLayoutIsNotUpgraded) {
  NewMachine(kOfflineSlot);
  ecu()[kFirstPack].value = OlderPack(Names(8));
  RunModule();
  EXPECT_THAT(Report(), Contains(HasSubstr("Turbo configuration not known by the ECU")));
  EXPECT_THAT(ecu().Written(kFirstPack), IsEmpty());
}

TEST_F(OrvTur, TheTagNamesTheMapAndItsPack) {
  RunModule();
  Begin("DEBECHTUR", "EMAP_TURRPM_1", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Turbo pack 2 - Bench engine");
    EXPECT_EQ(dialog.Text(IDC_VERTICAL), "NO DATA");
    dialog.Choose(IDC_VERTICAL, "Manifold pressure");
    dialog.Choose(IDC_HORIZONTAL, "Engine speed");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kSecondPack),
              ElementsAre(Pack({"", "", "", "", kManifoldPressure, kEngineSpeed, "", "", "", ""})));
  EXPECT_TRUE(host.HasRunningAction(ecu()));
  Settle();
  EXPECT_FALSE(host.HasRunningAction(ecu()));

  Begin("DEBECHTUR", "EMAP_NONE", {});
  EXPECT_THAT(ecu().Ended(), Contains("EMAP_NONE"));
}

TEST_F(OrvTur, OnlyTheTransmittedTableEndsTheAction) {
  RunModule();
  Begin("DEBECHTUR", "EMAP_TURRCO_0", [](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(ecu().Ended(), ElementsAre("EMAP_TURRCO_0"));  // Nothing to write or send.
  Settle();

  // After a write, every OK transmits until the next RUN, and only that table's answer ends the action.
  Begin("DEBECHTUR", "EMAP_TURRPM_1", [](Dialog& dialog) {
    dialog.Choose(IDC_VERTICAL, "Engine speed");
    dialog.Ok();
  });
  Settle();
  ecu().Forget();
  Begin("DEBECHTUR", "EMAP_TURRCO_0", [](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(kFirstPack));
  Call("FEMSETTUR", kSecondPack);
  Call("FEMSETTUR", "TAB_OTHER");
  Call("ERRSETTUR", kSecondPack);
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  Call("FEMSETTUR", kFirstPack);
  EXPECT_THAT(ecu().Ended(), ElementsAre("EMAP_TURRCO_0"));
}

// The first dialog's choice must not reach either pack, and the second action writes only its own.
TEST_F(OrvTur, ASecondBeginTakesOverAndClosesTheFirstDialog) {
  RunModule();
  Begin("DEBECHTUR", "EMAP_TURMOD_0", [this](Dialog& first) {
    first.Choose(IDC_HORIZONTAL, "Water temperature");
    Begin("DEBECHTUR", "EMAP_TURRPM_1", [&](Dialog& second) {
      EXPECT_FALSE(first.IsOpen());
      second.Choose(IDC_VERTICAL, "Engine speed");
      second.Ok();
    });
  });
  Settle();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));
  EXPECT_THAT(ecu().Written(kFirstPack), IsEmpty());
  EXPECT_THAT(ecu().Transmitted(kSecondPack),
              ElementsAre(Pack({"", "", "", "", kEngineSpeed, "", "", "", "", ""})));
  EXPECT_THAT(ecu().Ended(), ElementsAre("EMAP_TURRPM_1"));
}

TEST_F(OrvTur, ATransmissionErrorIsShownUnderThePackCaption) {
  RunModule();
  ecu()[kFirstPack].errorCode = 3;
  Begin("DEBECHTUR", "EMAP_TURMOD_0", [](Dialog& dialog) {
    dialog.Choose(IDC_HORIZONTAL, "Water temperature");
    dialog.Ok();
  });
  Settle();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Turbo pack 1\nFinal transmission error\nNo answer from the "
                                                "machine\nAction aborted")));
  EXPECT_FALSE(host.HasRunningAction(ecu()));
}

// Once a table was written, every OK of the load transmits, after a refused write too.
TEST_F(OrvTur, AFailedWriteStillTransmitsOnceATableWasWritten) {
  RunModule();
  Begin("DEBECHTUR", "EMAP_TURMOD_0", [](Dialog& dialog) {
    dialog.Choose(IDC_HORIZONTAL, "Water temperature");
    dialog.Ok();
  });
  Settle();
  ecu().Forget();
  ecu().Refuse(HOST_WRITE_VALUE);
  Begin("DEBECHTUR", "EMAP_TURMOD_0", [](Dialog& dialog) {
    dialog.Choose(IDC_HORIZONTAL, "Engine speed");
    dialog.Ok();
  });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(kFirstPack));
}

TEST_F(OrvTur, OnlyThePackUnderEditWaitsForTheEnd) {
  RunModule();
  Begin("DEBECHTUR", "EMAP_TURPRS_0", [this](Dialog& dialog) {
    Change(kFirstPack, MakeTable({1}));
    Change(kSecondPack, MakeTable({1}));
    EXPECT_THAT(Report(), ElementsAre("TURBO PACK 2", "MAPFOLIO MAJOR ERROR", _, _, ""));
    dialog.Cancel();
  });
  Settle();
  EXPECT_THAT(Report(), SizeIs(10));
}

TEST_F(OrvTur, AShortTableIsNeitherPublishedNorEditedWhileItsCheckWaits) {
  RunModule();
  Begin("DEBECHTUR", "EMAP_TURPRS_0", [this](Dialog& dialog) {
    Change(kFirstPack, MakeTable({1}));
    dialog.Cancel();
  });
  Begin("DEBECHTUR", "EMAP_TURPRS_0", {});
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine(kBusyText), OnMachine("Turbo pack 1\n" + kUnknownFormatText)));
  Settle();
  EXPECT_THAT(Published(), Each(""));
}

TEST_F(OrvTur, APackNotYetReceivedCannotBeEdited) {
  ecu()[kFirstPack].status = AttributeClass::NotReceived;
  RunModule();
  EXPECT_TRUE(Save());
  Begin("DEBECHTUR", "EMAP_TURPRS_0", {});
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Turbo pack 1\n" + kNotReceivedText)));
}

TEST_F(OrvTur, ClosingUnderTheDialogWritesNothing) {
  RunModule();
  Begin("DEBECHTUR", "EMAP_TURPRS_0", [this](Dialog& dialog) {
    dialog.Choose(IDC_VERTICAL, "Water temperature");
    Close();
    EXPECT_FALSE(dialog.IsOpen());
  });
  Settle();
  EXPECT_THAT(ecu().Written(kFirstPack), IsEmpty());
}

TEST_F(OrvTur, TheDescriptorHoldsWholePacksOfReadableTables) {
  const std::function<void()> spoils[] = {
      [this] {
        std::vector<int> words = ecu()["DSC_TUR"].value.integers();
        words.pop_back();
        ecu()["DSC_TUR"].value = Payload::Integers(words);
      },
      [this] { ecu()["DSC_TUR"].value = Payload::Integers({4}); },
      [this] { ecu().Refuse(HOST_READ_VALUE, kSecondPack); },
  };
  for (const auto& spoil : spoils) {
    NewMachine();
    spoil();
    RunModule();
    EXPECT_THAT(Messages(), Contains(HasSubstr("Homogeneity control of turbo configurations aborted.")));
    EXPECT_FALSE(Save());
  }

  // Only the first five user lists are required.
  NewMachine();
  ecu().userValues.erase("VALUSER_LSTRME");
  RunModule();
  EXPECT_THAT(Report(), IsEmpty());
}

}  // namespace
}  // namespace orv::sim
