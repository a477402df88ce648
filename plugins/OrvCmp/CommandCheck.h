#pragma once

#include <functional>
#include <string>

#include "ecu/Findings.h"
#include "ecu/ScaleInputTable.h"

namespace orv::cmp {

// The knock command must stay without inputs while knock detection is off, wherever the host has its page.
struct KnockRule {
  bool detectionActivated = false;
  // Asked only of a command with an input while the detection is off.
  std::function<bool()> isPageOffered;
};

struct CommandCheck {
  Findings findings;
  std::optional<bool> knockRuleViolated{};  // Nothing when the rule was not looked at.
};

// `knock` is given for the knock command alone.
CommandCheck CheckCommandTable(const EcuTable& words, const std::function<bool(IdPair)>& isKnownOrUnset,
                               const std::optional<KnockRule>& knock);

// What the command's state variable says of its configuration: `table` is nothing unless it is consistent.
TextId StateTextOf(const std::optional<ScaleInputTable>& table);

// The eight-character texts of a command's state value, and of its changes.
std::string FreezingStateText(int value, bool difference);
std::string CuttingStateText(int value, bool difference);

}  // namespace orv::cmp
