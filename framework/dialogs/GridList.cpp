#include "dialogs/GridList.h"

namespace orv {

GridList::GridList(CDialog& dialog, int id, const Host& host) : ListView(dialog, id), host_(host) {
  dialog.OnCreated(
      [this] { SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE); });
  dialog.OnNotify(id, LVN_ENDSCROLL, [this](NMHDR&) {
    OnLvnEndScroll();
    return 0;
  });
}

void GridList::OnLvnEndScroll() const {
  // Up to this level the host does not repaint a list that was scrolled.
  constexpr int kLastLevelWithoutRepaint = 3;
  if (host_.level() > kLastLevelWithoutRepaint) return;
  Invalidate();
  UpdateWindow(hwnd());
}

}  // namespace orv
