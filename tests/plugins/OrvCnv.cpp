#include "simulator/Imports.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kMap[] = "MAP_INJTIME";
constexpr char kTag[] = "IMAP_INJTIME";
constexpr char kEmptyFile[] = "The size of this file is null.\nImpossible to import it.";

// Stands between a plug-in and one function of kernel32 for a while.
class Redirection {
 public:
  Redirection(HMODULE module, const char* function, FARPROC replacement)
      : module_(module),
        function_(function),
        original_(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), function)) {
    RedirectImport(module, function, replacement);
  }
  Redirection(const Redirection&) = delete;
  Redirection& operator=(const Redirection&) = delete;
  ~Redirection() { RedirectImport(module_, function_, original_); }

 private:
  HMODULE module_;
  const char* function_;
  FARPROC original_;
};

// What the redirected functions do to the next file that the plug-in opens.
int spoiledOpenings = 0;
std::string spoiledPath;

// Opens the file while someone else writes it, which a reader that denies writers cannot share.
HANDLE WINAPI OpenWhileWritten(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                               DWORD disposition, DWORD attributes, HANDLE model) {
  if (spoiledOpenings == 0) return CreateFileW(path, access, share, security, disposition, attributes, model);
  --spoiledOpenings;
  spoiledPath = ToUtf8(path);
  const HANDLE writer = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const HANDLE file = CreateFileW(path, access, share, security, disposition, attributes, model);
  const DWORD error = GetLastError();
  CloseHandle(writer);
  SetLastError(error);
  return file;
}

// Hands a file over a few bytes at a time.
BOOL WINAPI ReadFewBytes(HANDLE file, LPVOID buffer, DWORD wanted, LPDWORD read, LPOVERLAPPED overlapped) {
  return ReadFile(file, buffer, std::min<DWORD>(wanted, 5), read, overlapped);
}

// Measures a file as longer than it is, as if it shrank before it was read.
BOOL WINAPI MeasureLonger(HANDLE file, PLARGE_INTEGER size) {
  const BOOL measured = GetFileSizeEx(file, size);
  if (measured && spoiledOpenings > 0) {
    --spoiledOpenings;
    size->QuadPart += 4;
  }
  return measured;
}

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

TEST_F(OrvCnv, AFileThatCannotBeReadWholeIsAskedForAgain) {
  Begin(Injection(), {});
  const std::vector<Payload> imported = ecu().Written(kMap);
  ASSERT_THAT(imported, SizeIs(1));

  // A file that another program writes: the system says why, and the user picks again.
  NewMachine();
  spoiledOpenings = 1;
  {
    const Redirection opening(plugin.module(), "CreateFileW", AsEntry(OpenWhileWritten));
    Begin(Injection(), {});
  }
  const Names messages = Messages();
  ASSERT_THAT(messages, SizeIs(2));
  EXPECT_THAT(messages[0], StartsWith(spoiledPath + "\n"));
  EXPECT_GT(messages[0].size(), spoiledPath.size() + 1);
  EXPECT_EQ(messages[1], kEmptyFile);
  EXPECT_THAT(user.fileDialogs(), SizeIs(3));
  EXPECT_EQ(ecu().Written(kMap), imported);

  // One that ends before its length: there is no reason to give.
  NewMachine();
  spoiledOpenings = 1;
  {
    const Redirection measuring(plugin.module(), "GetFileSizeEx", AsEntry(MeasureLonger));
    Begin(Injection(), {});
  }
  EXPECT_THAT(Messages(), ElementsAre(kEmptyFile));
  EXPECT_THAT(user.fileDialogs(), SizeIs(5));
  EXPECT_EQ(ecu().Written(kMap), imported);

  // A system that reads a few bytes at a time still gives the whole file.
  NewMachine();
  {
    const Redirection reading(plugin.module(), "ReadFile", AsEntry(ReadFewBytes));
    Begin(Injection(), {});
  }
  EXPECT_THAT(Messages(), IsEmpty());
  EXPECT_EQ(ecu().Written(kMap), imported);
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
