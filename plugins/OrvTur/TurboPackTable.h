#pragma once

#include <optional>

#include "ecu/MapInputsTable.h"

namespace orv::tur {

// The maps of a pack, in the order of the descriptor.
enum PackMap : std::size_t { kPressureMap, kRpmMap, kResetMap, kModeMap, kRcoMap, kMapsPerPack };

// A pack's configuration table: the scale inputs of its five maps. It holds them in the order mode, reset,
// rpm, pressure, RCO limit.
using TurboPackTable = MapInputsTable<kMapsPerPack>;

// Where the inputs of `map` lie among the table's.
std::size_t TableSlotOf(PackMap map);
PackMap MapInTableSlot(std::size_t slot);

// The current form of a table of the older layout, which has no RCO limit map: that one keeps the inputs of
// `reference`, a table of the current layout. Nothing for any other content.
std::optional<EcuTable> UpgradePackTable(const EcuTable& older, const EcuTable& reference);

// `accepts` is asked about every input that is set.
Findings CheckPackTable(const EcuTable& words, const InputTest& accepts);

}  // namespace orv::tur
