// Bench [PLUG-IN...]
//
// Measures the plug-ins' speed on the host's user-interface thread, and whether they hold on to what they
// no longer use. Each line gives the figure, its limit and the verdict; the program fails when a limit is
// broken. The plug-ins are the real DLLs, loaded together into the simulated host. What the host itself
// spends serving them is left out, where it could be mistaken for theirs.

#include <cstdio>
#include <stdexcept>

#include "Cycles.h"
#include "HostTiming.h"
#include "Scaling.h"
#include "ValueTexts.h"
#include "simulator/Faults.h"

namespace orv::sim {
namespace {

constexpr int kCycles = 200;

std::vector<const Sample*> Chosen(const Names& names) {
  if (names.empty()) return AllSamples();
  std::vector<const Sample*> samples;
  for (const std::string& name : names) samples.push_back(&SampleNamed(name));
  return samples;
}

// Prints the section and its faults; gives whether every limit holds.
bool Report(const char* heading, const std::vector<Outcome>& outcomes) {
  std::printf("\n%s\n", heading);
  bool allHold = true;
  for (const Outcome& outcome : outcomes) {
    Print(outcome);
    allHold = allHold && outcome.passes;
  }
  for (const std::string& fault : TakeFaults()) Print({"noted", fault, ""});
  return allHold;
}

bool Bench(const std::vector<const Sample*>& samples) {
  host_timing::Start();
  Rig rig(samples);
  SimulatedEcu& ecu = rig.NewMachine();
  const double running = SecondsOf([&] {
    for (const Plugin& plugin : rig.plugins()) rig.Run(plugin, ecu);
  });
  const std::string count = std::to_string(samples.size()) + " plug-ins";
  bool allHold = Report("Loading", {{"load and handshake of " + count, Duration(rig.loadSeconds()), ""},
                                    {"RUN of " + count + " on the sample machine", Duration(running), ""},
                                    {"together", Duration(rig.loadSeconds() + running), ""}});
  allHold = Report("Value texts, without the host's services", MeasureValueTexts(rig, ecu)) && allHold;
  allHold = Report("From 1,000 to 10,000 variables", MeasureScaling(rig)) && allHold;
  allHold = Report("RUN, edit and CLS", MeasureCycles(rig, kCycles)) && allHold;
  return allHold;
}

}  // namespace
}  // namespace orv::sim

int main(int count, char** arguments) {
  using namespace orv::sim;
  try {
    const bool allHold = Bench(Chosen({arguments + 1, arguments + count}));
    std::printf("\n%s\n", allHold ? "Every limit holds." : "A limit is broken.");
    return allHold ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Bench: %s\n", error.what());
    return EXIT_FAILURE;
  }
}
