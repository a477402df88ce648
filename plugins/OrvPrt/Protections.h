#pragma once

#include <set>

#include "ecu/CommandTable.h"
#include "ecu/RulesText.h"
#include "ecu/SensorTable.h"

namespace orv::prt {

// In a protection record, CN0 to CN4 name inputs that the protection can be measured with and CN5 to
// CN7 commands that it can act on. In a measure selection record, CN0 is the preferred input, CN1 the
// second choice.
constexpr RulesSyntax kProtectionSyntax{.keyCount = 8};

using MeasureSet = std::set<VariableId>;
using CommandSet = std::set<std::int32_t>;

// The inputs that the ECU measures.
MeasureSet MeasuredInputs(const SensorTable& sensors);
// The commands that the ECU drives.
CommandSet PresentCommands(const CommandTable& commands);

// True when one of its inputs is measured and one of its commands present; a kind that the record does
// not name at all is no obstacle.
bool IsAvailable(const RuleRecord& protection, const MeasureSet& measures, const CommandSet& commands);

// The first of its two inputs that is measured, or none.
VariableId SelectMeasure(const RuleRecord& selection, const MeasureSet& measures);

}  // namespace orv::prt
