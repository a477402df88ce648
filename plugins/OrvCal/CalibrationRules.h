#pragma once

#include "ecu/CommandTable.h"
#include "ecu/RulesText.h"
#include "ecu/SensorTable.h"

namespace orv::cal {

constexpr RulesSyntax kRulesSyntax{.keyCount = 6};

// A rule has conditions on the commands and conditions on the inputs. It holds when, of each group, it
// gives no condition or one that is met.
bool RuleHolds(const RuleRecord& rule, const CommandTable& commands, const SensorTable& sensors);

}  // namespace orv::cal
