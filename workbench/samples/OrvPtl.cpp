#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr int kVerticalCombo = 1021;
constexpr int kNonDrivingWheelsRadio = 1027;
constexpr int kDrivingWheelsRadio = 1028;
constexpr Word kDrivingWheels = 1;
constexpr int kBothWheelSpeeds = 0x8003;

SampleAction MapEdit(const std::string& label, const std::string& map) {
  return {.label = label,
          .begin = "DEBSETPTL",
          .reset = "RSTSETPTL",
          .transmitted = "FEMSETPTL",
          .failed = "ERRSETPTL",
          .tag = "E" + map,
          .dialog = 1011,
          .confirm = [](Dialog& dialog) {
            dialog.Choose(kVerticalCombo, "Water temperature");
            dialog.Ok();
          }};
}

void DescribeSpeedControl(SimulatedEcu& ecu) {
  ecu.AddListed("PIT_LANE_0", "Pit-lane switch", kClassSel);
  DeclareInput(ecu, "PIT_LANE_0");
  ecu.Add("WHEEL_SPEEDS_0", "Wheel speed measurements", kBothWheelSpeeds);
  ecu.Add("PTL_LIMIT_0", "Pit-lane speed limit", 60);
  ecu.functions["RFNC_PITLANE"] = std::nullopt;
  ecu.pages["RPAG_PITLANE"] = std::nullopt;
  ecu.pages["REXE_PITLANE"] = std::nullopt;

  const IdPair speed = IdPair::Of(ecu.Id(kEngineSpeed));
  const IdPair pressure = IdPair::Of(ecu.Id(kManifoldPressure));
  const EcuTable config = MakeTable({6,
                                     7,
                                     9,
                                     11,
                                     13,
                                     15,
                                     17,
                                     speed.low,
                                     speed.high,
                                     pressure.low,
                                     pressure.high,
                                     speed.low,
                                     speed.high,
                                     0,
                                     0xFFFF,
                                     speed.low,
                                     speed.high,
                                     0,
                                     0xFFFF,
                                     kDrivingWheels});
  ecu.AddDescriptor(
      "DSC_PTL", {ecu.Add("RUL_PTL", "Vehicle speed control rules",
                          "CN0=1 FNC=RFNC_PITLANE SUP=RPAG_PITLANE DAT=PTL_LIMIT_0")
                      .id,
                  ecu.Id(kSensorTable), ecu.Id("WHEEL_SPEEDS_0"),
                  ecu.AddTable("CNF_PTL", "Vehicle speed control configuration", config).id,
                  ecu.AddMap("MAP_PTLTARGET", "Vehicle speed limit target").id,
                  ecu.AddMap("MAP_PTLRCO", "Vehicle speed PID maximum RCO").id,
                  ecu.Add("PTL_GAIN_P", "Speed PID gain P").id, ecu.Add("PTL_GAIN_I", "Speed PID gain I").id,
                  ecu.Add("PTL_GAIN_D", "Speed PID gain D").id,
                  ecu.AddMap("MAP_PTLRESET", "Vehicle speed PID integral reset").id});
}

const SampleRegistration kSample({
    .name = "OrvPtl",
    .module = "ORVPTL",
    .exports = {"RUNSETPTL", "CLSSETPTL", "SAVSETPTL", "VALSETPTL", "SENSETPTL", "WHLSETPTL", "DEBSETPTL",
                "SPDSETPTL", "RSTSETPTL", "FEMSETPTL", "ERRSETPTL", "CONSETPTL", "TIMSETPTL", "DECSETPTL"},
    .descriptor = "DSC_PTL",
    .report = 1010,
    .watches = {{"CNF_PTL", "VALSETPTL"}, {kSensorTable, "SENSETPTL"}, {"WHEEL_SPEEDS_0", "WHLSETPTL"}},
    .actions = {MapEdit("Speed limit target map scale inputs", "MAP_PTLTARGET"),
                MapEdit("Integral reset map scale inputs", "MAP_PTLRESET"),
                MapEdit("Maximum RCO map scale inputs", "MAP_PTLRCO"),
                {.label = "Vehicle speed source",
                 .begin = "SPDSETPTL",
                 .reset = "RSTSETPTL",
                 .transmitted = "FEMSETPTL",
                 .failed = "ERRSETPTL",
                 .tag = "ESPD_PTL",
                 .dialog = 1012,
                 .confirm =
                     [](Dialog& dialog) {
                       const bool driving = dialog.IsChecked(kDrivingWheelsRadio);
                       dialog.Click(driving ? kNonDrivingWheelsRadio : kDrivingWheelsRadio);
                       dialog.Ok();
                     }}},
    .describe = DescribeSpeedControl,
    .spoil = [](SimulatedEcu& ecu) { ecu["CNF_PTL"].SetWord(20, 3); },
});

}  // namespace
}  // namespace orv::sim
