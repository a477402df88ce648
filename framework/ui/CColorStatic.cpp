#include "ui/CColorStatic.h"

namespace orv {

CColorStatic::CColorStatic(CDialog& dialog, int id) : Control(dialog, id) {
  dialog.OnColor(id, [this](HDC dc) { return CtlColor(dc); });
}

void CColorStatic::SetActive(bool active) {
  active_ = active;
  Invalidate();
}

HBRUSH CColorStatic::CtlColor(HDC dc) const {
  const int background = active_ && IsEnabled() ? COLOR_WINDOW : COLOR_BTNFACE;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(background));
  return GetSysColorBrush(background);
}

}  // namespace orv
