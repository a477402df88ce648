#include "CorrectionMap.h"

#include "ecu/EcuMap.h"
#include "resource.h"

namespace orv::knk {
namespace {

std::uint64_t Cells(const EcuTable& map) { return std::uint64_t{map[1]} * map[2]; }

bool HoldsBothAxes(const EcuTable& map) {
  return map.size() >= EcuMap::kHeaderWords && map.size() >= EcuMap::kHeaderWords + map[1] + map[2];
}

}  // namespace

bool IsWithin(const EcuTable& map, MapLimits limits) {
  return map.size() >= EcuMap::kHeaderWords && map.size() <= static_cast<std::size_t>(limits.words) &&
         Cells(map) <= static_cast<std::uint64_t>(limits.cells);
}

Findings CheckCorrectionMap(const EcuTable& map, MapLimits limits) {
  if (!HoldsBothAxes(map)) return Findings::Malformed(IDS_INCORRECT_MAP);
  Findings findings;
  if (!IsWithin(map, limits)) {
    findings.Add(IDS_MAP_TOO_BIG);
    return findings;
  }
  const auto vertical = std::span(map).subspan(EcuMap::kHeaderWords, map[1]);
  const auto horizontal = std::span(map).subspan(EcuMap::kHeaderWords + map[1], map[2]);
  if (!IsStrictlyIncreasing(vertical) || !IsStrictlyIncreasing(horizontal))
    findings.Add(IDS_MAP_NOT_INCREASING);
  return findings;
}

EcuTable OneCellMap() {
  return EcuMap{.moduleWords = {2, 0, 0, 0, 0x8000}, .vertical = {0}, .horizontal = {0}, .cells = {0x8000}}
      .ToTable();
}

}  // namespace orv::knk
