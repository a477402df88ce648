#include "ui/CDialog.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/Boundary.h"
#include "ui/HelpPopup.h"
#include "ui/MainWindow.h"

namespace orv {
namespace {

template <class Map>
const typename Map::mapped_type* Find(const Map& map, const typename Map::key_type& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

int IdOf(LPARAM control) { return GetDlgCtrlID(reinterpret_cast<HWND>(control)); }

constexpr LONG_PTR kPlacingStyles = DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN;

// Centres a window on its owner's window rectangle, or on the work area when it has no owner that shows,
// and keeps it within the work area of that owner's monitor.
void CentreOnOwner(HWND window) {
  HWND owner = GetWindow(window, GW_OWNER);
  if (owner && (!IsWindowVisible(owner) || IsIconic(owner))) owner = nullptr;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner ? owner : window, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& area = monitor.rcWork;
  RECT centre = area;
  if (owner) GetWindowRect(owner, &centre);
  RECT own{};
  GetWindowRect(window, &own);
  const LONG width = own.right - own.left;
  const LONG height = own.bottom - own.top;
  const LONG left =
      std::max(std::min((centre.left + centre.right) / 2 - width / 2, area.right - width), area.left);
  const LONG top =
      std::max(std::min((centre.top + centre.bottom) / 2 - height / 2, area.bottom - height), area.top);
  SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

HWND Control::hwnd() const { return dialog_.hwnd() ? GetDlgItem(dialog_.hwnd(), id_) : nullptr; }

void Control::SetTabStop(bool stops) const {
  const HWND window = hwnd();
  if (!window) return;
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  SetWindowLongPtrW(window, GWL_STYLE, stops ? style | WS_TABSTOP : style & ~LONG_PTR{WS_TABSTOP});
}

CDialog::CDialog(int templateId, Text title) : templateId_(templateId), title_(std::move(title)) {
  OnClick(IDOK, [this] { OnOK(); });
  OnClick(IDCANCEL, [this] { OnCancel(); });
}

CDialog::~CDialog() {
  const HWND window = window_;
  if (!window) return;
  Detach();
  DestroyWindow(window);
}

void CDialog::Prepare(bool modal) {
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  modal_ = modal;
  closing_ = false;
}

bool CDialog::DoModal() {
  Prepare(true);
  // Opened from inside another modal dialog of ours, it is that dialog's: it disables it and centres on it.
  const ModalOwner owner;
  return DialogBoxParamW(ResourceModule(), MAKEINTRESOURCEW(templateId_), owner.hwnd(), Procedure,
                         reinterpret_cast<LPARAM>(this)) == IDOK;
}

bool CDialog::Create() {
  Prepare(false);
  CreateDialogParamW(ResourceModule(), MAKEINTRESOURCEW(templateId_), HostMainWindow(), Procedure,
                     reinterpret_cast<LPARAM>(this));
  if (window_) keys_.emplace(window_);
  return IsOpen();
}

bool CDialog::CreatePage(const CDialog& parent) {
  Prepare(false);
  CreateDialogParamW(ResourceModule(), MAKEINTRESOURCEW(templateId_), parent.hwnd(), Procedure,
                     reinterpret_cast<LPARAM>(this));
  return IsOpen();
}

void CDialog::PlaceOver(const CWnd& placeholder) const {
  RECT area{};
  GetWindowRect(placeholder.hwnd(), &area);
  MapWindowPoints(nullptr, GetParent(window_), reinterpret_cast<POINT*>(&area), 2);
  SetWindowPos(window_, placeholder.hwnd(), area.left, area.top, area.right - area.left,
               area.bottom - area.top, SWP_NOACTIVATE);
}

void CDialog::Dismiss() {
  if (!IsOpen()) return;
  closing_ = true;
  // The window must go even if the hook fails.
  Guarded([this] { OnDismiss(); });
  if (!window_) return;
  if (modal_) {
    ::EndDialog(window_, IDCANCEL);
  } else {
    DestroyWindow(window_);
  }
}

void CDialog::EndDialog(int result) {
  if (!IsOpen()) return;
  if (!modal_) return Show(false);
  if (Handler confirmed = result == IDOK ? std::exchange(confirmed_, {}) : Handler()) {
    confirmed();
    // What it called may have let the host in to close the dialog.
    if (!IsOpen()) return;
  }
  closing_ = true;
  ::EndDialog(window_, result);
}

void CDialog::SetTitle(Text title) {
  title_ = std::move(title);
  SetText(title_);
}

void CDialog::OnCreated(Handler handler) { created_.push_back(std::move(handler)); }

void CDialog::OnFailure(Handler handler) { failed_ = std::move(handler); }

void CDialog::OnConfirmed(Handler handler) { confirmed_ = std::move(handler); }

void CDialog::OnClick(int id, Handler handler) { OnCommand(id, BN_CLICKED, std::move(handler)); }

void CDialog::OnCommand(int id, UINT code, Handler handler) { commands_[{id, code}] = std::move(handler); }

void CDialog::OnNotify(int id, UINT code, std::function<LRESULT(NMHDR&)> handler) {
  notifications_[{id, code}] = std::move(handler);
}

void CDialog::OnScroll(int id, Handler handler) { scrolls_[id] = std::move(handler); }

void CDialog::OnColor(int id, std::function<HBRUSH(HDC)> handler) { colors_[id] = std::move(handler); }

void CDialog::OnSpin(int id, std::function<void(int step)> handler) {
  OnNotify(id, UDN_DELTAPOS, [handler = std::move(handler)](NMHDR& header) {
    // An up-down's range runs backwards by default: the upper arrow gives a negative change.
    const int change = reinterpret_cast<NMUPDOWN&>(header).iDelta;
    if (change != 0) handler(change < 0 ? 1 : -1);
    return TRUE;  // Its own position stays put, so it never reaches the end of that range.
  });
}

void CDialog::SetHelp(std::map<int, TextId> texts, std::optional<TextId> otherwise) {
  help_ = std::move(texts);
  defaultHelp_ = otherwise;
}

std::optional<LRESULT> CDialog::OnMessage(UINT, WPARAM, LPARAM) { return std::nullopt; }

// Windows' handling asks the dialog's procedure first, which leaves the message to it this once.
LRESULT CDialog::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  const std::optional<UINT> outer = std::exchange(defaulting_, message);
  const LRESULT result = DefDlgProcW(window_, message, wParam, lParam);
  defaulting_ = outer;
  return result;
}

INT_PTR CALLBACK CDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool isFirst = message == WM_INITDIALOG;
  auto* dialog = reinterpret_cast<CDialog*>(isFirst ? lParam : GetWindowLongPtrW(window, DWLP_USER));
  if (!dialog) return FALSE;

  std::optional<LRESULT> result;
  Guarded([&] { result = isFirst ? dialog->Initialise(window) : dialog->Route(message, wParam, lParam); },
          [dialog] {
            dialog->Dismiss();
            if (dialog->failed_) dialog->failed_();
          });
  if (!result) return FALSE;
  // A dialog procedure returns these two results itself, and leaves every other in the window.
  if (isFirst || message == WM_CTLCOLORSTATIC) return *result;
  SetWindowLongPtrW(window, DWLP_MSGRESULT, *result);
  return TRUE;
}

// True when Windows is to place the focus.
bool CDialog::Initialise(HWND window) {
  window_ = window;
  SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
  MarkAsPluginWindow(window);
  if (!title_.empty()) SetText(title_);
  RECT created{};
  GetWindowRect(window, &created);
  for (const Handler& handler : created_) handler();
  OnInitDialog();
  if (modal_ && IsOpen()) PlaceModal(created);
  return IsOpen() && !IsChild(window, GetFocus());
}

// A modal dialog opens centred on its owner, which its loop disables, unless its template places it or it
// moved itself while it was initialised. Modeless windows and pages keep the place they were given.
void CDialog::PlaceModal(const RECT& created) const {
  if (GetWindowLongPtrW(window_, GWL_STYLE) & kPlacingStyles) return;
  RECT now{};
  GetWindowRect(window_, &now);
  if (now.left == created.left && now.top == created.top) CentreOnOwner(window_);
}

void CDialog::Detach() {
  keys_.reset();
  UnmarkPluginWindow(window_);
  SetWindowLongPtrW(std::exchange(window_, nullptr), DWLP_USER, 0);
}

std::optional<LRESULT> CDialog::Route(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) Detach();
  if (!IsOpen()) return std::nullopt;
  if (defaulting_ == message) {
    defaulting_.reset();  // Only the first: what Windows sends while it handles the message is ours again.
    return std::nullopt;
  }

