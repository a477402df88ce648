#include "CoilTime.h"

#include "ecu/EcuMap.h"

namespace orv::tmo {
namespace {

constexpr int kTestSpeed = 3000;  // rpm, at which a cycle of 720 degrees lasts 40000 microseconds.
constexpr std::uint32_t kCycleUs = 40000;

// Where a value falls on an axis: a point, and how far towards the next one.
struct AxisPosition {
  std::size_t point = 0;
  std::int64_t offset = 0;
  std::int64_t width = 0;  // 0 when the axis is not interpolated there.
};

AxisPosition Locate(const std::vector<Word>& axis, int value, bool steps, bool nextPoint) {
  std::size_t point = axis.size();
  while (point-- > 0) {
    if (static_cast<int>(axis[point]) <= value) break;
  }
  if (point >= axis.size() || point + 1 == axis.size()) return {point < axis.size() ? point : 0};
  const std::int64_t offset = value - static_cast<int>(axis[point]);
  if (steps) return {point};
  if (nextPoint) return {offset != 0 ? point + 1 : point};
  return {point, offset, static_cast<int>(axis[point + 1]) - static_cast<int>(axis[point])};
}

// Truncates toward zero, as the ECU does.
std::int64_t Between(std::int64_t from, std::int64_t to, const AxisPosition& position) {
  return position.width == 0 ? from : from + (to - from) * position.offset / position.width;
}

}  // namespace

bool HasCoilMapShape(const EcuTable& table) {
  return table.size() >= EcuMap::kHeaderWords && CheckMapShape(table);
}

int CoilLoadingTime(const EcuTable& table, int voltage) {
  if (!HasCoilMapShape(table)) return kCoilMapUnusable;
  const EcuMap map = *EcuMap::From(table);
  using namespace MapAxisFlags;
  const AxisPosition line =
      Locate(map.vertical, kTestSpeed, map.axisFlags & kVerticalSteps, map.axisFlags & kVerticalNextPoint);
  const AxisPosition column =
      Locate(map.horizontal, voltage, map.axisFlags & kHorizontalSteps, map.axisFlags & kHorizontalNextPoint);
  const auto cell = [&](std::size_t lineAt, std::size_t columnAt) -> std::int64_t {
    return map.at(lineAt, columnAt);
  };
  const auto alongLine = [&](std::size_t columnAt) {
    return line.width ? Between(cell(line.point, columnAt), cell(line.point + 1, columnAt), line)
                      : cell(line.point, columnAt);
  };
  std::int64_t angle = alongLine(column.point);
  if (column.width) angle = Between(angle, alongLine(column.point + 1), column);
  // 65536 is 720 degrees.
  return static_cast<int>(static_cast<std::uint32_t>(angle) * kCycleUs >> 16);
}

}  // namespace orv::tmo
