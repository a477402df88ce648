#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace orv::knk {

// One cylinder's measurement, and what it was measured with.
struct CylinderMeasure {
  std::uint64_t averageLevel;
  std::uint16_t coefficient;  // Q15.
  bool onSensor2;
};

struct Balance {
  std::vector<std::uint64_t> coefficients;  // Q15, one for each cylinder measured.
  // How far the furthest coefficient lies outside the allowed range; 0 when all are inside.
  std::uint64_t excess = 0;
};

// Coefficients that give every cylinder the mean level of its sensor, scaled into the allowed range where
// one sensor's spread allows it. The sensors are not compared with each other.
Balance BalanceCylinders(std::span<const CylinderMeasure> cylinders);

// Beyond this the measurement says nothing; below it the user may force the result.
constexpr std::uint64_t kLargestForcedExcess = 0x7FF;

}  // namespace orv::knk
