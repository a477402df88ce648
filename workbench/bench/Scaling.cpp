#include "Scaling.h"

#include <commctrl.h>

#include <cstdio>

#include "HostTiming.h"

namespace orv::sim {
namespace {

constexpr std::size_t kSmall = 1000;
constexpr std::size_t kLarge = 10000;
constexpr double kMostTimesAsMuch = 15;
constexpr int kRounds = 5;

struct Machines {
  SimulatedEcu& small;
  SimulatedEcu& large;
};

// Seconds in all, and those that the simulated host spent serving.
struct Spent {
  double seconds = 0;
  double host = 0;
};

// Times `work`, and the host's share in it.
Spent Spend(const std::function<void()>& work) {
  const host_timing::Totals before = host_timing::Now();
  const double seconds = SecondsOf(work);
  return {seconds, host_timing::Now().seconds - before.seconds};
}

Spent Median(const std::vector<Spent>& rounds) {
  std::vector<double> seconds, host;
  for (const Spent& round : rounds) seconds.push_back(round.seconds), host.push_back(round.host);
  return {orv::sim::Median(seconds), orv::sim::Median(host)};
}

// The verdict is on the whole; beside it, the plug-in's share without the simulated host's.
Outcome Judge(const std::string& what, const Spent& small, const Spent& large) {
  const double times = large.seconds / small.seconds;
  const double ownTimes = (large.seconds - large.host) / (small.seconds - small.host);
  char figure[128];
  std::snprintf(figure, sizeof figure, "%.1f x (%s, then %s; %.1f x without the host's services)", times,
                Duration(small.seconds).c_str(), Duration(large.seconds).c_str(), ownTimes);
  char limit[16];
  std::snprintf(limit, sizeof limit, "%.0f x", kMostTimesAsMuch);
  return {what, figure, limit, times <= kMostTimesAsMuch};
}

// RUN on a loaded machine, as when the user opens another configuration: the plug-in closes the first.
Spent RunSeconds(Rig& rig, const Plugin& plugin, SimulatedEcu& ecu) {
  std::vector<Spent> rounds;
  for (int round = 0; round < kRounds; ++round) {
    rounds.push_back(Spend([&] { rig.Run(plugin, ecu); }));
    rig.Close(plugin, ecu);
    rig.Quieten(ecu);
  }
  return Median(rounds);
}

// The largest list that the dialog shows.
int LongestList(const Dialog& dialog) {
  int longest = 0;
  for (const HWND control : VisibleControls(dialog.hwnd())) {
    if (ClassOf(control) == WC_COMBOBOXA)
      longest = std::max(longest, static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0)));
  }
  return longest;
}

struct Opening {
  Spent spent;
  bool listsTheMachine = false;  // Whether a list offers every added variable.
};

// From the begin export to the dialog being ready for the user; the user then leaves without a change.
Opening Open(Rig& rig, const Plugin& plugin, const SampleAction& action, SimulatedEcu& ecu) {
  const Names names = ecu.AllNames();
  const auto added =
      std::ranges::count_if(names, [](const std::string& name) { return name.starts_with(kAddedPrefix); });
  std::vector<Spent> rounds;
  bool lists = false;
  for (int round = 0; round < kRounds; ++round) {
    rig.Run(plugin, ecu);
    rig.Quieten(ecu);
    double ready = 0;
    const double start = Now();
    const host_timing::Totals before = host_timing::Now();
    double host = 0;
    rig.user().Operate([&] { rig.host().Begin(plugin, action, ecu); }, action.dialog,
                       [&](Dialog& dialog) {
                         ready = Now();
                         host = host_timing::Now().seconds - before.seconds;
                         lists = LongestList(dialog) >= added;
                         action.cancel(dialog);
                       });
    if (ready != 0) rounds.push_back({ready - start, host});
    rig.Quieten(ecu);
    rig.Close(plugin, ecu);
    rig.Quieten(ecu);
  }
  return {Median(rounds), lists && !rounds.empty()};
}

}  // namespace

std::vector<Outcome> MeasureScaling(Rig& rig) {
  std::vector<Outcome> outcomes;
  const Machines shared{rig.NewMachine(kSmall), rig.NewMachine(kLarge)};
  for (const Plugin& plugin : rig.plugins()) {
    const std::string& name = plugin.sample().name;
    if (!plugin.sample().ExportsFor("RUN").empty()) {
      outcomes.push_back(
          Judge(name + " RUN", RunSeconds(rig, plugin, shared.small), RunSeconds(rig, plugin, shared.large)));
    }
    for (const SampleAction& action : plugin.sample().actions) {
      if (action.dialog == 0 || action.file) continue;
      const Machines machines = action.prepare ? Machines{rig.NewMachine(kSmall, action.prepare),
                                                          rig.NewMachine(kLarge, action.prepare)}
                                               : shared;
      const Opening small = Open(rig, plugin, action, machines.small);
      if (!small.listsTheMachine) continue;
      const Opening large = Open(rig, plugin, action, machines.large);
      outcomes.push_back(Judge(name + " " + action.label, small.spent, large.spent));
    }
  }
  return outcomes;
}

}  // namespace orv::sim
