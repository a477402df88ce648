#include "ecu/EcuMap.h"

#include <algorithm>
#include <functional>

namespace orv {

std::optional<EcuMap> EcuMap::From(const EcuTable& table) {
  if (table.size() < kHeaderWords || !HasWordCount(table, table.size())) return std::nullopt;
  const Word lines = table[1];
  const Word columns = table[2];
  const std::uint64_t words = std::uint64_t{lines} * columns + lines + columns + kHeaderWords;
  if (lines == 0 || columns == 0 || words != table.size()) return std::nullopt;

  const auto vertical = table.begin() + kHeaderWords;
  const auto horizontal = vertical + lines;
  const auto cells = horizontal + columns;
  return EcuMap{.axisFlags = table[3],
                .moduleWords = {table[4], table[5], table[6], table[7], table[8]},
                .vertical = {vertical, horizontal},
                .horizontal = {horizontal, cells},
                .cells = {cells, table.end()}};
}

EcuTable EcuMap::ToTable() const {
  std::vector<Word> body{static_cast<Word>(lines()), static_cast<Word>(columns()), axisFlags};
  const std::span<const Word> sections[] = {moduleWords, vertical, horizontal, cells};
  for (const auto section : sections) std::ranges::copy(section, std::back_inserter(body));
  return MakeTable(body);
}

bool IsStrictlyIncreasing(std::span<const Word> axis) {
  return std::ranges::adjacent_find(axis, std::greater_equal{}) == axis.end();
}

bool CheckMapShape(const EcuTable& table) {
  using namespace MapAxisFlags;
  const auto map = EcuMap::From(table);
  if (!map) return false;
  const bool verticalExempt = map->axisFlags & (kVerticalSteps | kVerticalNextPoint);
  const bool horizontalExempt = map->axisFlags & (kHorizontalSteps | kHorizontalNextPoint);
  return (verticalExempt || IsStrictlyIncreasing(map->vertical)) &&
         (horizontalExempt || IsStrictlyIncreasing(map->horizontal));
}

}  // namespace orv