  switch (message) {
    case WM_COMMAND:
      if (const auto* handler = Find(commands_, {LOWORD(wParam), HIWORD(wParam)})) {
        (*handler)();
        return 0;
      }
      break;
    case WM_NOTIFY: {
      NMHDR& header = *reinterpret_cast<NMHDR*>(lParam);
      const auto* handler = Find(notifications_, {static_cast<int>(header.idFrom), header.code});
      if (handler) return (*handler)(header);
      break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (lParam == 0) break;  // The dialog's own scroll bar.
      if (const auto* handler = Find(scrolls_, IdOf(lParam))) (*handler)();
      return 0;
    case WM_CTLCOLORSTATIC:
      if (const auto* handler = Find(colors_, IdOf(lParam))) {
        if (const HBRUSH brush = (*handler)(reinterpret_cast<HDC>(wParam)))
          return reinterpret_cast<LRESULT>(brush);
      }
      break;
    case WM_HELP:
      if (ShowHelp(*reinterpret_cast<const HELPINFO*>(lParam))) return TRUE;
      break;
    default: break;
  }
  return OnMessage(message, wParam, lParam);
}

bool CDialog::ShowHelp(const HELPINFO& request) const {
  if (request.iContextType != HELPINFO_WINDOW) return false;
  const TextId* own = Find(help_, request.iCtrlId);
  const std::optional<TextId> text = own ? *own : defaultHelp_;
  if (text) ShowHelpPopup(window_, request.MousePos, LoadTextW(*text));
  return text.has_value();
}

}  // namespace orv
