#include "simulator/SimulatedUser.h"

#include <htmlhelp.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "simulator/Faults.h"
#include "simulator/Imports.h"

namespace orv::sim {
namespace {

SimulatedUser* theUser = nullptr;

// wParam is the template's id and lParam the window.
constexpr UINT kDialogIsReady = WM_APP;

int IdOf(LPCWSTR resource) { return LOWORD(reinterpret_cast<ULONG_PTR>(resource)); }

double SecondsNow() {
  LARGE_INTEGER frequency, count;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&count);
  return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Of the window's calling convention, which a lambda does not have on 32 bits.
BOOL CALLBACK Silence(HWND window, LPARAM) {
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
  return TRUE;
}

}  // namespace

// What a watched plug-in calls in place of Windows.
struct SimulatedUser::Hooks {
  struct DialogStart {
    DLGPROC procedure;
    LPARAM parameter;
    int templateId;
    bool modal;
    double since;  // When the plug-in asked for the dialog.
  };

  // Learns the window, then steps aside for the plug-in's own procedure. Until now only Windows has worked,
  // building the dialog from its template.
  static INT_PTR CALLBACK FirstProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_INITDIALOG) return FALSE;
    const DialogStart& start = *reinterpret_cast<const DialogStart*>(lParam);
    theUser->windowsSeconds_ += SecondsNow() - start.since;
    SetWindowLongPtrW(window, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(start.procedure));
    const INT_PTR result = start.procedure(window, message, wParam, start.parameter);
    if (start.modal)
      PostMessageW(theUser->mailbox_.get(), kDialogIsReady, start.templateId,
                   reinterpret_cast<LPARAM>(window));
    return result;
  }

  static LRESULT CALLBACK MailboxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message != kDialogIsReady) return DefWindowProcW(window, message, wParam, lParam);
    // A dialog that closed while it was being filled is gone by now.
    const auto dialog = reinterpret_cast<HWND>(lParam);
    if (IsWindow(dialog)) theUser->OnModalDialog({dialog, static_cast<int>(wParam)});
    return 0;
  }

  static INT_PTR WINAPI RunModal(HINSTANCE module, LPCWSTR name, HWND owner, DLGPROC procedure,
                                 LPARAM parameter) {
    const DialogStart start{procedure, parameter, IdOf(name), true, SecondsNow()};
    return DialogBoxParamW(module, name, owner, FirstProcedure, reinterpret_cast<LPARAM>(&start));
  }

  static HWND WINAPI CreateModeless(HINSTANCE module, LPCWSTR name, HWND owner, DLGPROC procedure,
                                    LPARAM parameter) {
    const DialogStart start{procedure, parameter, IdOf(name), false, SecondsNow()};
    const HWND window =
        CreateDialogParamW(module, name, owner, FirstProcedure, reinterpret_cast<LPARAM>(&start));
    if (window && !(GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) {
      std::erase_if(theUser->windows_, [](const Dialog& old) { return !IsWindow(old.hwnd()); });
      theUser->windows_.emplace_back(window, IdOf(name));
    }
    return window;
  }

  static int WINAPI ShowBox(HWND, LPCWSTR text, LPCWSTR, UINT flags) noexcept {
    return theUser->OnMessageBox(ToUtf8(text), flags);
  }

  static BOOL WINAPI ChooseFile(LPOPENFILENAMEW dialog) { return theUser->OnFileDialog(*dialog); }
  static BOOL WINAPI TrackMenu(HMENU menu, UINT, int, int, int, HWND, const RECT*) noexcept {
    return theUser->OnPopupMenu(menu);
  }

  static HWND WINAPI ShowHelp(HWND, LPCWSTR, UINT command, DWORD_PTR data) {
    if (command == HH_DISPLAY_TEXT_POPUP)
      theUser->helpPopup_ = ToUtf8(reinterpret_cast<const HH_POPUP*>(data)->pszText);
    return nullptr;
  }
};

