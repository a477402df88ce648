// An action that a DEB takes over may still be waiting for the host's answer to its transmission. A FEM or an
// ERR that arrives while the new action's dialog is open belongs to that earlier transmission: neither ends
// the new action, and the dialog goes on. The ERR shows its box all the same, for nothing else tells the user
// that the table never reached the machine.

#include <algorithm>
#include <span>

#include "conformance/Conformance.h"

namespace orv::sim {
namespace {

// The plug-ins whose dialog transmits the action's own table while it is open, so that an answer under it
// may be the running action's.
const Exempt kSendsUnderItsDialog[] = {
    {"OrvTmo", "each command of the test goes to the machine in the test table"},
};

// Beside those with no second action, the plug-ins where no answer can come under a second action's modal
// dialog, with the reason.
const Exempt kNoSecondDialog[] = {
    {"OrvApr", "its learning window is modeless"},
};

bool IsTransmissionErrorBox(const ShownMessage& message) {
  return (message.flags & MB_ICONMASK) == MB_ICONSTOP &&
         message.text.find("\nFinal transmission error\n") != std::string::npos &&
         message.text.ends_with("\nAction aborted");
}

TEST(EarlierTransmissionConformance, FemAndErrUnderTheNextDialogEndNothing) {
  if (const Exempt* exempt = FindExempt(kSendsUnderItsDialog)) GTEST_SKIP() << exempt->reason;
  int exercised = 0;
  for (const SampleAction& action : TheSample().actions) {
    if (!EditsInADialog(action)) continue;
    for (const std::string& answer : {action.transmitted, action.failed}) {
      if (answer.empty()) continue;
      SCOPED_TRACE(action.label + ", " + answer);
      PluginBench bench(TheSample().name, kLiveSlot);
      PrepareFor(bench, action);

      Names transmitted;
      bench.host.intercept = [&](const Request& request, const std::function<Response()>& serve) {
        if (IsTransmission(request)) transmitted.push_back(request.name);
        return serve();
      };
      bench.Begin(action, action.confirm);
      bench.host.intercept = nullptr;
      if (transmitted.empty()) continue;
      // The action's own transmission comes last, after any command sent while its dialog was open.
      const std::string name = transmitted.back();
      bench.ecu()[name].errorCode = HOST_ERR_TRANSFER;
      bench.ecu().Forget();
      // The first action's answer is held back until the second action's dialog is open.
      bench.Begin(action, [&](Dialog& dialog) {
        if (SimulatedUser::IsModal(dialog.hwnd())) {
          bench.Messages();
          bench.Call(answer, name);
          ++exercised;
          EXPECT_TRUE(dialog.IsOpen());
          const std::vector<ShownMessage> boxes = bench.user.messages();
          const Names texts = bench.Messages();
          if (answer == action.failed) {
            EXPECT_TRUE(boxes.size() == 1 && IsTransmissionErrorBox(boxes[0]))
                << testing::PrintToString(texts);
          } else {
            EXPECT_THAT(texts, IsEmpty());
          }
          EXPECT_THAT(bench.ecu().Ended(), IsEmpty());
        }
        if (dialog.IsOpen()) action.cancel(dialog);
      });
      bench.ecu()[name].errorCode = 0;
      SettleAndReset(bench);
    }
  }
  const Exempt* declared = FindExempt(kNoSecondDialog);
  ExpectCases(exercised, declared ? declared : FindExempt(kNoSecondAction),
              "answer came under a second dialog");
}

}  // namespace
}  // namespace orv::sim
