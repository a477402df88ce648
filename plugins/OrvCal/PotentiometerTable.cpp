#include "PotentiometerTable.h"

#include <algorithm>

#include "resource.h"

namespace orv::cal {
namespace {

// Positions are in thousandths of the travel.
constexpr Word kClosed = 0;
constexpr Word kOpen = 1000;
constexpr Word kDefaultOpenTension = 5000;

std::vector<Word> Positions(bool rising) {
  return rising ? std::vector{kClosed, kOpen} : std::vector{kOpen, kClosed};
}

}  // namespace

std::optional<PotentiometerTable> PotentiometerTable::From(const EcuTable& table) {
  auto map = EcuMap::From(table);
  if (!map || map->lines() != 1 || map->columns() != 2) return std::nullopt;
  return PotentiometerTable(std::move(*map));
}

PotentiometerTable PotentiometerTable::Default() {
  return PotentiometerTable(EcuMap{.moduleWords = {0, 0, 0, 0, kOpen},
                                   .vertical = {0},
                                   .horizontal = {0, kDefaultOpenTension},
                                   .cells = Positions(true)});
}

bool PotentiometerTable::CoversTheWholeTravel() const {
  return map_.cells == Positions(true) || map_.cells == Positions(false);
}

void PotentiometerTable::Calibrate(const Travel& travel) {
  const auto [lower, higher] = std::minmax(travel.minimum, travel.maximum);
  map_.horizontal = {static_cast<Word>(lower), static_cast<Word>(higher)};
  map_.cells = Positions(travel.IsRising());
}

Findings CheckPotentiometerTable(const EcuTable& words) {
  const auto table = PotentiometerTable::From(words);
  if (!table || !CheckMapShape(words)) return Findings::Malformed(IDS_BAD_SHAPE);
  Findings findings;
  if (!table->CoversTheWholeTravel()) findings.Add(IDS_BAD_POSITIONS);
  return findings;
}

}  // namespace orv::cal
