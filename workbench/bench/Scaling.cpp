#include "Scaling.h"

#include <commctrl.h>

#include <cstdio>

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

Outcome Judge(const std::string& what, double small, double large) {
  const double times = large / small;
  char figure[96];
  std::snprintf(figure, sizeof figure, "%.1f x (%s, then %s)", times, Duration(small).c_str(),
                Duration(large).c_str());
  char limit[16];
  std::snprintf(limit, sizeof limit, "%.0f x", kMostTimesAsMuch);
  return {what, figure, limit, times <= kMostTimesAsMuch};
}

// RUN on a loaded machine, as when the user opens another configuration: the plug-in closes the first.
double RunSeconds(Rig& rig, const Plugin& plugin, SimulatedEcu& ecu) {
  std::vector<double> rounds;
  for (int round = 0; round < kRounds; ++round) {
    rounds.push_back(SecondsOf([&] { rig.Run(plugin, ecu); }));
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
  double seconds = 0;
  bool listsTheMachine = false;  // Whether a list offers every added variable.
};

// From the begin export to the dialog being ready for the user; the user then leaves without a change.
Opening Open(Rig& rig, const Plugin& plugin, const SampleAction& action, SimulatedEcu& ecu) {
  const Names names = ecu.AllNames();
  const auto added =
      std::ranges::count_if(names, [](const std::string& name) { return name.starts_with(kAddedPrefix); });
  std::vector<double> rounds;
  bool lists = false;
  for (int round = 0; round < kRounds; ++round) {
    rig.Run(plugin, ecu);
    rig.Quieten(ecu);
    double ready = 0;
    const double start = Now();
    rig.user().Operate([&] { rig.host().Begin(plugin, action, ecu); }, action.dialog,
                       [&](Dialog& dialog) {
                         ready = Now();
                         lists = LongestList(dialog) >= added;
                         action.cancel(dialog);
                       });
    if (ready != 0) rounds.push_back(ready - start);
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
      outcomes.push_back(Judge(name + " " + action.label, small.seconds, large.seconds));
    }
  }
  return outcomes;
}

}  // namespace orv::sim