SimulatedUser::SimulatedUser()
    : mailbox_(CreateWindowW(L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {
  SetWindowLongPtrW(mailbox_.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Hooks::MailboxProcedure));
  theUser = this;
}

void SimulatedUser::TakeWindowsAway() {
  for (const Dialog& left : windows_) {
    if (!IsWindow(left.hwnd())) continue;
    EnumChildWindows(left.hwnd(), Silence, 0);
    Silence(left.hwnd(), 0);
    DestroyWindow(left.hwnd());
  }
}

SimulatedUser::~SimulatedUser() {
  if (!scripts_.empty()) Complain("an expected dialog never opened");
  if (!answers_.empty()) Complain("an expected message never appeared");
  for (const Dialog& left : windows_) {
    if (IsWindow(left.hwnd()))
      NoteFault("window " + std::to_string(left.templateId()) + " was never destroyed");
  }
  for (const std::wstring& file : chosenFiles_) DeleteFileW(file.c_str());
  theUser = nullptr;
}

void SimulatedUser::Watch(HMODULE plugin) {
  if (!theUser) return;
  RedirectImport(plugin, "DialogBoxParamW", AsEntry(Hooks::RunModal));
  RedirectImport(plugin, "CreateDialogParamW", AsEntry(Hooks::CreateModeless));
  RedirectImport(plugin, "MessageBoxW", AsEntry(Hooks::ShowBox));
  RedirectImport(plugin, "GetOpenFileNameW", AsEntry(Hooks::ChooseFile));
  RedirectImport(plugin, "TrackPopupMenu", AsEntry(Hooks::TrackMenu));
}

FARPROC SimulatedUser::Substitute(const char* entry) {
  return theUser && std::strcmp(entry, "HtmlHelpW") == 0 ? AsEntry(Hooks::ShowHelp) : nullptr;
}

void SimulatedUser::Complain(const std::string& what) {
  if (!theUser || !theUser->tolerant) NoteFault(what);
}

void SimulatedUser::BeforeMove(Dialog& dialog, int control) {
  if (theUser && theUser->beforeEachMove) theUser->beforeEachMove(dialog, control);
}

bool SimulatedUser::IsModal(HWND window) { return std::ranges::count(theUser->modal_, window) > 0; }

std::string SimulatedUser::TakeHelpPopup() { return std::exchange(theUser->helpPopup_, {}); }

void SimulatedUser::Operate(const std::function<void()>& open, int templateId, const Script& script) {
  const std::size_t waiting = scripts_.size();
  scripts_.push_front(script);
  open();
  if (scripts_.size() <= waiting) return;
  scripts_.pop_front();
  if (auto modeless = Window(templateId)) return script(*modeless);
  Complain("dialog " + std::to_string(templateId) + " did not open");
}

std::vector<Dialog> SimulatedUser::OpenWindows() const {
  std::vector<Dialog> open = windows_;
  std::erase_if(open, [](const Dialog& window) { return !window.IsOpen(); });
  return open;
}

std::optional<Dialog> SimulatedUser::Window(int templateId) const {
  const std::vector<Dialog> open = OpenWindows();
  const auto found = std::ranges::find(open.rbegin(), open.rend(), templateId, &Dialog::templateId);
  return found == open.rend() ? std::nullopt : std::optional(*found);
}

Names SimulatedUser::TakeMessages() {
  Names texts;
  for (ShownMessage& message : std::exchange(messages_, {})) texts.push_back(std::move(message.text));
  return texts;
}

void SimulatedUser::OnModalDialog(Dialog dialog) {
  windows_.push_back(dialog);
  modal_.push_back(dialog.hwnd());
  const double since = SecondsNow();
  ShowWindow(dialog.hwnd(), SW_SHOWNORMAL);
  windowsSeconds_ += SecondsNow() - since;
  const std::string name = "dialog " + std::to_string(dialog.templateId());
  if (scripts_.empty()) {
    Complain(name + " opened unexpectedly");
  } else {
    const Script script = std::move(scripts_.front());
    scripts_.pop_front();
    script(dialog);
    if (dialog.IsOpen()) Complain(name + " is still open");
  }
  if (dialog.IsOpen()) SendMessageW(dialog.hwnd(), WM_COMMAND, IDCANCEL, 0);
  if (dialog.IsOpen()) EndDialog(dialog.hwnd(), IDCANCEL);
  modal_.pop_back();
}

int SimulatedUser::OnMessageBox(const std::string& text, UINT flags) {
  messages_.push_back({text, flags});
  if (duringEveryMessage) duringEveryMessage();
  if (answers_.empty()) return (flags & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
  const std::function<int()> answer = std::move(answers_.front());
  answers_.pop_front();
  return answer();
}

int SimulatedUser::OnPopupMenu(HMENU menu) {
  std::vector<std::pair<std::string, int>> entries;
  for (int item = 0; item < GetMenuItemCount(menu); ++item) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(item), text, 256, MF_BYPOSITION);
    entries.emplace_back(ToUtf8(text), static_cast<int>(GetMenuItemID(menu, item)));
    menuEntries_.push_back(entries.back().first);
  }
  if (menuChoices_.empty()) return 0;
  const std::string wanted = std::move(menuChoices_.front());
  menuChoices_.pop_front();
  const auto found = std::ranges::find(entries, wanted, &std::pair<std::string, int>::first);
  if (found != entries.end()) return found->second;
  Complain("the menu has no entry " + wanted);
  return 0;
}

void SimulatedUser::ChooseFileDuring(const std::function<void()>& open,
                                     const std::optional<std::string>& contents) {
  if (chooseFile || !contents) return open();
  chooseFile = [contents](const FileDialogShown&) { return contents; };
  open();
  chooseFile = nullptr;
}

BOOL SimulatedUser::OnFileDialog(OPENFILENAMEW& dialog) {
  std::wstring filter;
  for (const wchar_t* pair = dialog.lpstrFilter; pair && *pair; pair += std::wcslen(pair) + 1)
    filter += pair + std::wstring(L"|");
  fileDialogs_.push_back(
      {ToUtf8(dialog.lpstrTitle ? dialog.lpstrTitle : L""), ToUtf8(filter + L"|"), dialog.Flags});
  if (!chooseFile) {
    Complain("a file dialog opened unexpectedly");
    return FALSE;
  }
  const std::optional<std::string> contents = chooseFile(fileDialogs_.back());
  if (!contents) return FALSE;

  wchar_t folder[MAX_PATH], path[MAX_PATH];
  if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"orv", 0, path)) {
    NoteFault("cannot make the file that the user picks");
    return FALSE;
  }
  chosenFiles_.push_back(path);
  const HANDLE file =
      CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, contents->data(), static_cast<DWORD>(contents->size()), &written, nullptr);
  CloseHandle(file);
  if (std::wcslen(path) >= dialog.nMaxFile) return FALSE;
  std::wcscpy(dialog.lpstrFile, path);
  return TRUE;
}

}  // namespace orv::sim
