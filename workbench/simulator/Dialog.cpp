#include "simulator/Dialog.h"

#include <commctrl.h>

#include <algorithm>

#include "simulator/SimulatedUser.h"

namespace orv::sim {
namespace {

constexpr int kLongestText = 4096;

template <class Record>
LRESULT SendRecord(HWND window, UINT message, WPARAM parameter, Record* record) {
  return SendMessageW(window, message, parameter, reinterpret_cast<LPARAM>(record));
}

int Ask(HWND window, UINT message, WPARAM parameter = 0) {
  return static_cast<int>(SendMessageW(window, message, parameter, 0));
}

// The text of each item of a list view or a tab control. `request` says which text of an item is wanted.
template <class Record>
Names ItemTexts(HWND control, UINT countMessage, UINT textMessage, const Record& request) {
  Names texts(Ask(control, countMessage));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    wchar_t text[kLongestText] = {};
    Record item = request;
    item.pszText = text;
    item.cchTextMax = kLongestText;
    SendRecord(control, textMessage, i, &item);
    texts[i] = ToUtf8(text);
  }
  return texts;
}

std::vector<HWND> AllControls(HWND dialog) {
  std::vector<HWND> controls;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    controls.push_back(child);
    if (ClassOf(child) == "#32770") std::ranges::copy(AllControls(child), std::back_inserter(controls));
  }
  return controls;
}

BOOL CALLBACK AddProcessWindow(HWND window, LPARAM windows) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId()) reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

}  // namespace

std::string ToUtf8(std::wstring_view text) {
  std::string bytes(text.size() * 3, '\0');
  bytes.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                                   static_cast<int>(bytes.size()), nullptr, nullptr));
  return bytes;
}

std::wstring FromUtf8(std::string_view text) {
  std::wstring wide(text.size(), L'\0');
  const int size = static_cast<int>(text.size());
  wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), size));
  return wide;
}

std::string TextOf(HWND window) {
  wchar_t text[kLongestText] = {};
  SendRecord(window, WM_GETTEXT, kLongestText, text);
  return ToUtf8(text);
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::vector<HWND> ProcessWindows() {
  std::vector<HWND> windows;
  EnumWindows(AddProcessWindow, reinterpret_cast<LPARAM>(&windows));
  for (HWND window = nullptr; (window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr));)
    AddProcessWindow(window, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::vector<HWND> VisibleControls(HWND dialog) {
  std::vector<HWND> controls = AllControls(dialog);
  std::erase_if(controls, [](HWND control) { return !IsWindowVisible(control); });
  return controls;
}

HWND Dialog::Item(int id) const {
  HWND found = nullptr;
  for (const HWND control : AllControls(window_)) {
    if (GetDlgCtrlID(control) == id && !IsWindowVisible(found)) found = control;
  }
  if (!found) SimulatedUser::Complain("there is no control " + std::to_string(id));
  return found;
}

HWND Dialog::Reach(int id) const {
  const HWND control = Item(id);
  if (!control || (IsWindowVisible(control) && IsWindowEnabled(control))) return control;
  SimulatedUser::Complain("control " + std::to_string(id) + " is hidden or disabled");
  return nullptr;
}

LRESULT Dialog::Notify(HWND control, UINT code, NMHDR& header) {
  header = {control, static_cast<UINT_PTR>(GetDlgCtrlID(control)), code};
  return SendRecord(GetParent(control), WM_NOTIFY, header.idFrom, &header);
}

void Dialog::Command(HWND control, UINT code) {
  SendRecord(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), control);
}

std::string Dialog::Text(int id) const { return TextOf(Item(id)); }

bool Dialog::IsChecked(int id) const { return Ask(Item(id), BM_GETCHECK) == BST_CHECKED; }

Names Dialog::Entries(int combo) const {
  const HWND control = Item(combo);
  Names entries(Ask(control, CB_GETCOUNT));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::wstring text(Ask(control, CB_GETLBTEXTLEN, i), L'\0');
    SendRecord(control, CB_GETLBTEXT, i, text.data());
    entries[i] = ToUtf8(text);
  }
  return entries;
}

Names Dialog::Rows(int list, int column) const {
  LVITEMW item{};
  item.iSubItem = column;
  return ItemTexts(Item(list), LVM_GETITEMCOUNT, LVM_GETITEMTEXTW, item);
}

Names Dialog::Tabs(int tabs) const {
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  return ItemTexts(Item(tabs), TCM_GETITEMCOUNT, TCM_GETITEMW, item);
}

int Dialog::SelectedTab(int tabs) const { return Ask(Item(tabs), TCM_GETCURSEL); }

int Dialog::Position(int sliderOrProgressBar) const {
  const HWND control = Item(sliderOrProgressBar);
  return Ask(control, ClassOf(control) == PROGRESS_CLASSA ? PBM_GETPOS : TBM_GETPOS);
}

