#pragma once

#include "ecu/MapInputsTable.h"

namespace orv::ctc {

// The maps whose inputs the table holds, in the table's order.
enum TractionMap : std::size_t { kSlipMap, kResetMap, kRcoMap, kMapCount };

// The configuration table holds nothing but the inputs of the three maps.
using TractionTable = MapInputsTable<kMapCount>;

Findings CheckTraction(const EcuTable& words, const InputTest& accepts);

}  // namespace orv::ctc
