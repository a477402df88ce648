// Bench [PLUG-IN...]
//
// Measures on the shipped build what the plug-ins cost the host's user-interface thread, and whether they
// hold on to what they no longer use. They are the real DLLs, loaded together into the simulated host as
// the tests load them. Each line gives the figure, its limit and the verdict; the program fails when a
// limit is broken.
//
// - A value text is set against snprintf into a block of the host's heap. The host's services that it
//   calls are timed at the host's entry and taken out, and so is the simulator's watch over each block.
// - RUN, and each dialog with a list that offers every variable, are timed on machines of 1,000 and of
//   10,000 variables: a dialog from its begin export to its being ready for the user. Such a dialog's own
//   work, without the host's services and their timing, and without what Windows spends building it from
//   its template and showing it, is also set against its floor: the same entries filled into bare combo
//   boxes of its lists' style and sizes, with storage reserved and redrawing off, and as many host calls to
//   an entry that only answers with a block of the host's heap.
// - RUN, an edit confirmed in its dialog and CLS, over and over, may leave no more heap blocks, windows or
//   GDI objects behind than there were after the first few cycles.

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
