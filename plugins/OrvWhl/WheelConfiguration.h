#pragma once

#include "ecu/Findings.h"

namespace orv::whl {

// The configuration word: where the ECU takes the speeds of the driving and of the non-driving wheels from.
// At most one source of each group; none means that those wheels do not exist.
constexpr int kDrivingRear = 0x001;
constexpr int kDrivingFront = 0x002;
constexpr int kDrivingFrontAndRear = 0x004;
constexpr int kDrivingVehicleSpeed = 0x008;
constexpr int kDrivingEngineSpeedAndGear = 0x010;
constexpr int kNonDrivingRear = 0x020;
constexpr int kNonDrivingFront = 0x040;
constexpr int kNonDrivingVehicleSpeed = 0x080;
constexpr int kNonDrivingCalculated = 0x100;  // From the driving wheels.

constexpr int kDrivingSources = 0x01F;
constexpr int kNonDrivingSources = 0x1E0;
constexpr int kAllSources = kDrivingSources | kNonDrivingSources;

// Which of the wheel speed inputs the ECU measures.
struct MeasuredWheels {
  bool front = false;
  bool rear = false;
  bool vehicleSpeed = false;
};

// Only the first broken rule is reported.
Findings CheckConfiguration(int word, const MeasuredWheels& measured);

// What the ECU's wheel speed control reads back: whether either group is configured.
int ModeWord(bool active, int word);

// The word once the user has chosen `source` for its group, 0 meaning none of `group`. The other group
// loses a source that cannot go with it.
int ChooseSource(int word, int group, int source);

}  // namespace orv::whl
