#include "Cycles.h"

#include "Resources.h"
#include "simulator/Faults.h"

namespace orv::sim {
namespace {

// First uses fill caches that stay: the system's, and the run-time's.
constexpr int kWarmingCycles = 10;

// The action that edits, by preference one whose dialog confirms a change.
const SampleAction* EditOf(const Sample& sample) {
  const SampleAction* chosen = nullptr;
  for (const SampleAction& action : sample.actions) {
    if (action.file) continue;  // Each choice of a file leaves one behind until the user is gone.
    if (!chosen || (action.dialog != 0 && chosen->dialog == 0)) chosen = &action;
  }
  return chosen;
}

void Cycle(Rig& rig, const Plugin& plugin, const SampleAction* edit, SimulatedEcu& ecu) {
  rig.Run(plugin, ecu);
  if (edit) {
    const auto begin = [&] { rig.host().Begin(plugin, *edit, ecu); };
    edit->dialog == 0 ? begin() : rig.user().Operate(begin, edit->dialog, edit->confirm);
  }
  rig.Quieten(ecu);
  rig.Close(plugin, ecu);
  rig.Quieten(ecu);
}

std::string Growth(std::size_t before, std::size_t after) {
  return std::to_string(before) + " -> " + std::to_string(after);
}

}  // namespace

std::vector<Outcome> MeasureCycles(Rig& rig, int cycles) {
  std::vector<Outcome> outcomes;
  for (const Plugin& plugin : rig.plugins()) {
    const SampleAction* edit = EditOf(plugin.sample());
    SimulatedEcu& ecu = rig.NewMachine(0, edit ? edit->prepare : nullptr);
    for (int cycle = 0; cycle < kWarmingCycles; ++cycle) Cycle(rig, plugin, edit, ecu);
    Names noted = TakeFaults();
    const Resources before = CountResources();
    for (int cycle = 0; cycle < cycles; ++cycle) Cycle(rig, plugin, edit, ecu);
    const Resources after = CountResources();

    const std::string what = plugin.sample().name + " after " + std::to_string(cycles) + " cycles: ";
    const auto judge = [&](const char* counted, std::size_t Resources::*field) {
      outcomes.push_back(
          {what + counted, Growth(before.*field, after.*field), "no growth", after.*field <= before.*field});
    };
    judge("host blocks", &Resources::hostBlocks);
    judge("heap blocks", &Resources::processBlocks);
    judge("windows", &Resources::windows);
    judge("GDI objects", &Resources::gdiObjects);
    // Kept from the count: the list of faults would grow with them.
    for (const std::string& fault : TakeFaults()) noted.push_back(fault);
    for (const std::string& fault : noted) outcomes.push_back({plugin.sample().name + " noted", fault, ""});
  }
  return outcomes;
}

}  // namespace orv::sim
