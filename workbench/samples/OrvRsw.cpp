#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr char kSwitch[] = "SWI_RACE_0";
constexpr char kAnalogInput[] = "ANA_RACE_0";
constexpr Word kLinkedInput = 0xFFFD;  // The input takes the value of another variable.
constexpr std::size_t kLinkedVariableWord = 8;
constexpr int kOnSpin = 1103;

void DescribeRaceSwitch(SimulatedEcu& ecu) {
  Variable& input = ecu.Add(kAnalogInput, "Race switch voltage");
  input.max = 5000;
  input.format = [](int value) { return std::to_string(value) + " mV"; };
  ecu.Add(kSwitch, "Race switch");
  const std::size_t record = DeclareInput(ecu, kSwitch, kLinkedInput);
  Variable& sensors = ecu[kSensorTable];
  sensors.SetWord(record + kLinkedVariableWord, ecu.Low(kAnalogInput));
  sensors.SetWord(record + kLinkedVariableWord + 1, ecu.High(kAnalogInput));
  ecu.AddDescriptor("DSC_RSW", {ecu.AddTable("CNF_RSW", "Race switch levels", MakeTable({3500, 1500})).id,
                                ecu.Id(kSensorTable), ecu.Id(kSwitch)});
}

const SampleRegistration kSample({
    .name = "OrvRsw",
    .module = "ORVRSW",
    .exports = {"RUNSETRSW", "CLSSETRSW", "SAVSETRSW", "VALSETRSW", "SENSETRSW", "DEBSETRSW", "RSTSETRSW",
                "FEMSETRSW", "ERRSETRSW", "TIMSETRSW", "CONSETRSW", "DECSETRSW"},
    .descriptor = "DSC_RSW",
    .report = 1009,
    .watches = {{"CNF_RSW", "VALSETRSW"}, {kSensorTable, "SENSETRSW"}},
    .actions = {{
        .label = "Race switch levels",
        .begin = "DEBSETRSW",
        .reset = "RSTSETRSW",
        .transmitted = "FEMSETRSW",
        .failed = "ERRSETRSW",
        .tag = "ESETRSW",
        .dialog = 1015,
        .confirm =
            [](Dialog& dialog) {
              dialog.Spin(kOnSpin, 3);
              dialog.Ok();
            },
    }},
    .describe = DescribeRaceSwitch,
    .spoil =
        [](SimulatedEcu& ecu) {
          ecu["CNF_RSW"].value = MakeTable({6000, 1500});
        },
});

}  // namespace
}  // namespace orv::sim
