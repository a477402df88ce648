#include "ui/ListView.h"

#include <climits>

namespace orv {
namespace {

void SetRowState(const ListView& list, int row, UINT state, bool set) {
  LVITEMW item{};
  item.stateMask = state;
  item.state = set ? state : 0;
  list.Send(LVM_SETITEMSTATE, static_cast<WPARAM>(row), &item);
}

}  // namespace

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

std::vector<int> ListView::SelectedRows() const {
  std::vector<int> rows;
  for (int row = 0, count = RowCount(); row < count; ++row) {
    if (Send(LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED)) rows.push_back(row);
  }
  return rows;
}

void ListView::SelectRows(int first, int count) const {
  for (int row = 0, rows = RowCount(); row < rows; ++row) {
    SetRowState(*this, row, LVIS_SELECTED, row >= first && row < first + count);
  }
}

void ListView::SetFocusedRow(int row) const { SetRowState(*this, row, LVIS_FOCUSED, true); }

std::optional<int> ListView::RowAt(POINT inList) const {
  LVHITTESTINFO hit{};
  hit.pt = inList;
  const auto row = static_cast<int>(Send(LVM_HITTEST, 0, &hit));
  return row >= 0 && row < RowCount() ? std::optional(row) : std::nullopt;
}

}  // namespace orv
