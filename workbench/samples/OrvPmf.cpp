#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr int kHorizontalCombo = 1067;
constexpr Word kFuelPumpCommand = 0x2006;

void DescribeFuelPressure(SimulatedEcu& ecu) {
  ecu.Add("PRS_HFUEL_0", "High fuel pressure");
  ecu.Add("PRS_LFUEL_0", "Low fuel pressure");
  ecu.Add("DIF_PRSHFUEL_0", "High fuel pressure error");
  ecu.Add("DIF_PRSLFUEL_0", "Low fuel pressure error");
  DeclareInput(ecu, "PRS_HFUEL_0");
  DeclareCommand(ecu, kFuelPumpCommand);
  ecu.AddDescriptor(
      "DSC_PMF",
      {ecu.Id(kSensorTable), ecu.Id(kCommandTable),
       ecu.AddTable("CNF_PMF", "Fuel pressure configuration", MakeTable({2, 3, 5, 0, 0xFFFF, 0, 0xFFFF})).id,
       ecu.AddMap("MAP_PMFDIF", "Fuel pressure PID differential").id,
       ecu.AddMap("MAP_PMFINT", "Fuel pressure PID integral").id,
       ecu.AddMap("MAP_PMFDEAD", "Injector dead time").id,
       ecu.AddMap("MAP_PMFFLOW", "Injector flow correction").id,
       ecu.AddMap("MAP_PMFPUMP", "Fuel pump base command").id});
}

SampleAction InputEdit(const std::string& label, const std::string& map) {
  return {.label = label,
          .begin = "DEBSETPMF",
          .reset = "RSTSETPMF",
          .transmitted = "FEMSETPMF",
          .failed = "ERRSETPMF",
          .tag = "E" + map,
          .object = map,
          .dialog = 1010,
          .confirm = [](Dialog& dialog) {
            dialog.Choose(kHorizontalCombo, "Engine speed");
            dialog.Ok();
          }};
}

const SampleRegistration kSample({
    .name = "OrvPmf",
    .module = "ORVPMF",
    .exports = {"RUNSETPMF", "CLSSETPMF", "SAVSETPMF", "VALSETPMF", "SENSETPMF", "CMDSETPMF", "MAPSETPMF",
                "IMASETPMF", "EMASETPMF", "DEBSETPMF", "RSTSETPMF", "FEMSETPMF", "ERRSETPMF", "TIMSETPMF",
                "CONSETPMF", "DECSETPMF"},
    .descriptor = "DSC_PMF",
    .report = 1009,
    .watches = {{"CNF_PMF", "VALSETPMF"},
                {kSensorTable, "SENSETPMF"},
                {kCommandTable, "CMDSETPMF"},
                {"MAP_PMFDIF", "MAPSETPMF"},
                {"MAP_PMFINT", "MAPSETPMF"}},
    .actions = {InputEdit("Differential map scale input", "MAP_PMFDIF"),
                InputEdit("Integral map scale input", "MAP_PMFINT")},
    .describe = DescribeFuelPressure,
    .spoil =
        [](SimulatedEcu& ecu) {
          ecu["CNF_PMF"].value = MakeTable({2, 3, 5, 5, 0, 5, 0});
        },
});

}  // namespace
}  // namespace orv::sim
