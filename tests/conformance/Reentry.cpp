// A host that comes back in under every message box. Each scenario (RUN, each notification, each action) is
// run once as it comes, then again refusing the first call of one service at a time (ToRefuse).
// Whenever a message box is up, the host first gives the table that the refused call named another shape, and
// notifies the plug-in that watches it, as a host does when the machine sends while the user reads. The
// checked build traps whatever goes on to use the old shape; the fixture fails the test for a leak or a
// damaged table.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "conformance/Conformance.h"
#include "conformance/Scenarios.h"
#include "simulator/Faults.h"

namespace orv::sim {
namespace {

struct Scenario {
  std::string label;
  std::function<void(PluginBench&)> prepare;  // Brings the plug-in to where the scenario starts.
  std::function<void(PluginBench&)> perform;
};

struct Figures {
  unsigned runs = 0;
  unsigned boxes = 0;
  unsigned reentries = 0;
};

// One run of a scenario on a new machine, refusing the call that `refused` counts, if any.
class ReentrantRun {
 public:
  ReentrantRun(PluginBench& bench, const Scenario& scenario, std::optional<std::size_t> refused, unsigned way)
      : bench_(bench), refused_(refused), way_(way) {
    bench_.NewMachine();
    bench_.user.tolerant = true;
    scenario.prepare(bench_);
    bench_.Settle();
    bench_.Messages();
    bench_.host.intercept = [this](const Request& request, const std::function<Response()>& serve) {
      return Answer(request, serve);
    };
    bench_.user.duringEveryMessage = [this] { ComeBackIn(); };
    scenario.perform(bench_);
    bench_.Settle();
    bench_.user.duringEveryMessage = nullptr;
    bench_.host.intercept = nullptr;
    bench_.Reset();
    bench_.Settle();
    bench_.Messages();
    for (const std::string& fault : TakeFaults()) ADD_FAILURE() << fault;
  }

  const std::vector<Request>& asked() const { return asked_; }
  unsigned boxes() const { return boxes_; }
  unsigned reentries() const { return reentries_; }

 private:
  Response Answer(const Request& request, const std::function<Response()>& serve) {
    lastRefused_ = refused_ == asked_.size();
    asked_.push_back({request.service, request.name, {}});
    lastName_ = request.name;
    if (request.service == HOST_READ_VALUE && Watched(request.name)) lastRead_ = request.name;
    return lastRefused_ ? Refusal() : serve();
  }

  bool Watched(const std::string& name) const {
    return std::ranges::count(bench_.sample.watches, name, &Watch::variable) > 0;
  }

  // The table that the refused call named; else the watched table that the plug-in read last.
  std::string Concerned() const {
    if (lastRefused_ && Watched(lastName_)) return lastName_;
    if (!lastRead_.empty()) return lastRead_;
    return bench_.sample.watches.empty() ? std::string() : bench_.sample.watches.front().variable;
  }

  void ComeBackIn() {
    ++boxes_;
    const std::string table = Concerned();
    // Once for each box, and never from inside a box that this host's own notification brought.
    if (table.empty() || inside_) return;
    inside_ = true, ++reentries_;
    Variable& variable = bench_.ecu()[table];
    variable.value = Reshaped(variable, static_cast<Reshaping>(way_++ % kReshapings));
    bench_.host.Notify(bench_.ecu(), table);
    inside_ = false;
  }

  PluginBench& bench_;
  std::optional<std::size_t> refused_;
  unsigned way_;
  std::vector<Request> asked_;
  bool lastRefused_ = false;
  std::string lastName_;
  std::string lastRead_;
  bool inside_ = false;
  unsigned boxes_ = 0;
  unsigned reentries_ = 0;
};

std::vector<Scenario> ScenariosOf(const Sample& sample) {
  const auto loaded = [](PluginBench& bench) { bench.RunModule(); };
  std::vector<Scenario> scenarios;
  if (!sample.descriptor.empty()) {
    scenarios.push_back({"RUN", [](PluginBench&) {}, loaded});
  }
  for (const Watch& watch : sample.watches) {
    scenarios.push_back({watch.notification + " of " + watch.variable, loaded,
                         [watch](PluginBench& bench) { bench.host.Notify(bench.ecu(), watch.variable); }});
  }
  for (const SampleAction& action : sample.actions) {
    const auto prepare = [&action](PluginBench& bench) {
      if (action.prepare) action.prepare(bench.ecu());
      bench.RunModule();
    };
    scenarios.push_back({action.label, prepare, [&action](PluginBench& bench) {
                           bench.Begin(action, action.dialog ? Script([&action](Dialog& dialog) {
                                         if (dialog.IsOpen()) action.confirm(dialog);
                                       })
                                                             : Script());
                         }});
  }
  return scenarios;
}

// The first call of each service, those that name a table that the plug-in watches first, as many as a
// scenario is given: a re-entry mostly brings the error report up, and each update of a report on the
// screen takes a tenth of a second under Wine.
std::vector<std::size_t> ToRefuse(const std::vector<Request>& asked) {
  constexpr std::size_t kRefusalsInAScenario = 6;
  std::vector<std::size_t> first;
  for (std::size_t i = 0; i < asked.size(); ++i) {
    const auto earlier = asked.begin() + static_cast<std::ptrdiff_t>(i);
    const auto sameService = [&](const Request& other) { return other.service == asked[i].service; };
    if (std::find_if(asked.begin(), earlier, sameService) == earlier) first.push_back(i);
  }
  const auto namesWatched = [&](std::size_t i) {
    return std::ranges::count(TheSample().watches, asked[i].name, &Watch::variable) > 0;
  };
  std::ranges::stable_partition(first, namesWatched);
  first.resize(std::min(first.size(), kRefusalsInAScenario));
  return first;
}

// The scenarios of the sample, in order; each is a test of its own.
const std::vector<Scenario>& TheScenarios() {
  static const std::vector<Scenario> scenarios = ScenariosOf(TheSample());
  return scenarios;
}

class ReentryConformance : public testing::TestWithParam<std::size_t> {};

TEST_P(ReentryConformance, TablesReshapedUnderMessageBoxesAreSurvived) {
  const Scenario& scenario = TheScenarios().at(GetParam());
  const ULONGLONG start = GetTickCount64();
  Figures figures;
  PluginBench bench(TheSample().name);
  const auto run = [&](std::optional<std::size_t> refused) {
    const ReentrantRun done(bench, scenario, refused, static_cast<unsigned>(refused.value_or(0)));
    figures.boxes += done.boxes(), figures.reentries += done.reentries(), ++figures.runs;
    return done.asked();
  };
  // Printed as well as traced: a trap would take the trace with it.
  std::printf("%s:", scenario.label.c_str());
  for (const std::size_t refused : ToRefuse(run(std::nullopt))) {
    if (HasFailure()) break;
    std::printf(" %zu", refused);
    std::fflush(stdout);
    SCOPED_TRACE(testing::Message() << "refusing call " << refused);
    run(refused);
  }
  std::printf("\n%s, %s: %u runs, %u message boxes, %u re-entries, %llu ms\n", TheSample().name.c_str(),
              scenario.label.c_str(), figures.runs, figures.boxes, figures.reentries,
              GetTickCount64() - start);
}

INSTANTIATE_TEST_SUITE_P(Sample, ReentryConformance,
                         testing::ValuesIn(ScenarioIndices(TheScenarios().size())),
                         ScenarioTestNameOf<TheScenarios>);

}  // namespace
}  // namespace orv::sim
