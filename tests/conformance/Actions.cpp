#include "conformance/Conformance.h"
#include "simulator/Tour.h"

namespace orv::sim {
namespace {

// Runs `test` for each action of the sample, on a machine that has just been loaded.
void ForEachAction(unsigned slot, const std::function<void(PluginBench&, const SampleAction&)>& test) {
  for (const SampleAction& action : TheSample().actions) {
    if (action.needsMachine && slot < kFirstLiveSlot) continue;
    SCOPED_TRACE(action.label);
    PluginBench bench(TheSample().name, slot);
    if (action.prepare) action.prepare(bench.ecu());
    bench.RunModule();
    bench.Settle();
    bench.ecu().Forget();
    test(bench, action);
  }
}

void Perform(PluginBench& bench, const SampleAction& action, const Script& script) {
  bench.Begin(action, action.dialog ? script : Script());
  bench.Settle();
}

void ExpectNoErrorShown(PluginBench& bench) {
  for (const ShownMessage& message : bench.user.messages()) {
    EXPECT_NE(message.flags & MB_ICONMASK, UINT{MB_ICONSTOP}) << message.text;
  }
  bench.Messages();
}

// After whatever happened, the host's RST must leave no dialog, and the action must work again.
void ExpectRecovery(PluginBench& bench, const SampleAction& action) {
  bench.host.SetConnected(bench.ecu(), true);
  bench.Reset();
  bench.Settle();
  EXPECT_FALSE(bench.user.Window(action.dialog));
  bench.RunModule();
  bench.Settle();
  bench.Messages();
  Perform(bench, action, action.cancel);
  ExpectNoErrorShown(bench);
}

TEST(ActionConformance, DialogsOpenAndFitInBothLanguages) {
  for (const int language : {kEnglish, kFrench}) {
    EXPECT_THAT(TourPlugin(TheSample(), {&TheSample()}, language), IsEmpty()) << "language " << language;
  }
}

TEST(ActionConformance, TheSampleMayBeSavedUntilItIsSpoiled) {
  for (const unsigned slot : {kLiveSlot, kOfflineSlot}) {
    PluginBench bench(TheSample().name, slot);
    bench.RunModule();
    bench.Settle();
    EXPECT_THAT(bench.Report(), IsEmpty());
    EXPECT_TRUE(bench.Save());
  }
  if (!TheSample().spoil) return;
  PluginBench bench(TheSample().name);
  bench.sample.spoil(bench.ecu());
  bench.RunModule();
  EXPECT_THAT(bench.Report(), Not(IsEmpty()));
  EXPECT_FALSE(bench.Save());
}

TEST(ActionConformance, OkEndsTheActionAndLeavesASoundMachine) {
  for (const auto& [slot, eager] : {std::pair(kLiveSlot, false), {kLiveSlot, true}, {kOfflineSlot, false}}) {
    SCOPED_TRACE(testing::Message() << "slot " << slot << (eager ? ", eager host" : ""));
    ForEachAction(slot, [eager](PluginBench& bench, const SampleAction& action) {
      bench.host.eager = eager;
      Perform(bench, action, action.confirm);
      EXPECT_EQ(bench.host.HasRunningAction(bench.ecu()), !action.endsItself);
      EXPECT_THAT(bench.Report(), IsEmpty());
      ExpectNoErrorShown(bench);
    });
  }
}

TEST(ActionConformance, ResetClosesTheDialog) {
  ForEachAction(kLiveSlot, [](PluginBench& bench, const SampleAction& action) {
    Perform(bench, action, [&](Dialog& dialog) {
      bench.Reset();
      EXPECT_FALSE(dialog.IsOpen());
    });
    ExpectRecovery(bench, action);
  });
}

TEST(ActionConformance, InterruptionsAreSurvived) {
  using Interruption = void (*)(PluginBench&, const SampleAction&);
  const std::pair<const char*, Interruption> interruptions[] = {
      {"CLS", [](PluginBench& bench, const SampleAction&) { bench.Close(); }},
      {"CLS and RUN", [](PluginBench& bench, const SampleAction&) { bench.Close(), bench.RunModule(); }},
      {"DEC", [](PluginBench& bench, const SampleAction&) { bench.host.SetConnected(bench.ecu(), false); }},
      {"a second DEB",
       [](PluginBench& bench, const SampleAction& action) { bench.Begin(action, action.cancel); }},
  };
  for (const auto& [name, interrupt] : interruptions) {
    SCOPED_TRACE(name);
    ForEachAction(kLiveSlot, [interrupt](PluginBench& bench, const SampleAction& action) {
      if (!action.dialog) return;
      bench.user.tolerant = true;
      bench.Begin(action, [&](Dialog& dialog) {
        interrupt(bench, action);
        if (dialog.IsOpen()) action.confirm(dialog);
      });
      bench.Settle();
      bench.Call(action.reset, action.tag);
      bench.user.tolerant = false;
      ExpectRecovery(bench, action);
    });
  }
}

}  // namespace
}  // namespace orv::sim