void Dialog::Paint() const {
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Dialog::Click(int button) {
  SimulatedUser::BeforeMove(*this, button);
  if (const HWND control = Reach(button)) Ask(control, BM_CLICK);
}

void Dialog::Press(int virtualKey) {
  SimulatedUser::BeforeMove(*this, 0);
  if (!IsOpen()) return;
  // Another program on the display may have taken the focus; a user would click the dialog first.
  if (!IsChild(window_, GetFocus())) SetForegroundWindow(window_);
  const HWND target = IsChild(window_, GetFocus()) ? GetFocus() : window_;
  PostMessageW(target, WM_KEYDOWN, virtualKey, 1);
  MSG message;
  while (PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    // Only a modal dialog has a loop that helps it; the host's loop does not.
    if (!SimulatedUser::IsModal(window_) || !IsDialogMessageW(window_, &message)) DispatchMessageW(&message);
  }
}

void Dialog::Type(int edit, const std::string& text) {
  SimulatedUser::BeforeMove(*this, edit);
  const HWND control = Reach(edit);
  if (!control) return;
  if (GetWindowLongW(control, GWL_STYLE) & ES_READONLY) {
    return SimulatedUser::Complain("control " + std::to_string(edit) + " is read-only");
  }
  SetFocus(control);
  SendMessageW(control, EM_SETSEL, 0, -1);
  SendRecord(control, EM_REPLACESEL, TRUE, FromUtf8(text).c_str());
  if (GetFocus() == control) SendMessageW(window_, WM_NEXTDLGCTL, 0, FALSE);
}

void Dialog::Choose(int combo, const std::string& entry) {
  const Names entries = Entries(combo);
  const auto found = std::ranges::find(entries, entry);
  if (found == entries.end()) return SimulatedUser::Complain("\"" + entry + "\" is not offered");
  ChooseIndex(combo, static_cast<int>(found - entries.begin()));
}

void Dialog::ChooseIndex(int combo, int index) {
  SimulatedUser::BeforeMove(*this, combo);
  const HWND control = Reach(combo);
  if (!control) return;
  if (Ask(control, CB_SETCURSEL, index) != index) return SimulatedUser::Complain("the list is too short");
  for (const UINT code : {CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}) Command(control, code);
}

void Dialog::Slide(int slider, int position) {
  SimulatedUser::BeforeMove(*this, slider);
  const HWND control = Reach(slider);
  if (!control) return;
  const UINT message = GetWindowLongW(control, GWL_STYLE) & TBS_VERT ? WM_VSCROLL : WM_HSCROLL;
  SendMessageW(control, TBM_SETPOS, TRUE, position);
  SendRecord(GetParent(control), message, MAKEWPARAM(TB_THUMBTRACK, position), control);
  SendRecord(GetParent(control), message, TB_ENDTRACK, control);
}

void Dialog::Spin(int upDown, int steps) {
  SimulatedUser::BeforeMove(*this, upDown);
  for (int i = 0; i < std::abs(steps); ++i) {
    const HWND control = Reach(upDown);
    if (!control) return;
    NMUPDOWN change{};
    change.iDelta = steps > 0 ? -1 : 1;
    Notify(control, UDN_DELTAPOS, change.hdr);
    SendRecord(GetParent(control), WM_VSCROLL, SB_ENDSCROLL, control);
  }
}

void Dialog::SelectTab(int tabs, int index) {
  SimulatedUser::BeforeMove(*this, tabs);
  const HWND control = Reach(tabs);
  NMHDR header{};
  if (!control || index == SelectedTab(tabs) || Notify(control, TCN_SELCHANGING, header)) return;
  Ask(control, TCM_SETCURSEL, index);
  Notify(control, TCN_SELCHANGE, header);
}

void Dialog::RightClickTab(int tabs, int index) {
  SimulatedUser::BeforeMove(*this, tabs);
  const HWND control = Reach(tabs);
  if (!control) return;
  RECT area{};
  if (index >= 0) {
    SendRecord(control, TCM_GETITEMRECT, index, &area);
  } else {
    GetClientRect(control, &area);
    area.top = area.bottom - 2;
  }
  // Through the message queue, as the mouse does; the mouse has moved on by the time the click is handled.
  const POINT point{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  POINT onScreen = point;
  ClientToScreen(control, &onScreen);
  SetCursorPos(onScreen.x, onScreen.y);
  const LPARAM at = MAKELPARAM(point.x, point.y);
  PostMessageW(control, WM_RBUTTONDOWN, MK_RBUTTON, at);
  PostMessageW(control, WM_RBUTTONUP, 0, at);
  SetCursorPos(0, 0);
  MSG message;
  while (PeekMessageW(&message, control, WM_RBUTTONDOWN, WM_RBUTTONUP, PM_REMOVE)) DispatchMessageW(&message);
}

std::string Dialog::Help(int id) {
  const HWND control = Item(id);
  HELPINFO request{sizeof request, HELPINFO_WINDOW, id, control, 0, {}};
  SendRecord(control, WM_HELP, 0, &request);
  return SimulatedUser::TakeHelpPopup();
}

}  // namespace orv::sim
