#pragma once

#include <cstdint>

namespace orv {

// Degrees times 65536 / 720: one engine cycle wraps at 16 bits.
using EcuAngle = std::uint16_t;

constexpr std::int64_t kEcuAnglesPerCycle = 65536;
constexpr std::int64_t kCentidegreesPerCycle = 72000;

// Rounded to a tenth of a degree, so 0xFFFF reads 720.00.
constexpr int EcuAngleToCentidegrees(EcuAngle angle) {
  const auto exact = static_cast<int>(angle * kCentidegreesPerCycle / kEcuAnglesPerCycle);
  return (exact + 5) / 10 * 10;
}

// Truncates; a whole cycle wraps to 0.
constexpr EcuAngle CentidegreesToEcuAngle(int centidegrees) {
  return static_cast<EcuAngle>(centidegrees * kEcuAnglesPerCycle / kCentidegreesPerCycle);
}

}  // namespace orv
