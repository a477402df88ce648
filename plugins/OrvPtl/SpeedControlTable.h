#pragma once

#include "PidMaps.h"
#include "ecu/MapInputsTable.h"
#include "ecu/WheelSpeedWord.h"

namespace orv::ptl {

// The configuration table: the inputs of the three maps, the target being the vehicle speed limit, then where
// the vehicle speed is measured.
using SpeedControlTable = MapInputsTable<wheelpid::kMapCount, 1>;

// Which wheels give the vehicle speed: a bit of WheelSpeedWord, or 0 for no vehicle speed.
namespace SpeedSource {
constexpr Word kDrivingWheels = 0x1;
constexpr Word kNonDrivingWheels = 0x2;
constexpr Word kKnownBits = kDrivingWheels | kNonDrivingWheels;
}  // namespace SpeedSource

// A table of another shape has no vehicle speed.
Word SpeedSourceOf(const EcuTable& words);
void SetSpeedSource(SpeedControlTable& table, Word source);
// Exactly one wheel speed.
constexpr bool IsSingleSource(Word source) {
  return source == SpeedSource::kDrivingWheels || source == SpeedSource::kNonDrivingWheels;
}

struct SpeedControlCheck {
  Findings findings;
  bool sourceIsValid = false;  // The table's shape and its speed source passed.
};

// The inputs are held against the user lists only while the pit-lane switch is measured and a vehicle speed
// is chosen.
SpeedControlCheck CheckSpeedControl(const EcuTable& words, WheelSpeedWord wheels, bool pitLaneMeasured,
                                    const InputTest& accepts);

}  // namespace orv::ptl
