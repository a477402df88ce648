#include "ui/TabControl.h"

#include <commctrl.h>
#include <windowsx.h>

namespace orv {

void TabControl::SetTabs(const std::vector<Text>& labels, int selection) const {
  Send(TCM_DELETEALLITEMS);
  WPARAM index = 0;
  for (Text label : labels) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = label.data();
    Send(TCM_INSERTITEMW, index++, &item);
  }
  Select(selection);
}

void TabControl::Select(int index) const { Send(TCM_SETCURSEL, static_cast<WPARAM>(index)); }

int TabControl::selection() const { return static_cast<int>(Send(TCM_GETCURSEL)); }

void TabControl::OnLeaving(std::function<bool()> mayLeave) const {
  dialog().OnNotify(id(), TCN_SELCHANGING, [mayLeave = std::move(mayLeave)](NMHDR&) { return !mayLeave(); });
}

void TabControl::OnSelected(std::function<void(int index)> handler) const {
  dialog().OnNotify(id(), TCN_SELCHANGE, [handler = std::move(handler)](NMHDR& header) {
    const auto index = static_cast<int>(SendMessageW(header.hwndFrom, TCM_GETCURSEL, 0, 0));
    if (index >= 0) handler(index);
    return 0;
  });
}

void TabControl::OnRightClick(std::function<void(int index, POINT screenPosition)> handler) const {
  dialog().OnNotify(id(), NM_RCLICK, [handler = std::move(handler)](NMHDR& header) {
    // Where the click was, not where the mouse is now.
    const DWORD position = GetMessagePos();
    const POINT cursor{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    TCHITTESTINFO hit{};
    hit.pt = cursor;
    ScreenToClient(header.hwndFrom, &hit.pt);
    const auto index =
        static_cast<int>(SendMessageW(header.hwndFrom, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (index >= 0) handler(index, cursor);
    return 0;
  });
}

}  // namespace orv
