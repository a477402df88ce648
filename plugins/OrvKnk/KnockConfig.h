#pragma once

#include <array>
#include <optional>

#include "ecu/EcuTable.h"
#include "ecu/Findings.h"

namespace orv::knk {

constexpr std::size_t kMostCylinders = 12;

// Q15 coefficients: 0x8000 is 1.0.
constexpr Word kUnitCoefficient = 0x8000;
constexpr Word kLowestCoefficient = 0x6000;
constexpr Word kHighestCoefficient = 0xC000;

constexpr int kHighestThreshold = 50;
constexpr Word kLatestWindowStart = 1365;  // 15.00 degrees.
// Hz times 65536 / 32000.
constexpr Word kLowestFrequency = 2048;    // 1000 Hz.
constexpr Word kHighestFrequency = 40960;  // 20000 Hz.

// The knock configuration table. Cylinders count in firing order.
struct KnockConfig {
  static constexpr std::size_t kWordCount = 17;
  static constexpr Word kReactionBit = 0x8000;  // Set: correct with the advance correction map.
  static constexpr Word kThresholdMask = 0x7FFF;

  static std::optional<KnockConfig> From(const EcuTable& table);
  // Detection off, window from 10.00 degrees, coefficients 1.0, 1000 Hz, every cylinder on sensor 1.
  static KnockConfig Default();
  EcuTable ToTable() const;

  int threshold() const { return detection & kThresholdMask; }
  bool reactsWithAdvanceMap() const { return detection & kReactionBit; }
  bool operator==(const KnockConfig&) const = default;

  Word detection = 0;  // The threshold, 0 for no detection, and the reaction bit.
  Word windowStart = 910;
  std::array<Word, kMostCylinders> coefficients{};
  Word frequency = kLowestFrequency;
  Word sensor2 = 0;  // Bit k: the (k+1)-th cylinder listens to sensor 2.
};

// Word `index` of any copy; 0 past its end.
Word WordOf(const EcuTable& table, std::size_t index);

// The bits of the first `cylinders`; every bit when the count is unknown.
Word CylinderMask(int cylinders);
// The bit of a valid count in the list 1, 2, 3, 4, 5, 6, 8, 10, 12; 0 for any other.
std::int32_t CylinderCountBit(int cylinders);
bool IsValidCylinderCount(int cylinders);

// The rules that the ECU applies to a configuration of known size, for a known number of cylinders.
Findings CheckKnockRules(const KnockConfig& config, int cylinders);
// A table of the wrong size is malformed; `cylinders` must be known.
Findings CheckKnockConfiguration(const EcuTable& table, int cylinders);

// What the calibration dialog starts from: in range, and without settings for missing cylinders.
KnockConfig Normalised(KnockConfig config, int cylinders);

// Rounded to ten hundredths of a degree, and to ten Hz.
int WindowStartToCentidegrees(Word angle);
Word CentidegreesToWindowStart(int centidegrees);
int FrequencyToHz(Word frequency);
Word HzToFrequency(int hz);

}  // namespace orv::knk
