#include "ui/CWnd.h"

namespace orv {

Text CWnd::GetText() const {
  Text text(Send(WM_GETTEXTLENGTH), L'\0');
  text.resize(Send(WM_GETTEXT, text.size() + 1, text.data()));
  return text;
}

void CWnd::SetText(const Text& text) const { Send(WM_SETTEXT, 0, text.c_str()); }

bool CWnd::IsEnabled() const { return IsWindowEnabled(hwnd()); }

void CWnd::Enable(bool enabled) const {
  const HWND window = hwnd();
  // A disabled control that keeps the focus leaves the keyboard dead.
  if (!enabled && window && GetFocus() == window) {
    SendMessageW(GetAncestor(window, GA_ROOT), WM_NEXTDLGCTL, 0, FALSE);
  }
  EnableWindow(window, enabled);
}

void CWnd::Show(bool shown) const { ShowWindow(hwnd(), shown ? SW_SHOWNORMAL : SW_HIDE); }

void CWnd::Focus() const {
  if (const HWND window = hwnd()) SetFocus(window);
}

void CWnd::Invalidate() const {
  if (const HWND window = hwnd()) InvalidateRect(window, nullptr, TRUE);
}

RECT CWnd::ClientRect() const {
  RECT rect{};
  GetClientRect(hwnd(), &rect);
  return rect;
}

}  // namespace orv
