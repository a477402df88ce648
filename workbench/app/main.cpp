// Workbench [--tour] [--french] [--screenshots FOLDER] [PLUG-IN...]

#include <cstdio>
#include <stdexcept>

#include "app/Screenshot.h"
#include "app/WorkbenchWindow.h"
#include "simulator/Crashes.h"
#include "simulator/Faults.h"
#include "simulator/Tour.h"

namespace orv::sim {
namespace {

struct Options {
  bool tour = false;
  int language = kEnglish;
  std::string screenshots;
  std::vector<const Sample*> samples;
};

Options ParseOptions(const Names& arguments) {
  Options options;
  for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
    if (*argument == "--tour") {
      options.tour = true;
    } else if (*argument == "--french") {
      options.language = kFrench;
    } else if (*argument == "--screenshots") {
      if (++argument == arguments.end()) throw std::invalid_argument("--screenshots needs a folder");
      options.screenshots = *argument;
      options.tour = true;
    } else {
      options.samples.push_back(&SampleNamed(*argument));
    }
  }
  if (options.samples.empty()) options.samples = AllSamples();
  return options;
}

const Sample* touring = nullptr;

bool TourAll(const Options& options) {
  bool allWell = true;
  for (const Sample* sample : options.samples) {
    touring = sample;
    int windows = 0;
    const Names faults = TourPlugin(
        *sample, options.samples, options.language, [&](const Dialog& window, const std::string& name) {
          ++windows;
          if (options.screenshots.empty()) return;
          const std::string path =
              options.screenshots + '/' + name + (options.language == kFrench ? "-fr.png" : ".png");
          if (!SaveScreenshot(window.hwnd(), Widen(path))) NoteFault("cannot save " + path);
        });
    std::printf("%-8s %2zu actions, %2d windows: %s\n", sample->name.c_str(), sample->actions.size(), windows,
                faults.empty() ? "ok" : "FAILED");
    for (const std::string& fault : faults) std::printf("    %s\n", fault.c_str());
    std::fflush(stdout);
    allWell = allWell && faults.empty();
  }
  return allWell;
}

}  // namespace
}  // namespace orv::sim

int main(int count, char** arguments) {
  using namespace orv::sim;
  EndProcessOnCrash([] { return touring ? touring->name.c_str() : "the workbench"; });
  try {
    const Options options = ParseOptions({arguments + 1, arguments + count});
    if (options.tour) return TourAll(options) ? EXIT_SUCCESS : EXIT_FAILURE;
    WorkbenchWindow(options.samples, options.language).DoModal();
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Workbench: %s\n", error.what());
    return EXIT_FAILURE;
  }
}
