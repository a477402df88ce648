#pragma once

namespace orv {

// Which wheel speeds the ECU measures.
struct WheelSpeedWord {
  static constexpr int kDriving = 0x0001;
  static constexpr int kNonDriving = 0x0002;
  static constexpr int kValid = 0x8000;

  // A value with any other bit says nothing at all.
  static constexpr WheelSpeedWord From(int value) {
    if (value & ~(kDriving | kNonDriving | kValid)) return {};
    return {(value & kDriving) != 0, (value & kNonDriving) != 0, (value & kValid) != 0};
  }

  bool driving = false;
  bool nonDriving = false;
  bool valid = false;
};

}  // namespace orv
