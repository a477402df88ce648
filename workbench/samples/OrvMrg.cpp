#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr int kVerticalCombo = 1022;

void DescribeRevAveraging(SimulatedEcu& ecu) {
  const EcuTable input = MakeTable({1, 2, ecu.Low(kEngineSpeed), ecu.High(kEngineSpeed)});
  ecu.AddDescriptor("DSC_MRG", {ecu.AddTable("CNF_MRG", "Rev averaging configuration", input).id,
                                ecu.AddMap("MAP_MRG", "Rev averaging").id});
}

const SampleRegistration kSample({
    .name = "OrvMrg",
    .module = "ORVMRG",
    .exports = {"RUNSETMRG", "CLSSETMRG", "SAVSETMRG", "VALSETMRG", "DEBSETMRG", "RSTSETMRG", "FEMSETMRG",
                "ERRSETMRG", "TIMSETMRG", "CONSETMRG", "DECSETMRG"},
    .descriptor = "DSC_MRG",
    .report = 1010,
    .watches = {{"CNF_MRG", "VALSETMRG"}},
    .actions = {{
        .label = "Map scale input",
        .begin = "DEBSETMRG",
        .reset = "RSTSETMRG",
        .transmitted = "FEMSETMRG",
        .failed = "ERRSETMRG",
        .tag = "EMAP_MRG",
        .dialog = 1012,
        .confirm =
            [](Dialog& dialog) {
              dialog.Choose(kVerticalCombo, "Throttle position");
              dialog.Ok();
            },
    }},
    .describe = DescribeRevAveraging,
    .spoil =
        [](SimulatedEcu& ecu) {
          ecu["CNF_MRG"].value = MakeTable({1, 2, 0x7777, 0x7777});
        },
});

}  // namespace
}  // namespace orv::sim
