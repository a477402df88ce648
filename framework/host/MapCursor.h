#pragma once

#include <optional>
#include <string>

#include "host/Host.h"

namespace orv {

// The axis of a map on which the host's cursor stands: on a line, the vertical axis; in a column, the
// horizontal one.
struct CursorAxis {
  bool vertical = false;
  int point = 0;                    // The line or the column.
  bool alternate = false;           // The map's alternate inputs apply.
  std::optional<VariableId> input;  // That axis's input, as the alternate flag selects it.
};

// Nothing unless `map` names a map of the host and its cursor stands on exactly one axis, neither on a cell
// nor off the map.
std::optional<CursorAxis> ReadCursorAxis(Host& host, const std::string& map);

}  // namespace orv
