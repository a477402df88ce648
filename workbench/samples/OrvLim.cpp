#include "simulator/MapInputs.h"
#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr int kVerticalCombo = 1071;
constexpr int kHorizontalCombo = 1067;
constexpr int kRaceLimitEdit = 1034;
constexpr int kAllModes = 7;

void DescribeLimiter(SimulatedEcu& ecu) {
  // The directory, the mode, the seven settings, then the inputs: the cutoff map's horizontal one, and both
  // of each other map.
  const EcuTable config =
      TableOfIds(ecu, {7, 16, 18, 20, 22, 24, 26, 28, 3, 9000, 4000, 300, 200, 2500, 1000, 500},
                 {kEngineSpeed, kThrottle, kEngineSpeed, "", "", "", ""});
  ecu.AddDescriptor("DSC_LIM", {ecu.AddTable("CNF_LIM", "RPM limiter configuration", config).id,
                                ecu.AddMap("MAP_LIMCUT", "Cylinders cutoff").id,
                                ecu.AddMap("MAP_LIMPRM", "Limiter permission").id,
                                ecu.AddMap("MAP_LIMMOD", "Limiter modification").id,
                                ecu.AddMap("MAP_LIMSLD", "Limiter sliding speed").id,
                                ecu.Add("STA_LIM_0", "Actual RPM limiter state").id, kAllModes});
}

SampleAction MapEdit(const std::string& label, const std::string& map, int combo) {
  return {.label = label,
          .begin = "DEBMAPLIM",
          .reset = "RSTSETLIM",
          .transmitted = "FEMSETLIM",
          .failed = "ERRSETLIM",
          .tag = "E" + map,
          .object = map,
          .dialog = 1010,
          .confirm = [combo](Dialog& dialog) {
            dialog.Choose(combo, "Water temperature");
            dialog.Ok();
          }};
}

const SampleRegistration kSample({
    .name = "OrvLim",
    .module = "ORVLIM",
    .exports = {"RUNSETLIM", "CLSSETLIM", "SAVSETLIM", "VALSETLIM", "DEBSETLIM", "DEBMAPLIM", "RSTSETLIM",
                "FEMSETLIM", "ERRSETLIM", "TIMSETLIM", "CONSETLIM", "DECSETLIM"},
    .descriptor = "DSC_LIM",
    .report = 1009,
    .watches = {{"CNF_LIM", "VALSETLIM"}},
    .actions = {{.label = "Limiter configuration",
                 .begin = "DEBSETLIM",
                 .reset = "RSTSETLIM",
                 .transmitted = "FEMSETLIM",
                 .failed = "ERRSETLIM",
                 .tag = "ESETLIM",
                 .dialog = 1006,
                 .confirm =
                     [](Dialog& dialog) {
                       dialog.Type(kRaceLimitEdit, "9500");
                       dialog.Ok();
                     }},
                MapEdit("Cylinders cutoff scale input", "MAP_LIMCUT", kHorizontalCombo),
                MapEdit("Permission map scale inputs", "MAP_LIMPRM", kVerticalCombo)},
    .describe = DescribeLimiter,
    .spoil = [](SimulatedEcu& ecu) { ecu["CNF_LIM"].SetWord(9, 7); },
});

}  // namespace
}  // namespace orv::sim
