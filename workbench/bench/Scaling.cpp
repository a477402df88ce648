#include "Scaling.h"

#include <commctrl.h>

#include <cstdio>

#include "Floor.h"
#include "HostTiming.h"

namespace orv::sim {
namespace {

constexpr std::size_t kSmall = 1000;
constexpr std::size_t kLarge = 10000;
constexpr double kMostTimesAsMuch = 15;
constexpr double kMostTimesTheFloor = 2;
constexpr int kRounds = 7;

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
Spent Run(Rig& rig, const Plugin& plugin, SimulatedEcu& ecu) {
  const Spent spent = Spend([&] { rig.Run(plugin, ecu); });
  rig.Close(plugin, ecu);
  rig.Quieten(ecu);
  return spent;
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
  double floor = 0;              // The same lists and host calls by the cheapest means.
  double windows = 0;            // What Windows spent building the dialog from its template and showing it.
  double own = 0;                // The plug-in's share, without the host's services, their timing nor that.
};

// From the begin export to the dialog being ready for the user; the user then leaves without a change.
Opening Open(Rig& rig, const Plugin& plugin, const SampleAction& action, SimulatedEcu& ecu,
             double timing = 0) {
  const Names names = ecu.AllNames();
  const auto added =
      std::ranges::count_if(names, [](const std::string& name) { return name.starts_with(kAddedPrefix); });
  rig.Run(plugin, ecu);
  rig.Quieten(ecu);
  Opening opening;
  const double start = Now();
  const host_timing::Totals before = host_timing::Now();
  const double windowsBefore = rig.user().windowsSeconds();
  DialogShape shape;
  rig.user().Operate([&] { rig.host().Begin(plugin, action, ecu); }, action.dialog,
                     [&](Dialog& dialog) {
                       const host_timing::Totals after = host_timing::Now();
                       opening.spent = {Now() - start, after.seconds - before.seconds};
                       opening.windows = rig.user().windowsSeconds() - windowsBefore;
                       opening.listsTheMachine = LongestList(dialog) >= added;
                       shape = ShapeOf(dialog.hwnd());
                       shape.hostCalls = after.calls - before.calls;
                       opening.own = opening.spent.seconds - opening.spent.host - opening.windows -
                                     static_cast<double>(shape.hostCalls) * timing;
                       action.cancel(dialog);
                     });
  rig.Quieten(ecu);
  rig.Close(plugin, ecu);
  rig.Quieten(ecu);
  opening.floor = FloorSeconds(shape);
  return opening;
}

// The plug-in's own work on opening the dialog, beside the least that its lists and host calls cost. What
// Windows spends on building the dialog from its template, before the plug-in's procedure sees it, and on
// showing it is no more the plug-in's work than the host's services are, and is left out as they are.
Outcome JudgeOnFloor(const std::string& what, const std::vector<Opening>& small,
                     const std::vector<Opening>& large) {
  const auto median = [](const std::vector<Opening>& rounds, double Opening::*figure) {
    std::vector<double> figures;
    for (const Opening& round : rounds) figures.push_back(round.*figure);
    return orv::sim::Median(figures);
  };
  const double smallOwn = median(small, &Opening::own), smallFloor = median(small, &Opening::floor);
  const double largeOwn = median(large, &Opening::own), largeFloor = median(large, &Opening::floor);
  const double times = largeOwn / largeFloor;
  char figure[192];
  std::snprintf(figure, sizeof figure, "%.1f x (%s of %s, besides Windows' %s; on 1,000 %s of %s, %.1f x)",
                times, Duration(largeOwn).c_str(), Duration(largeFloor).c_str(),
                Duration(median(large, &Opening::windows)).c_str(), Duration(smallOwn).c_str(),
                Duration(smallFloor).c_str(), smallOwn / smallFloor);
  char limit[16];
  std::snprintf(limit, sizeof limit, "%.0f x", kMostTimesTheFloor);
  return {what + ", beside the floor", figure, limit, times <= kMostTimesTheFloor};
}

// Round by round on either machine in turn, so that a busy system slows both alike.
Outcome Compare(const std::string& what, const Machines& machines,
                const std::function<Spent(SimulatedEcu&)>& once) {
  std::vector<Spent> small, large;
  for (int round = 0; round < kRounds; ++round) {
    small.push_back(once(machines.small));
    large.push_back(once(machines.large));
  }
  return Judge(what, Median(small), Median(large));
}

}  // namespace

std::vector<Outcome> MeasureScaling(Rig& rig) {
  const double timing = host_timing::CostOfTiming();
  std::vector<Outcome> outcomes{{"left out: timing a call of the host", Duration(timing), ""}};
  const Machines shared{rig.NewMachine(kSmall), rig.NewMachine(kLarge)};
  for (const Plugin& plugin : rig.plugins()) {
    const std::string& name = plugin.sample().name;
    if (!plugin.sample().ExportsFor("RUN").empty()) {
      outcomes.push_back(
          Compare(name + " RUN", shared, [&](SimulatedEcu& ecu) { return Run(rig, plugin, ecu); }));
    }
    for (const SampleAction& action : plugin.sample().actions) {
      if (action.dialog == 0 || action.file) continue;
      const Machines machines = action.prepare ? Machines{rig.NewMachine(kSmall, action.prepare),
                                                          rig.NewMachine(kLarge, action.prepare)}
                                               : shared;
      if (!Open(rig, plugin, action, machines.small).listsTheMachine) continue;
      std::vector<Opening> small, large;
      outcomes.push_back(Compare(name + " " + action.label, machines, [&](SimulatedEcu& ecu) {
        auto& rounds = &ecu == &machines.small ? small : large;
        rounds.push_back(Open(rig, plugin, action, ecu, timing));
        return rounds.back().spent;
      }));
      outcomes.push_back(JudgeOnFloor(name + " " + action.label, small, large));
    }
  }
  return outcomes;
}

}  // namespace orv::sim
