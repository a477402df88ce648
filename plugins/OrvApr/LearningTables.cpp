#include "LearningTables.h"

#include <algorithm>

#include "SelfLearning.h"
#include "ecu/EcuMap.h"
#include "resource.h"

namespace orv::apr {
namespace {

// The size word and the numbers of lines and columns.
constexpr std::size_t kShapeWords = 3;

bool HasQualitiesOnly(const EcuTable& qualities) {
  const auto map = EcuMap::From(qualities);
  return std::ranges::all_of(map->cells, [](Word quality) { return quality <= kFullQuality; });
}

}  // namespace

bool CheckLearningMap(const EcuTable& map) {
  const auto parsed = EcuMap::From(map);
  return parsed && IsStrictlyIncreasing(parsed->vertical) && IsStrictlyIncreasing(parsed->horizontal);
}

MapsFit CompareMaps(const EcuTable& times, const EcuTable& qualities) {
  if (!CheckLearningMap(times) || !CheckLearningMap(qualities)) return MapsFit::Malformed;
  const bool sameShape = times.size() == qualities.size() &&
                         std::equal(times.begin(), times.begin() + kShapeWords, qualities.begin());
  return sameShape ? MapsFit::Compatible : MapsFit::Incompatible;
}

Findings CheckLearningTables(const EcuTable& record, const EcuTable& times, const EcuTable& qualities) {
  Findings findings;
  if (!LearningRecord::From(record)) findings.AddMalformed(IDS_UNKNOWN_RECORD);
  if (!CheckLearningMap(times)) findings.Add(IDS_UNKNOWN_TIME_MAP);
  if (!CheckLearningMap(qualities) || !HasQualitiesOnly(qualities)) findings.Add(IDS_UNKNOWN_QUALITY_MAP);
  return findings;
}

std::vector<TextId> CheckLearningMaps(const EcuTable& times, const EcuTable& qualities, bool running) {
  std::vector<TextId> texts;
  if (!CheckLearningMap(times)) texts.push_back(IDS_UNKNOWN_TIME_MAP);
  if (!CheckLearningMap(qualities)) texts.push_back(IDS_UNKNOWN_QUALITY_MAP);
  if (texts.empty() && running &&
      !std::equal(times.begin(), times.begin() + kShapeWords, qualities.begin())) {
    texts.push_back(IDS_INCOMPATIBLE_MAPS);
  }
  return texts;
}

}  // namespace orv::apr
