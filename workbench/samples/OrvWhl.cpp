#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr int kDrivingFront = 1034;
constexpr int kNonDrivingRear = 1041;

// Rear-wheel drive, with the front wheels measured as the non-driving ones.
constexpr int kRearDriveFrontMeasured = 0x41;

void DescribeDrivingWheels(SimulatedEcu& ecu) {
  for (const auto& [input, caption] : {std::pair("ROUE_RPMMES_AVG", "Front left wheel speed"),
                                       {"ROUE_RPMMES_AVD", "Front right wheel speed"},
                                       {"ROUE_RPMMES_ARG", "Rear left wheel speed"},
                                       {"ROUE_RPMMES_ARD", "Rear right wheel speed"},
                                       {"GEAR_POS_0", "Gear position"},
                                       {"PSH_SWITCH_0", "Gear shift switch"}}) {
    ecu.AddListed(input, caption, kClassSel);
    DeclareInput(ecu, input);
  }
  ecu.AddListed("VEHICLE_VITMES_0", "Vehicle speed", kClassSel);
  DeclareInput(ecu, "VEHICLE_VITMES_0", kUnmeasuredInput);
  ecu.pages["RPAG_VITROUACT"];
  ecu.AddDescriptor("DSC_WHL",
                    {ecu.Add("MOD_WHL", "Wheel speeds mode").id, ecu.Id(kSensorTable),
                     ecu.Add("CNF_WHL", "Driving wheels configuration", kRearDriveFrontMeasured).id,
                     ecu.Add("VIT_WHLDRV_0", "Driving wheels speed").id,
                     ecu.Add("VIT_WHLDRV_1", "Driving wheels acceleration").id,
                     ecu.Add("VIT_WHLNDR_0", "Non-driving wheels speed").id,
                     ecu.Add("VIT_WHLNDR_1", "Non-driving wheels acceleration").id,
                     ecu.AddMap("MAP_WHLGEAR", "Wheel speed by gear").id,
                     ecu.AddMap("MAP_WHLCALC", "Calculated wheel speed").id});
}

const SampleRegistration kSample({
    .name = "OrvWhl",
    .module = "ORVWHL",
    .exports = {"RUNSETWHL", "CLSSETWHL", "SAVSETWHL", "VALSETWHL", "SENSETWHL", "DEBSETWHL", "RSTSETWHL",
                "FEMSETWHL", "ERRSETWHL", "CONSETWHL", "DECSETWHL", "TIMSETWHL"},
    .descriptor = "DSC_WHL",
    .report = 1010,
    .watches = {{"CNF_WHL", "VALSETWHL"}, {kSensorTable, "SENSETWHL"}},
    .actions = {{
        .label = "Driving wheels",
        .begin = "DEBSETWHL",
        .reset = "RSTSETWHL",
        .transmitted = "FEMSETWHL",
        .failed = "ERRSETWHL",
        .tag = "WCNF_WHL",
        .dialog = 1021,
        .confirm =
            [](Dialog& dialog) {
              dialog.Click(kDrivingFront);
              dialog.Click(kNonDrivingRear);
              dialog.Ok();
            },
    }},
    .describe = DescribeDrivingWheels,
    .spoil = [](SimulatedEcu& ecu) { ecu["CNF_WHL"].value = 0x3; },
});

}  // namespace
}  // namespace orv::sim
