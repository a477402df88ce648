#include "WheelConfiguration.h"

#include "ecu/EcuTable.h"
#include "ecu/WheelSpeedWord.h"
#include "resource.h"

namespace orv::whl {
namespace {

struct Conflict {
  int driving;
  int nonDriving;
};

// The same wheels cannot be driving and non-driving.
constexpr Conflict kConflicts[] = {{kDrivingRear, kNonDrivingRear},
                                   {kDrivingFrontAndRear, kNonDrivingRear},
                                   {kDrivingFront, kNonDrivingFront},
                                   {kDrivingFrontAndRear, kNonDrivingFront}};
// The check lets a vehicle speed serve both groups, but the dialog never offers that.
constexpr Conflict kVehicleSpeedTwice{kDrivingVehicleSpeed, kNonDrivingVehicleSpeed};

bool Has(int word, int bits) { return (word & bits) == bits; }

bool NeedsUnmeasured(int word, const MeasuredWheels& measured) {
  const int needsRear = kDrivingRear | kDrivingFrontAndRear | kNonDrivingRear;
  const int needsFront = kDrivingFront | kDrivingFrontAndRear | kNonDrivingFront;
  const int needsVehicleSpeed = kDrivingVehicleSpeed | kNonDrivingVehicleSpeed;
  return ((word & needsRear) && !measured.rear) || ((word & needsFront) && !measured.front) ||
         ((word & needsVehicleSpeed) && !measured.vehicleSpeed);
}

bool HasConflict(int word) {
  for (const Conflict& conflict : kConflicts) {
    if (Has(word, conflict.driving | conflict.nonDriving)) return true;
  }
  return (word & kNonDrivingCalculated) && !(word & kDrivingSources);
}

int ConflictsOf(int source) {
  int conflicts = 0;
  for (const Conflict& conflict : kConflicts) {
    if (source == conflict.driving) conflicts |= conflict.nonDriving;
    if (source == conflict.nonDriving) conflicts |= conflict.driving;
  }
  if (source == kVehicleSpeedTwice.driving) conflicts |= kVehicleSpeedTwice.nonDriving;
  if (source == kVehicleSpeedTwice.nonDriving) conflicts |= kVehicleSpeedTwice.driving;
  return conflicts;
}

}  // namespace

Findings CheckConfiguration(int word, const MeasuredWheels& measured) {
  Findings findings;
  if (word & ~kAllSources) {
    findings.Add(IDS_UNKNOWN_CONFIGURATION);
  } else if (CountBits16(word & kDrivingSources) > 1) {
    findings.Add(IDS_SEVERAL_DRIVING);
  } else if (CountBits16(word & kNonDrivingSources) > 1) {
    findings.Add(IDS_SEVERAL_NON_DRIVING);
  } else if (NeedsUnmeasured(word, measured)) {
    findings.Add(IDS_NOT_MEASURED);
  } else if (HasConflict(word)) {
    findings.Add(IDS_INCOMPATIBLE);
  }
  return findings;
}

int ModeWord(bool active, int word) {
  if (!active) return 0;
  return WheelSpeedWord::kValid | (word & kDrivingSources ? WheelSpeedWord::kDriving : 0) |
         (word & kNonDrivingSources ? WheelSpeedWord::kNonDriving : 0);
}

int ChooseSource(int word, int group, int source) { return (word & ~group & ~ConflictsOf(source)) | source; }

}  // namespace orv::whl
