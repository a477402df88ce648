#pragma once

#include "ecu/EcuTable.h"
#include "ecu/Findings.h"

namespace orv::knk {

// How large the host lets the ignition advance knock correction map grow.
struct MapLimits {
  static constexpr int kDefaultWords = 270;
  static constexpr int kDefaultCells = 130;

  int words = kDefaultWords;
  int cells = kDefaultCells;
};

bool IsWithin(const EcuTable& map, MapLimits limits);

// For a map that the host holds without errors. The ECU reads both axes by interpolation, whatever the flags.
Findings CheckCorrectionMap(const EcuTable& map, MapLimits limits);

// What the map becomes while the detection is off: one cell of 1.0.
EcuTable OneCellMap();

}  // namespace orv::knk
