#pragma once

#include "ui/CDialog.h"

namespace orv {

// A static that looks like a field: window-coloured while it is enabled and active, grey otherwise.
class CColorStatic : public Control {
 public:
  CColorStatic(CDialog& dialog, int id);
  CColorStatic(const CColorStatic&) = delete;
  CColorStatic& operator=(const CColorStatic&) = delete;

  void SetActive(bool active);

 private:
  HBRUSH CtlColor(HDC dc) const;

  bool active_ = true;
};

}  // namespace orv
