#pragma once

#include <windows.h>

#include <commdlg.h>

#include <deque>
#include <optional>
#include <utility>

#include "host/Libraries.h"
#include "simulator/Dialog.h"

namespace orv::sim {

struct ShownMessage {
  std::string text;
  UINT flags;
};

// The system's dialog for choosing a file to open, as a plug-in set it up.
struct FileDialogShown {
  std::string title;
  std::string filter;  // With "|" for each NUL.
  DWORD flags;
};

// The bytes of the file that the user picks, or nothing for Cancel.
using FileChooser = std::function<std::optional<std::string>(const FileDialogShown&)>;

// Whoever sits at the screen when no person does. Dialogs are real and are operated from their own message
// loop; message boxes and help pop-ups are read and answered without appearing. There is one at a time, and
// it must exist before the plug-ins are loaded.
class SimulatedUser {
 public:
  SimulatedUser();
  SimulatedUser(const SimulatedUser&) = delete;
  SimulatedUser& operator=(const SimulatedUser&) = delete;
  ~SimulatedUser();  // Notes the windows that were left.

  // What to do in the next modal dialog. It is a fault if none opens, if one opens unexpectedly, or if the
  // script leaves it open.
  void Expect(Script script) { scripts_.push_back(std::move(script)); }
  // Runs `script` in the dialog that `open` brings up, whether it is modal or the modeless `templateId`.
  void Operate(const std::function<void()>& open, int templateId, const Script& script);

  std::vector<Dialog> OpenWindows() const;  // The visible ones, oldest first.
  // As the process's end does: the windows that are left go, and no code of theirs runs any more.
  void TakeWindowsAway();
  std::optional<Dialog> Window(int templateId) const;

  // The message boxes since the last call.
  Names TakeMessages();
  const std::vector<ShownMessage>& messages() const { return messages_; }
  // Runs while the next box is up, and gives the button to press. Otherwise that is OK, or Yes.
  void AnswerNext(std::function<int()> answer) { answers_.push_back(std::move(answer)); }
  std::function<void()> duringEveryMessage;

  // Answers the system's file dialogs. Without it, a file dialog is unexpected and cancelled.
  FileChooser chooseFile;
  // Runs `open` with a chooser that picks a file of `contents`, unless there are none or a chooser is set
  // already.
  void ChooseFileDuring(const std::function<void()>& open, const std::optional<std::string>& contents);
  const std::vector<FileDialogShown>& fileDialogs() const { return fileDialogs_; }
  // The entry to choose in the next pop-up menu. A menu without a choice waiting is dismissed.
  void ChooseInNextMenu(std::string entry) { menuChoices_.push_back(std::move(entry)); }
  // The entries of the pop-up menus since the last call, one menu after the other.
  Names TakeMenuEntries() { return std::exchange(menuEntries_, {}); }

  // Seconds that Windows has spent building the plug-ins' dialogs from their templates, before their own
  // procedures took over, and showing the modal ones: the plug-ins' code does not run meanwhile.
  double windowsSeconds() const { return windowsSeconds_; }

  // For a machine in disarray, where a script cannot count on what it will find.
  bool tolerant = false;
  // Runs before each move that a script makes in a dialog: a click, a key, a text typed, a choice, with the
  // control's id (0 for a key). The dialog may be closed when it returns, and the move then does nothing.
  std::function<void(Dialog&, int control)> beforeEachMove;

  // --- For the rest of the simulator.
  static void Watch(HMODULE plugin);
  static FARPROC Substitute(const char* entry);
  static void Complain(const std::string& what);
  static void BeforeMove(Dialog& dialog, int control);
  static bool IsModal(HWND window);
  static std::string TakeHelpPopup();

 private:
  struct Hooks;

  void OnModalDialog(Dialog dialog);
  int OnMessageBox(const std::string& text, UINT flags);
  BOOL OnFileDialog(OPENFILENAMEW& dialog);
  int OnPopupMenu(HMENU menu);

  Owned<HWND, DestroyWindow> mailbox_;
  std::deque<Script> scripts_;
  std::deque<std::function<int()>> answers_;
  std::vector<Dialog> windows_;
  std::vector<HWND> modal_;
  std::vector<ShownMessage> messages_;
  std::string helpPopup_;
  std::vector<FileDialogShown> fileDialogs_;
  std::vector<std::wstring> chosenFiles_;  // Removed at the end.
  std::deque<std::string> menuChoices_;
  Names menuEntries_;
  double windowsSeconds_ = 0;
};

}  // namespace orv::sim
