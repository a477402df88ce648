// A write that the host refuses ends the action, and the transmission step still follows: it sends what the
// host holds while an earlier write of the same running action counts. An action that a second DEB takes over
// before its RST is that same running action, so once the first OK has written, the OK of the second sends
// the table again though its own write was refused: the second dialog's own write, not one that the first
// action makes as it is taken over. A plug-in whose OK leaves nothing to send after a refused write is
// declared below, and so is one where no action can be taken over.

#include <algorithm>
#include <span>

#include "conformance/Conformance.h"

namespace orv::sim {
namespace {

// The begin exports whose OK sends nothing once its write was refused, with the reason.
struct SendsNothing {
  const char* plugin;
  const char* begin;
  const char* reason;
};

const SendsNothing kSendsNothing[] = {
    // What these families have written counts only until their next DEB.
    {"OrvPil", "DEBSETPIL", "the refused module is counted as done"},
    {"OrvPil", "INISETPIL", "only the modules written before the refused one are sent"},
    {"OrvVit", "DEBECHVIT", "a written table counts only for its own action"},
    {"OrvDep", "DEBSETDEP", "the channels from the refused one on were never written"},
};

// The begin exports whose actions have no transmission step: each move writes and transmits on its own.
const SendsNothing kNoTransmissionStep[] = {
    {"DylSrn", "PMHANGSRN", "the tuning window sends each angle as it is written"},
    {"DylSrn", "AD0ANGSRN", "the tuning window sends each angle as it is written"},
};

bool IsListed(std::span<const SendsNothing> rows, const SampleAction& action) {
  return std::ranges::any_of(rows, [&](const SendsNothing& row) {
    return row.plugin == TheSample().name && row.begin == action.begin;
  });
}

struct Requests {
  Names writes, transmissions;
};

TEST(RefusedWriteConformance, ATakenOverActionThatWroteStillTransmits) {
  int exercised = 0;
  for (const SampleAction& action : TheSample().actions) {
    // A paste's copy is settled before it, which lets the host release the action.
    if (!EditsInADialog(action) || IsListed(kNoTransmissionStep, action)) continue;
    SCOPED_TRACE(action.label);
    PluginBench bench(TheSample().name, kLiveSlot);
    PrepareFor(bench, action);

    bool secondBegun = false;
    // Only once the second dialog is open: what the first action writes as it is taken over goes through.
    bool secondDialogOpened = false;
    Requests first, second;
    std::string refused;
    bench.host.intercept = [&](const Request& request, const std::function<Response()>& serve) {
      Requests& seen = secondBegun ? second : first;
      if (IsTransmission(request)) seen.transmissions.push_back(request.name);
      if (request.service != HOST_WRITE_VALUE) return serve();
      seen.writes.push_back(request.name);
      if (!secondDialogOpened || !refused.empty()) return serve();
      refused = request.name;
      return Refusal();
    };
    // Nothing is settled in between: the first action is still the running one when the second begins.
    bench.Begin(action, action.confirm);
    if (first.writes.empty()) continue;
    secondBegun = true;
    bench.Begin(action, [&](Dialog& dialog) {
      secondDialogOpened = true;
      action.confirm(dialog);
    });
    bench.host.intercept = nullptr;
    SettleAndReset(bench);
    // A family that refuses a second action, or a confirmation that finds nothing to change, writes nothing.
    if (refused.empty()) continue;
    ++exercised;
    EXPECT_THAT(first.writes, Contains(refused)) << refused << " is not a table that the action writes";
    if (IsListed(kSendsNothing, action)) {
      EXPECT_THAT(second.transmissions, IsEmpty()) << refused << " was refused";
    } else {
      EXPECT_THAT(second.transmissions, Contains(refused)) << "after the refused write of " << refused;
    }
  }
  // No second action can take over one that wrote in the plug-ins that have none.
  ExpectCases(exercised, FindExempt(kNoSecondAction), "action was taken over with a refused write");
}

}  // namespace
}  // namespace orv::sim
