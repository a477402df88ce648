#include "ui/ListView.h"

#include <climits>

namespace orv {

void ListView::SetExtendedStyle(DWORD style) const { Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style); }

void ListView::AddColumn(Text header, int widthInPixels) const {
  constexpr WPARAM kAfterTheLast = SHRT_MAX;
  LVCOLUMNW column{};
  column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
  column.fmt = LVCFMT_LEFT;
  column.cx = widthInPixels;
  column.pszText = header.data();
  Send(LVM_INSERTCOLUMNW, kAfterTheLast, &column);
}

void ListView::Clear() const { Send(LVM_DELETEALLITEMS); }

void ListView::AddRow(const std::vector<Text>& cells) const {
  LVITEMW item{};
  item.iItem = RowCount();
  Send(LVM_INSERTITEMW, 0, &item);
  int column = 0;
  for (const Text& cell : cells) SetCell(item.iItem, column++, cell);
}

void ListView::SetCell(int row, int column, Text text) const {
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text.data();
  Send(LVM_SETITEMTEXTW, static_cast<WPARAM>(row), &item);
}

int ListView::RowCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }

}  // namespace orv
