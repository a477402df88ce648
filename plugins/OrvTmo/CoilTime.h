#pragma once

#include "ecu/EcuTable.h"

namespace orv::tmo {

// What a coil loading time of 0 and of -1 mean to the test's start.
constexpr int kCoilMapNotReceived = 0;
constexpr int kCoilMapUnusable = -1;

// Whether the table has the shape of a map, which alone lets the time be read from it.
bool HasCoilMapShape(const EcuTable& table);

// The time in microseconds for which a coil is loaded at 3000 rpm and `voltage`, from the coil load map:
// engine speeds on its lines, supply voltages on its columns, angles in its cells. -1 for a malformed map.
int CoilLoadingTime(const EcuTable& table, int voltage);

}  // namespace orv::tmo
