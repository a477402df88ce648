#pragma once

#include <optional>

#include "ecu/EcuTable.h"
#include "ecu/Findings.h"
#include "host/Host.h"

namespace orv::rsw {

// The configuration table: the two levels of the analog input at which the race state turns ON and OFF,
// in the input's raw unit. Either may be the lower one; together they are the switch's hysteresis.
struct RaceSwitchLevels {
  static std::optional<RaceSwitchLevels> From(const EcuTable& table);
  EcuTable ToTable() const;

  // Each level brought within `range`.
  RaceSwitchLevels ClampedTo(ValueRange range) const;

  Word on = 0xFFFF;
  Word off = 0;
};

// Both levels must lie within the input's measurement range, its ends included.
Findings CheckLevels(const EcuTable& words, ValueRange range);

}  // namespace orv::rsw
