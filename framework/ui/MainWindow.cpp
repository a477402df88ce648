#include "ui/MainWindow.h"

namespace orv {
namespace {

constexpr wchar_t kPluginWindowProperty[] = L"OrvanePluginWindow";

BOOL CALLBACK KeepIfMainWindow(HWND window, LPARAM found) {
  const bool isMain = IsWindowVisible(window) && !GetWindow(window, GW_OWNER) &&
                      !(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) &&
                      !GetPropW(window, kPluginWindowProperty);
  if (isMain) *reinterpret_cast<HWND*>(found) = window;
  return !isMain;
}

}  // namespace

HWND HostMainWindow() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), KeepIfMainWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

ModalOwner::ModalOwner() : main_(HostMainWindow()) {
  owner_ = main_ ? GetLastActivePopup(main_) : GetActiveWindow();
  if (!IsWindowVisible(owner_)) owner_ = main_;
  holdsMain_ = main_ && owner_ != main_ && IsWindowEnabled(main_);
  if (holdsMain_) EnableWindow(main_, FALSE);
}

ModalOwner::~ModalOwner() {
  if (holdsMain_) EnableWindow(main_, TRUE);
}

void MarkAsPluginWindow(HWND window) { SetPropW(window, kPluginWindowProperty, window); }

void UnmarkPluginWindow(HWND window) { RemovePropW(window, kPluginWindowProperty); }

}  // namespace orv
