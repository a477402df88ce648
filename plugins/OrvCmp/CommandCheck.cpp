#include "CommandCheck.h"

#include "resource.h"
#include "ui/Texts.h"

namespace orv::cmp {
namespace {

constexpr int kLet = 0;
constexpr int kActing = 1;       // Freezing or cutting, as the command does.
constexpr int kStable = 0x8000;  // A difference biased by 0x8000.

std::string StateText(int value, bool difference, TextId acting, TextId toActing) {
  if (!difference) return LoadTextA(value == kLet ? IDS_LET : value == kActing ? acting : IDS_ERROR);
  return LoadTextA(value == kStable ? IDS_TO_STABLE : value < kStable ? IDS_TO_LET : toActing);
}

bool HasInput(const ScaleInputs& inputs) { return inputs.vertical.IsSet() || inputs.horizontal.IsSet(); }

}  // namespace

CommandCheck CheckCommandTable(const EcuTable& words, const std::function<bool(IdPair)>& isKnownOrUnset,
                               const std::optional<KnockRule>& knock) {
  const auto table = ScaleInputTable::From(words);
  if (!table) return {Findings::Malformed(IDS_UNKNOWN_TABLE)};

  CommandCheck check;
  if (!table->hasKnownDirectory) check.findings.Add(IDS_UNKNOWN_STRUCTURE);
  if (!isKnownOrUnset(table->inputs.vertical)) check.findings.Add(IDS_VERTICAL_UNKNOWN);
  if (!isKnownOrUnset(table->inputs.horizontal)) check.findings.Add(IDS_HORIZONTAL_UNKNOWN);
  if (knock) {
    check.knockRuleViolated = HasInput(table->inputs) && !knock->detectionActivated && knock->isPageOffered();
    if (*check.knockRuleViolated) check.findings.Add(IDS_KNOCK_NOT_ACTIVATED);
  }
  return check;
}

TextId StateTextOf(const std::optional<ScaleInputTable>& table) {
  if (!table) return IDS_STATE_UNKNOWN;
  return HasInput(table->inputs) ? IDS_STATE_ACTIVATED : IDS_STATE_NOT_ACTIVATED;
}

std::string FreezingStateText(int value, bool difference) {
  return StateText(value, difference, IDS_FREEZE, IDS_TO_FREEZE);
}

std::string CuttingStateText(int value, bool difference) {
  return StateText(value, difference, IDS_CUT, IDS_TO_CUT);
}

}  // namespace orv::cmp
