// An action that a DEB takes over may still be waiting for the host's answer to its transmission. A FEM or an
// ERR that arrives while the new action's dialog is open belongs to that earlier transmission: neither ends
// the new action nor shows anything, and the dialog goes on.

#include <algorithm>

#include "conformance/Conformance.h"

namespace orv::sim {
namespace {

// The plug-ins whose dialog transmits the action's own table while it is open, so that an answer under it
// may be the running action's.
const char* const kSendsUnderItsDialog[] = {
    "OrvTmo",  // Each command of the test goes to the machine in the test table.
};

TEST(EarlierTransmissionConformance, FemAndErrUnderTheNextDialogEndNothing) {
  if (std::ranges::count(kSendsUnderItsDialog, TheSample().name) > 0)
    GTEST_SKIP() << TheSample().name << " transmits its table under its dialog";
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
          EXPECT_THAT(bench.Messages(), IsEmpty());
          EXPECT_THAT(bench.ecu().Ended(), IsEmpty());
        }
        if (dialog.IsOpen()) action.cancel(dialog);
      });
      bench.ecu()[name].errorCode = 0;
      SettleAndReset(bench);
    }
  }
  std::printf("%s: %d answers under a dialog\n", TheSample().name.c_str(), exercised);
}

}  // namespace
}  // namespace orv::sim
