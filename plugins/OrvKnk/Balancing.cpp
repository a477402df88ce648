#include "Balancing.h"

#include <algorithm>
#include <limits>

#include "KnockConfig.h"

namespace orv::knk {
namespace {

// Far beyond any usable coefficient: saturating there keeps every later product within 64 bits.
constexpr std::uint64_t kLargestCoefficient = std::uint64_t{1} << 40;
constexpr std::uint64_t kLow = kLowestCoefficient;
constexpr std::uint64_t kHigh = kHighestCoefficient;

struct Spread {
  std::uint64_t min = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t max = 0;
  bool used = false;
};

Spread SpreadOf(const std::vector<std::uint64_t>& coefficients, std::span<const CylinderMeasure> cylinders,
                bool sensor2) {
  Spread spread;
  for (std::size_t i = 0; i < cylinders.size(); ++i) {
    if (cylinders[i].onSensor2 != sensor2) continue;
    spread = {std::min(spread.min, coefficients[i]), std::max(spread.max, coefficients[i]), true};
  }
  return spread;
}

std::uint64_t ExcessOf(const Spread& spread) {
  if (!spread.used) return 0;
  const std::uint64_t low = spread.min < kLow ? kLow - spread.min : 0;
  const std::uint64_t high = spread.max > kHigh ? spread.max - kHigh : 0;
  return std::max(low, high);
}

}  // namespace

Balance BalanceCylinders(std::span<const CylinderMeasure> cylinders) {
  std::vector<std::uint64_t> levels;
  std::uint64_t sums[2] = {};
  std::uint64_t counts[2] = {};
  for (const CylinderMeasure& cylinder : cylinders) {
    const std::uint64_t coefficient = std::max<std::uint64_t>(cylinder.coefficient, 1);
    const std::uint64_t level = std::max<std::uint64_t>((cylinder.averageLevel << 15) / coefficient, 1);
    levels.push_back(level);
    sums[cylinder.onSensor2] += level;
    counts[cylinder.onSensor2] += 1;
  }
  std::uint64_t means[2] = {};
  for (const int sensor : {0, 1}) means[sensor] = counts[sensor] ? (sums[sensor] << 15) / counts[sensor] : 0;

  Balance balance;
  for (std::size_t i = 0; i < cylinders.size(); ++i) {
    balance.coefficients.push_back(std::min(means[cylinders[i].onSensor2] / levels[i], kLargestCoefficient));
  }

  // Whichever end lies further out is brought onto its limit, and the sensor's other coefficients follow.
  for (const bool sensor2 : {false, true}) {
    const Spread spread = SpreadOf(balance.coefficients, cylinders, sensor2);
    if (!spread.used || spread.min == 0 || (spread.min >= kLow && spread.max <= kHigh)) continue;
    const bool lowIsFurther = static_cast<std::int64_t>(kLow - spread.min) >
                              static_cast<std::int64_t>(spread.max) - static_cast<std::int64_t>(kHigh);
    for (std::size_t i = 0; i < cylinders.size(); ++i) {
      if (cylinders[i].onSensor2 != sensor2) continue;
      std::uint64_t& k = balance.coefficients[i];
      k = lowIsFurther ? k * kLow / spread.min : k * kHigh / spread.max;
    }
  }

  for (const bool sensor2 : {false, true}) {
    const Spread spread = SpreadOf(balance.coefficients, cylinders, sensor2);
    // A coefficient of 0 is a cylinder that gave no signal at all.
    balance.excess = spread.used && spread.min == 0 ? std::numeric_limits<std::uint64_t>::max()
                                                    : std::max(balance.excess, ExcessOf(spread));
    if (balance.excess == std::numeric_limits<std::uint64_t>::max()) break;
  }
  return balance;
}

}  // namespace orv::knk
