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
};

}  // namespace orv
