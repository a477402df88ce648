#pragma once

#include <cstddef>

namespace orv::wheelpid {

// The maps of a wheel speed PID control, in the order of its configuration table.
enum PidMap : std::size_t {
  kTargetMap,  // What the control aims at: the speed limit, or the slip.
  kResetMap,   // The PID integral reset.
  kRcoMap,     // The PID maximum RCO.
  kMapCount
};

}  // namespace orv::wheelpid
