#pragma once

#include <windows.h>

#include <commctrl.h>

#include "ui/CDialog.h"

namespace orv {

class ProgressBar : public Control {
 public:
  using Control::Control;

  void SetRange(int min, int max) const { Send(PBM_SETRANGE32, static_cast<WPARAM>(min), max); }
  void SetPosition(int position) const { Send(PBM_SETPOS, static_cast<WPARAM>(position)); }
};

}  // namespace orv
