#pragma once

#include <windows.h>

namespace orv::sim {

// The host's main window, as the plug-ins find it: visible, owned by none, and the owner of their windows.
// There is one at a time.
class HostWindow {
 public:
  static constexpr RECT kBounds{240, 160, 1040, 800};

  explicit HostWindow(const RECT& bounds = kBounds);
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  ~HostWindow();

  HWND hwnd() const { return window_; }

 private:
  HWND window_;
};

}  // namespace orv::sim
