#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr int kFlowUp100 = 1095;
constexpr int kResetVariable = 1072;

void DescribeFuelConsumption(SimulatedEcu& ecu) {
  Variable& pedal = ecu.AddListed("SWITCH_FUELRST_0", "Consumption reset switch", kClassSel | kClassAan);
  pedal.max = 1;
  pedal.format = [](int value) { return std::string(value == 0 ? "Off" : "On"); };
  Variable& level = ecu.AddListed("LEVEL_DASHRST_0", "Dashboard reset level", kClassSel);
  level.max = 250;
  const EcuTable config =
      MakeTable({1, 2, ecu.Low("SWITCH_FUELRST_0"), ecu.High("SWITCH_FUELRST_0"), 1, 1, 420});
  ecu.AddDescriptor("DSC_FFL", {ecu.AddTable("CNF_FFL", "Fuel consumption configuration", config).id,
                                ecu.Add("RAZ_FFL", "Fuel consumption reset").id});
}

SampleAction Edit(const std::string& label, const std::string& tag, int dialog, int actionRight) {
  return {.label = label,
          .begin = "DEBSETFFL",
          .reset = "RSTSETFFL",
          .transmitted = "FEMSETFFL",
          .failed = "ERRSETFFL",
          .tag = tag,
          .dialog = dialog,
          .prepare = [actionRight](SimulatedEcu& ecu) { ecu.actionRight = actionRight; }};
}

SampleAction Setting() {
  SampleAction setting = Edit("Fuel consumption setting", "ECNF_FFL", 1010, 1);
  setting.confirm = [](Dialog& dialog) {
    dialog.Spin(kFlowUp100, 1);
    dialog.Choose(kResetVariable, "Dashboard reset level");
    dialog.Ok();
  };
  return setting;
}

SampleAction View() {
  SampleAction view = Edit("Fuel consumption view", "VCNF_FFL", 1011, 0);
  view.writesNoTable = "a user who may not modify the configuration only looks at it";
  return view;
}

const SampleRegistration kSample({
    .name = "OrvFfl",
    .module = "ORVFFL",
    .exports = {"RUNSETFFL", "CLSSETFFL", "SAVSETFFL", "VALSETFFL", "RAZSETFFL", "DEBSETFFL", "RSTSETFFL",
                "FEMSETFFL", "ERRSETFFL", "TIMSETFFL", "CONSETFFL", "DECSETFFL"},
    .descriptor = "DSC_FFL",
    .report = 1009,
    .watches = {{"CNF_FFL", "VALSETFFL"}, {"RAZ_FFL", "RAZSETFFL"}},
    .actions = {Setting(), View()},
    .describe = DescribeFuelConsumption,
    .spoil = [](SimulatedEcu& ecu) { ecu["CNF_FFL"].SetWord(5, 2); },
});

}  // namespace
}  // namespace orv::sim
