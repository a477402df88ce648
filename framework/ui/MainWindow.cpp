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

void MarkAsPluginWindow(HWND window) { SetPropW(window, kPluginWindowProperty, window); }

void UnmarkPluginWindow(HWND window) { RemovePropW(window, kPluginWindowProperty); }

}  // namespace orv
