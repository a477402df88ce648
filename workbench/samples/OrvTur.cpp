#include "simulator/MapInputs.h"
#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr int kVerticalCombo = 1022;

// A pack's table: the directory, then the inputs of the mode, reset, rpm, pressure and RCO limit maps.
EcuTable PackTable(SimulatedEcu& ecu, const Names& inputs) {
  return TableOfIds(ecu, {10, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29}, inputs);
}

// The descriptor's part of one pack: its pressure, rpm, reset, mode and RCO limit maps, then its table.
std::vector<int> DescribePack(SimulatedEcu& ecu, int pack, const Names& inputs) {
  const std::string suffix = "_" + std::to_string(pack);
  const std::string number = std::to_string(pack + 1);
  return {ecu.AddMap("MAP_TURPRS" + suffix, "Turbo " + number + " pressure target").id,
          ecu.AddMap("MAP_TURRPM" + suffix, "Turbo " + number + " rpm target").id,
          ecu.AddMap("MAP_TURRST" + suffix, "Turbo " + number + " integration reset").id,
          ecu.AddMap("MAP_TURMOD" + suffix, "Turbo " + number + " management mode").id,
          ecu.AddMap("MAP_TURRCO" + suffix, "Turbo " + number + " RCO limit").id,
          ecu.AddTable("CNF_TURPACK" + suffix, "Turbo pack " + number, PackTable(ecu, inputs)).id};
}

void DescribeTurbo(SimulatedEcu& ecu) {
  std::vector<int> descriptor = DescribePack(ecu, 0,
                                             {kEngineSpeed, kThrottle, "", "", kEngineSpeed, kThrottle,
                                              kEngineSpeed, kManifoldPressure, "", kEngineSpeed});
  const std::vector<int> second = DescribePack(ecu, 1, Names(10));
  descriptor.insert(descriptor.end(), second.begin(), second.end());
  ecu.AddDescriptor("DSC_TUR", descriptor);
}

const SampleRegistration kSample({
    .name = "OrvTur",
    .module = "ORVTUR",
    .exports = {"RUNSETTUR", "CLSSETTUR", "SAVSETTUR", "VALSETTUR", "DEBECHTUR", "RSTECHTUR", "FEMSETTUR",
                "ERRSETTUR", "TIMSETTUR", "CONSETTUR", "DECSETTUR"},
    .descriptor = "DSC_TUR",
    .report = 1010,
    .watches = {{"CNF_TURPACK_0", "VALSETTUR"}, {"CNF_TURPACK_1", "VALSETTUR"}},
    .actions = {{
        .label = "Pressure target scale inputs",
        .begin = "DEBECHTUR",
        .reset = "RSTECHTUR",
        .transmitted = "FEMSETTUR",
        .failed = "ERRSETTUR",
        .tag = "EMAP_TURPRS_0",
        .dialog = 1012,
        .confirm =
            [](Dialog& dialog) {
              dialog.Choose(kVerticalCombo, "Water temperature");
              dialog.Ok();
            },
    }},
    .describe = DescribeTurbo,
    .spoil = [](SimulatedEcu& ecu) { ecu["CNF_TURPACK_1"].SetWord(11, 28); },
});

}  // namespace
}  // namespace orv::sim
