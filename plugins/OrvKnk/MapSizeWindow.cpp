#include "MapSizeWindow.h"

#include "ecu/EcuMap.h"
#include "resource.h"

namespace orv::knk {

void CCorMap::OnInitDialog() {
  SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CCorMap::Update(const EcuTable& map) {
  if (shown_ == map) return;
  shown_ = map;
  const unsigned lines = map.size() >= EcuMap::kHeaderWords ? map[1] : 0;
  const unsigned columns = map.size() >= EcuMap::kHeaderWords ? map[2] : 0;
  // A map without a line or a column has no size to speak of.
  if (lines == 0 || columns == 0) return Show(false);
  const unsigned limit = static_cast<unsigned>(std::max(cellLimit_, 0));
  const unsigned maxColumns = limit / lines;
  const unsigned maxLines = limit / columns;
  if (maxLines >= lines && maxColumns >= columns) return Show(false);

  const Text with = LoadTextW(IDS_WITH) + L' ';
  Item(IDC_LINES).SetText(with + Format(L"%d", lines) + L' ' + LoadTextW(IDS_MAXIMUM_COLUMNS) + L' ' +
                          Format(L"%d", maxColumns));
  Item(IDC_COLUMNS)
      .SetText(with + Format(L"%d", columns) + L' ' + LoadTextW(IDS_MAXIMUM_LINES) + L' ' +
               Format(L"%d", maxLines));
  Show(true);
}

}  // namespace orv::knk
