#pragma once

#include <optional>
#include <string_view>

#include "ecu/EcuTable.h"

namespace orv::cnv {

// The map files of the older product, by what they hold.
enum class MapFile {
  Injection,           // .ess: two axes, 16-bit durations
  Ignition,            // .all: two axes, 8-bit advances from 232 degrees
  InjectorCorrection,  // .inj: one axis, 16-bit corrections
  CoilLoad,            // .bob: two axes, 16-bit angles in degrees
  InjectionPhase,      // .phs: two axes, 16-bit angles in degrees
};

// No valid file is longer.
constexpr std::size_t kLargestMapFile = 0xFFFF;

// The ECU map that a file describes; nothing when its length or its axes are wrong, or when the map would
// not fit a table.
std::optional<EcuTable> ConvertMapFile(MapFile type, std::string_view file);

}  // namespace orv::cnv
