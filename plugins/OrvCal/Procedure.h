#pragma once

// What the timed procedures share. A procedure is a value: it is told the time and the tension at each tick
// of the host, and answers with what to do. It knows neither host nor window.

#include <optional>

#include "Travel.h"

namespace orv::cal {

// The host's clock. It wraps, so only differences mean anything.
using Milliseconds = std::uint32_t;

// The values of an actuator's command variable.
using Command = int;
constexpr Command kFullClose = 0;
constexpr Command kNeutral = 0x4000;
constexpr Command kFullOpen = 0x8000;
constexpr Command kRelease = 0xFFFF;  // Gives the actuator back to the ECU.

struct TickResult {
  std::optional<Command> command{};
  bool newMinimum = false;
  bool newMaximum = false;
};

class Average {
 public:
  explicit Average(Tension first = kNoTension) : sum_(first) {}

  void Add(Tension sample) {
    sum_ += sample;
    ++samples_;
  }
  Tension value() const { return sum_ / samples_; }

 private:
  Tension sum_;
  int samples_ = 1;
};

}  // namespace orv::cal
