#pragma once

#include <windows.h>

namespace orv {

// Gives a modeless dialog Tab, Enter and Escape for as long as it lives. Windows leaves that to the message
// loop, which is the host's and knows nothing of our windows.
class DialogKeys {
 public:
  explicit DialogKeys(HWND dialog);
  DialogKeys(const DialogKeys&) = delete;
  DialogKeys& operator=(const DialogKeys&) = delete;
  ~DialogKeys();

 private:
  HWND dialog_;
};

}  // namespace orv
