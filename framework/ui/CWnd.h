#pragma once

#include <windows.h>

#include <type_traits>

#include "host/Encoding.h"

namespace orv {

// What dialogs and controls have in common. While there is no window, every call does nothing.
class CWnd {
 public:
  virtual ~CWnd() = default;
  virtual HWND hwnd() const = 0;

  Text GetText() const;
  void SetText(const Text& text) const;
  bool IsEnabled() const;
  void Enable(bool enabled) const;
  void Show(bool shown) const;
  void Focus() const;
  void Invalidate() const;
  RECT ClientRect() const;

  // `data` is a number or a pointer, whichever the message takes.
  template <class Data = LPARAM>
  LRESULT Send(UINT message, WPARAM parameter = 0, Data data = 0) const {
    const HWND window = hwnd();
    if (!window) return 0;
    if constexpr (std::is_pointer_v<Data>) {
      return SendMessageW(window, message, parameter, reinterpret_cast<LPARAM>(data));
    } else {
      return SendMessageW(window, message, parameter, static_cast<LPARAM>(data));
    }
  }
};

}  // namespace orv
