#include "KnockConfig.h"

#include <algorithm>

#include "ecu/EcuAngle.h"
#include "resource.h"

namespace orv::knk {
namespace {

constexpr std::size_t kFirstCoefficientWord = 3;
constexpr std::int64_t kHzPerCycle = 32000;

constexpr int kCylinderCounts[] = {1, 2, 3, 4, 5, 6, 8, 10, 12};

bool IsInRange(Word coefficient) {
  return coefficient >= kLowestCoefficient && coefficient <= kHighestCoefficient;
}

}  // namespace

std::optional<KnockConfig> KnockConfig::From(const EcuTable& table) {
  if (!HasWordCount(table, kWordCount)) return std::nullopt;
  KnockConfig config{
      .detection = table[1], .windowStart = table[2], .frequency = table[15], .sensor2 = table[16]};
  std::copy_n(table.begin() + kFirstCoefficientWord, kMostCylinders, config.coefficients.begin());
  return config;
}

KnockConfig KnockConfig::Default() {
  KnockConfig config;
  config.coefficients.fill(kUnitCoefficient);
  return config;
}

EcuTable KnockConfig::ToTable() const {
  std::vector<Word> body{detection, windowStart};
  body.insert(body.end(), coefficients.begin(), coefficients.end());
  body.push_back(frequency);
  body.push_back(sensor2);
  return MakeTable(body);
}

Word WordOf(const EcuTable& table, std::size_t index) {
  return index < table.size() ? table[index] : Word{0};
}

Word CylinderMask(int cylinders) {
  if (cylinders <= 0 || cylinders >= 16) return 0xFFFF;
  return static_cast<Word>((1u << cylinders) - 1);
}

std::int32_t CylinderCountBit(int cylinders) {
  const auto found = std::ranges::find(kCylinderCounts, cylinders);
  return found == std::end(kCylinderCounts) ? 0 : std::int32_t{1} << (found - std::begin(kCylinderCounts));
}

bool IsValidCylinderCount(int cylinders) { return CylinderCountBit(cylinders) != 0; }

Findings CheckKnockRules(const KnockConfig& config, int cylinders) {
  Findings findings;
  if (config.detection == 0) return findings;
  if (config.threshold() == 0) {
    findings.Add(IDS_REACTION_WITHOUT_DETECTION);
    return findings;
  }
  if (config.windowStart > kLatestWindowStart) findings.Add(IDS_ANGLE_OUT_OF_RANGE);
  if (config.frequency < kLowestFrequency || config.frequency > kHighestFrequency)
    findings.Add(IDS_FREQUENCY_OUT_OF_RANGE);
  const auto used =
      std::span(config.coefficients).first(static_cast<std::size_t>(std::clamp(cylinders, 0, 12)));
  if (!std::ranges::all_of(used, IsInRange)) findings.Add(IDS_COEFFICIENT_OUT_OF_RANGE);
  if (config.sensor2 > CylinderMask(cylinders)) findings.Add(IDS_NO_SUCH_CYLINDER);
  return findings;
}

Findings CheckKnockConfiguration(const EcuTable& table, int cylinders) {
  const auto config = KnockConfig::From(table);
  return config ? CheckKnockRules(*config, cylinders) : Findings::Malformed(IDS_UNKNOWN_TABLE);
}

KnockConfig Normalised(KnockConfig config, int cylinders) {
  if (config.threshold() == 0) config.detection = 0;
  config.frequency = std::clamp(config.frequency, kLowestFrequency, kHighestFrequency);
  config.windowStart = std::min(config.windowStart, kLatestWindowStart);
  config.sensor2 &= CylinderMask(cylinders);
  // With an unknown count, no cylinder can be told to be missing.
  if (cylinders <= 0) return config;
  for (std::size_t k = 0; k < kMostCylinders; ++k) {
    Word& coefficient = config.coefficients[k];
    coefficient = static_cast<int>(k) < cylinders
                      ? std::clamp(coefficient, kLowestCoefficient, kHighestCoefficient)
                      : kUnitCoefficient;
  }
  return config;
}

int WindowStartToCentidegrees(Word angle) { return EcuAngleToCentidegrees(angle); }

Word CentidegreesToWindowStart(int centidegrees) { return CentidegreesToEcuAngle(centidegrees); }

int FrequencyToHz(Word frequency) {
  const auto exact = static_cast<int>(frequency * kHzPerCycle / kEcuAnglesPerCycle);
  return (exact + 5) / 10 * 10;
}

Word HzToFrequency(int hz) { return static_cast<Word>(std::int64_t{hz} * kEcuAnglesPerCycle / kHzPerCycle); }

}  // namespace orv::knk
