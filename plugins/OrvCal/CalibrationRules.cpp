#include "CalibrationRules.h"

#include <algorithm>

namespace orv::cal {
namespace {

// CN0 to CN5.
enum Key { kCommand, kNoCommand, kInput, kNoInput, kOtherCommand, kCommandForInput };

struct Condition {
  Key key;
  bool met;
};

bool GroupHolds(const RuleRecord& rule, std::initializer_list<Condition> group) {
  const auto isGiven = [&](Condition condition) { return rule.keys[condition.key] != 0; };
  return std::ranges::none_of(group, isGiven) ||
         std::ranges::any_of(group, [&](Condition condition) { return isGiven(condition) && condition.met; });
}

}  // namespace

bool RuleHolds(const RuleRecord& rule, const CommandTable& commands, const SensorTable& sensors) {
  const auto& keys = rule.keys;
  return GroupHolds(rule, {{kCommand, commands.Contains(keys[kCommand])},
                           {kOtherCommand, commands.Contains(keys[kOtherCommand])},
                           {kNoCommand, !commands.Contains(keys[kNoCommand])}}) &&
         GroupHolds(rule, {{kInput, sensors.IsMeasured(keys[kInput])},
                           {kCommandForInput, commands.Contains(keys[kCommandForInput])},
                           {kNoInput, !sensors.IsMeasured(keys[kNoInput])}});
}

}  // namespace orv::cal
