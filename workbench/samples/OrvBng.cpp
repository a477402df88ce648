#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr int kVerticalCombo = 1022;

void DescribeBangBang(SimulatedEcu& ecu) {
  const EcuTable inputs = MakeTable({2, 3, 5, ecu.Low(kManifoldPressure), ecu.High(kManifoldPressure),
                                     ecu.Low(kEngineSpeed), ecu.High(kEngineSpeed)});
  ecu.AddDescriptor("DSC_BNG",
                    {ecu.AddTable("CNF_BNG", "Bang-bang configuration", inputs).id, ecu.Id(kSensorTable),
                     ecu.Id(kCommandTable), ecu.AddMap("MAP_BNGSTATE", "Bang-bang state").id,
                     ecu.Add("MAX_BNG", "Bang-bang duration", 10).id});
}

const SampleRegistration kSample({
    .name = "OrvBng",
    .module = "ORVBNG",
    .exports = {"RUNSETBNG", "CLSSETBNG", "SAVSETBNG", "VALSETBNG", "SENSETBNG", "CMDSETBNG", "MAXSETBNG",
                "DEBECHBNG", "RSTECHBNG", "FEMSETBNG", "ERRSETBNG", "TIMSETBNG", "CONSETBNG", "DECSETBNG"},
    .descriptor = "DSC_BNG",
    .report = 1010,
    .watches = {{"CNF_BNG", "VALSETBNG"},
                {kSensorTable, "SENSETBNG"},
                {kCommandTable, "CMDSETBNG"},
                {"MAX_BNG", "MAXSETBNG"}},
    .actions = {{
        .label = "State map scale inputs",
        .begin = "DEBECHBNG",
        .reset = "RSTECHBNG",
        .transmitted = "FEMSETBNG",
        .failed = "ERRSETBNG",
        .tag = "EMAP_BNGSTATE",
        .dialog = 1012,
        .confirm =
            [](Dialog& dialog) {
              dialog.Choose(kVerticalCombo, "Water temperature");
              dialog.Ok();
            },
    }},
    .describe = DescribeBangBang,
    .spoil =
        [](SimulatedEcu& ecu) {
          ecu["CNF_BNG"].value = MakeTable({2, 3, 5, 0, 0xFFFF, 0, 0xFFFF});
        },
});

}  // namespace
}  // namespace orv::sim
