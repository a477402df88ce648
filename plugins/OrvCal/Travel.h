#pragma once

#include <cstdint>

namespace orv::cal {

// A potentiometer's reading as the host reports it. Twice as wide, so that no sum or difference overflows.
using Tension = std::int64_t;
constexpr Tension kNoTension = -1;

// The tensions at the two ends of a travel. A potentiometer wired backwards reads higher at the minimum.
struct Travel {
  bool IsMeasured() const { return minimum != kNoTension && maximum != kNoTension; }
  bool IsRising() const { return minimum < maximum; }
  Tension span() const { return IsRising() ? maximum - minimum : minimum - maximum; }

  bool operator==(const Travel&) const = default;

  Tension minimum = kNoTension;  // Closed, or released.
  Tension maximum = kNoTension;  // Fully open, or pressed.
};

}  // namespace orv::cal
