#include "SpeedControlTable.h"

#include "resource.h"

namespace orv::ptl {
namespace {

constexpr ScaleInputTexts kInputTexts[] = {
    {IDS_TARGET_VERTICAL_UNKNOWN, IDS_TARGET_HORIZONTAL_UNKNOWN},
    {IDS_RESET_VERTICAL_UNKNOWN, IDS_RESET_HORIZONTAL_UNKNOWN},
    {IDS_RCO_VERTICAL_UNKNOWN, IDS_RCO_HORIZONTAL_UNKNOWN},
};

// The first fault of the table's shape or speed source.
std::optional<Findings> CheckSource(const std::optional<SpeedControlTable>& table, WheelSpeedWord wheels) {
  if (!table) return Findings::Malformed(IDS_UNKNOWN_TABLE);
  if (!table->hasKnownDirectory) return Findings::Malformed(IDS_UNKNOWN_STRUCTURE);
  const Word source = table->settings[0];
  Findings findings;
  if (source & ~SpeedSource::kKnownBits) {
    findings.Add(IDS_UNKNOWN_SOURCE);
  } else if (CountBits16(source) > 1) {
    findings.Add(IDS_SEVERAL_SOURCES);
  } else if ((source & SpeedSource::kDrivingWheels && !wheels.driving) ||
             (source & SpeedSource::kNonDrivingWheels && !wheels.nonDriving)) {
    findings.Add(IDS_MISSING_SOURCE);
  }
  return findings.empty() ? std::nullopt : std::optional(findings);
}

}  // namespace

Word SpeedSourceOf(const EcuTable& words) {
  const auto table = SpeedControlTable::From(words);
  return table ? table->settings[0] : 0;
}

void SetSpeedSource(SpeedControlTable& table, Word source) { table.settings[0] = source; }

SpeedControlCheck CheckSpeedControl(const EcuTable& words, WheelSpeedWord wheels, bool pitLaneMeasured,
                                    const InputTest& accepts) {
  const auto table = SpeedControlTable::From(words);
  if (auto fault = CheckSource(table, wheels)) return {std::move(*fault), false};
  SpeedControlCheck check{.findings = {}, .sourceIsValid = true};
  if (pitLaneMeasured && table->settings[0] != 0) {
    CheckScaleInputs(table->maps, kInputTexts, accepts, check.findings);
  }
  return check;
}

}  // namespace orv::ptl
