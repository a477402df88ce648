#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr int kVerticalCombo = 1021;
constexpr int kBothWheelSpeeds = 0x8003;

SampleAction MapEdit(const std::string& label, const std::string& map) {
  return {.label = label,
          .begin = "DEBSETCTC",
          .reset = "RSTSETCTC",
          .transmitted = "FEMSETCTC",
          .failed = "ERRSETCTC",
          .tag = "E" + map,
          .dialog = 1011,
          .confirm = [](Dialog& dialog) {
            dialog.Choose(kVerticalCombo, "Water temperature");
            dialog.Ok();
          }};
}

void DescribeTraction(SimulatedEcu& ecu) {
  for (const auto& [input, caption] :
       {std::pair("TRC_CTRL_0", "Traction control switch"), std::pair("GEAR_POS_0", "Gear position")}) {
    ecu.AddListed(input, caption, kClassSel);
    DeclareInput(ecu, input);
  }
  ecu.Add("PSH_SWITCH_0", "Push switch");
  ecu.Add("WHEEL_SPEEDS_0", "Wheel speed measurements", kBothWheelSpeeds);
  ecu.Add("TRC_SLIP_0", "Wheel slip");
  ecu.functions["RFNC_TRACTION"] = std::nullopt;
  ecu.pages["RPAG_TRACTION"] = std::nullopt;

  const IdPair speed = IdPair::Of(ecu.Id(kEngineSpeed));
  const IdPair throttle = IdPair::Of(ecu.Id(kThrottle));
  const EcuTable config =
      MakeTable({6, 7, 9, 11, 13, 15, 17, speed.low, speed.high, throttle.low, throttle.high, speed.low,
                 speed.high, 0, 0xFFFF, speed.low, speed.high, 0, 0xFFFF});
  ecu.AddDescriptor(
      "DSC_CTC",
      {ecu.Add("RUL_CTC", "Traction control rules",
               "CN0=1 FNC=RFNC_TRACTION SUP=RPAG_TRACTION DAT=TRC_SLIP_0")
           .id,
       ecu.Id(kSensorTable), ecu.Id("WHEEL_SPEEDS_0"),
       ecu.AddTable("CNF_CTC", "Traction control configuration", config).id,
       ecu.AddMap("MAP_CTCGEAR", "Slip by gear").id, ecu.AddMap("MAP_CTCSLIP", "Slip target").id,
       ecu.AddMap("MAP_CTCRCO", "Traction PID maximum RCO").id,
       ecu.Add("CTC_GAIN_P", "Traction PID gain P").id, ecu.Add("CTC_GAIN_I", "Traction PID gain I").id,
       ecu.Add("CTC_GAIN_D", "Traction PID gain D").id,
       ecu.AddMap("MAP_CTCRESET", "Traction PID integral reset").id});
}

const SampleRegistration kSample({
    .name = "OrvCtc",
    .module = "ORVCTC",
    .exports = {"RUNSETCTC", "CLSSETCTC", "SAVSETCTC", "VALSETCTC", "SENSETCTC", "WHLSETCTC", "DEBSETCTC",
                "RSTSETCTC", "FEMSETCTC", "ERRSETCTC", "CONSETCTC", "TIMSETCTC", "DECSETCTC"},
    .descriptor = "DSC_CTC",
    .report = 1010,
    .watches = {{"CNF_CTC", "VALSETCTC"}, {kSensorTable, "SENSETCTC"}, {"WHEEL_SPEEDS_0", "WHLSETCTC"}},
    .actions = {MapEdit("Slip target map scale inputs", "MAP_CTCSLIP"),
                MapEdit("Integral reset map scale inputs", "MAP_CTCRESET"),
                MapEdit("Maximum RCO map scale inputs", "MAP_CTCRCO")},
    .describe = DescribeTraction,
    .spoil = [](SimulatedEcu& ecu) { ecu["CNF_CTC"].SetWord(7, 18); },
});

}  // namespace
}  // namespace orv::sim
