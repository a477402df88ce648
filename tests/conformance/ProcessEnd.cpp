// When the host's process ends, its own static objects are destroyed and its other threads are gone before
// the plug-in is detached: whatever the plug-in did before, with each of the sample's actions confirmed and
// the configuration closed, or with none, it calls nothing of the host and shows nothing as it is detached.
// The releases that were owed went at CLS and at every call before.

#include <windows.h>

#include "conformance/Conformance.h"
#include "conformance/Scenarios.h"

namespace orv::sim {
namespace {

struct Ending {
  const SampleAction* action;  // None: the configuration is loaded, and nothing else is done.
  std::string label;
};

const std::vector<Ending>& Endings() {
  static const std::vector<Ending> all = [] {
    std::vector<Ending> each{{nullptr, "the load alone"}};
    for (const SampleAction& action : TheSample().actions) each.push_back({&action, action.label});
    return each;
  }();
  return all;
}

class ProcessEndConformance : public testing::TestWithParam<std::size_t> {};

TEST_P(ProcessEndConformance, NothingOfTheHostWhileTheProcessEnds) {
  const Ending& ending = Endings().at(GetParam());
  PluginBench bench(TheSample().name, kLiveSlot);
  if (ending.action) {
    PrepareFor(bench, *ending.action);
    bench.Begin(*ending.action, ending.action->dialog ? ending.action->confirm : Script());
  } else {
    bench.RunModule();
  }
  // The answers to the action's last transmissions have not come, and will not: the host delivers nothing
  // more.
  bench.Close();
  bench.Messages();
  Names called;
  bench.host.intercept = [&](const Request& request, const std::function<Response()>&) {
    called.push_back(request.name.empty() ? std::to_string(request.service) : request.name);
    return Refusal(HOST_ERR_TARGET);
  };
  bench.host.EndProcess(bench.plugin, [&] { bench.user.TakeWindowsAway(); });
  bench.host.intercept = nullptr;
  EXPECT_THAT(called, IsEmpty()) << ending.label;
  EXPECT_THAT(bench.Messages(), IsEmpty()) << ending.label;
}

INSTANTIATE_TEST_SUITE_P(Sample, ProcessEndConformance, testing::ValuesIn(ScenarioIndices(Endings().size())),
                         ScenarioTestNameOf<Endings>);

}  // namespace
}  // namespace orv::sim
