#include "host/MapCursor.h"

namespace orv {

std::optional<CursorAxis> ReadCursorAxis(Host& host, const std::string& map) {
  if (!host.HostVariableExists(map) || host.ReadHostVariableKind(map) != kMapKind) return std::nullopt;
  const auto position = host.ReadHostMapPosition(map);
  if (!position || (position->first == -1) == (position->second == -1)) return std::nullopt;

  CursorAxis axis;
  axis.vertical = position->first == -1;
  axis.point = axis.vertical ? position->second : position->first;
  axis.alternate = host.ReadHostAlternateScaleFlag(map);
  if (axis.vertical) {
    axis.input =
        axis.alternate ? host.ReadHostAlternateVerticalScaleInput(map) : host.ReadHostVerticalScaleInput(map);
  } else {
    axis.input = axis.alternate ? host.ReadHostAlternateHorizontalScaleInput(map)
                                : host.ReadHostHorizontalScaleInput(map);
  }
  return axis;
}

}  // namespace orv
