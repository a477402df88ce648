#include "simulator/HostWindow.h"

namespace orv::sim {
namespace {

constexpr wchar_t kClass[] = L"OrvaneWorkbenchHost";

const wchar_t* RegisteredClass() {
  static const ATOM registered = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
    windowClass.lpszClassName = kClass;
    return RegisterClassW(&windowClass);
  }();
  return registered ? kClass : nullptr;
}

}  // namespace

HostWindow::HostWindow(const RECT& bounds)
    : window_(CreateWindowExW(0, RegisteredClass(), L"Workbench", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {
  UpdateWindow(window_);
}

HostWindow::~HostWindow() { DestroyWindow(window_); }

}  // namespace orv::sim
