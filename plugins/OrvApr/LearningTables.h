#pragma once

#include "ecu/EcuTable.h"
#include "ecu/Findings.h"

namespace orv::apr {

// A well-formed map whose axes both strictly increase, whatever its axis flags say.
bool CheckLearningMap(const EcuTable& map);

enum class MapsFit { Malformed, Incompatible, Compatible };
// Whether the quality map can go with the injection time map, cell for cell.
MapsFit CompareMaps(const EcuTable& times, const EcuTable& qualities);

// A malformed record makes the findings malformed; faulty maps are only errors.
Findings CheckLearningTables(const EcuTable& record, const EcuTable& times, const EcuTable& qualities);

// While a learning action is open: what stops it. The shapes are compared only while it runs.
std::vector<TextId> CheckLearningMaps(const EcuTable& times, const EcuTable& qualities, bool running);

}  // namespace orv::apr
