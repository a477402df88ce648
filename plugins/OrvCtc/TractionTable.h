#pragma once

#include "PidMaps.h"
#include "ecu/MapInputsTable.h"

namespace orv::ctc {

// The configuration table holds nothing but the inputs of the three maps, the target being the slip.
using TractionTable = MapInputsTable<wheelpid::kMapCount>;

Findings CheckTraction(const EcuTable& words, const InputTest& accepts);

}  // namespace orv::ctc
