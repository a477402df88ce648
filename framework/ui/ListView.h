#pragma once

#include <windows.h>

#include <commctrl.h>

#include "ui/CDialog.h"

namespace orv {

// A list view in report style.
class ListView : public Control {
 public:
  using Control::Control;

  void SetExtendedStyle(DWORD style) const;
  void AddColumn(Text header, int widthInPixels) const;

  void Clear() const;
  void AddRow(const std::vector<Text>& cells) const;
  void SetCell(int row, int column, Text text) const;
  int RowCount() const;

  std::vector<int> SelectedRows() const;        // From the top down.
  void SelectRows(int first, int count) const;  // These and no others.
  void SetFocusedRow(int row) const;
  std::optional<int> RowAt(POINT inList) const;
};

}  // namespace orv
