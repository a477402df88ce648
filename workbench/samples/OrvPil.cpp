#include "simulator/Sample.h"

namespace orv::sim {
namespace {

struct SampleModule {
  std::string number;
  std::string caption;
  EcuTable record;
};

constexpr Word kAllTypesAndOptions = 0xE3FF;

// For each type: the smallest and largest map value, and how many modules the ECU can calculate on it.
const std::vector<int> kLimits = {0, 0xFFFF, 8,  // coordinate
                                  0, 64512,  4,  // average
                                  0, 1000,   4,  // differential
                                  0, 0xFFFF, 4,  // integral
                                  0, 0xFFFF, 4,  // temporal
                                  0, 4,      4,  // signed division
                                  0, 0xFFFF, 4, 0, 0xFFFF, 4, 0, 0xFFFF, 4, 0, 0xFFFF, 4};

std::vector<SampleModule> Modules(SimulatedEcu& ecu) {
  const auto record = [&](Word configuration, Word first, Word second, const std::string& vertical,
                          const std::string& horizontal) {
    const auto pair = [&](const std::string& name) {
      return name.empty() ? IdPair{} : IdPair::Of(ecu.Id(name));
    };
    return EcuTable{22,
                    2,
                    6,
                    8,
                    configuration,
                    first,
                    second,
                    pair(vertical).low,
                    pair(vertical).high,
                    pair(horizontal).low,
                    pair(horizontal).high};
  };
  return {
      {"0", "Boost target", record(0x2001, 0, 0x8100, kEngineSpeed, kThrottle)},
      {"1", "Average water temperature", record(0x8002, 0x8000, 0, kWaterTemperature, "")},
      {"2", "Throttle speed", record(0x0004, 0x8000, 0x8000, kThrottle, kEngineSpeed)},
      {"3", "Launch timer", record(0x0010, 0, 0, "", kEngineSpeed)},
  };
}

void DescribePilotModules(SimulatedEcu& ecu) {
  std::vector<int> descriptor;
  std::vector<int> limits{124};
  limits.insert(limits.end(), kLimits.begin(), kLimits.end());
  Variable& limitTable = ecu.Add("LIM_PIL", "Pilot modules limits", Payload::Integers(limits));
  limitTable.elementSize = sizeof(int);
  descriptor.push_back(ecu.Id("LIM_PIL"));
  const std::vector<SampleModule> modules = Modules(ecu);
  EcuTable order{static_cast<Word>(2 * modules.size() + 2)};
  for (std::size_t i = 0; i < modules.size(); ++i) order.push_back(static_cast<Word>(i));
  descriptor.push_back(ecu.AddTable("ORD_PIL", "Pilot modules calculation order", order).id);
  descriptor.push_back(ecu.Id(kSensorTable));
  for (const SampleModule& module : modules) {
    descriptor.push_back(
        ecu.AddTable("CNF_PIL_" + module.number, module.caption + " configuration", module.record).id);
    descriptor.push_back(ecu.AddMap("MAP_PIL_" + module.number, module.caption + " map").id);
    descriptor.push_back(ecu.Add("PILVAR_" + module.number, module.caption).id);
    descriptor.push_back(ecu.Add("TXT_PIL_" + module.number, module.caption + " description", "").id);
    descriptor.push_back(kAllTypesAndOptions);
  }
  ecu.AddDescriptor("DSC_PIL", descriptor);
}

constexpr int kConfigurationDialog = 1015;
constexpr int kTypeCombo = 1039;
constexpr int kUnsignedRadio = 1079;
constexpr int kScaleDialog = 1012;
constexpr int kVerticalCombo = 1022;
constexpr int kOrderDialog = 1019;
constexpr int kReinitialisationDialog = 1017;
constexpr int kYesToAllAndOk = 1075;
constexpr int kSpecialPasteDialog = 1016;
constexpr int kCopyMapHeadings = 1055;

// An action of the module family on one object.
SampleAction ModuleAction(const std::string& label, const std::string& begin, const std::string& object,
                          int dialog = 0) {
  return {.label = label,
          .begin = begin,
          .reset = "RSTSETPIL",
          .transmitted = "FEMSETPIL",
          .failed = "ERRSETPIL",
          .tag = begin.substr(0, 3) + object,
          .object = object,
          .dialog = dialog};
}

std::vector<SampleAction> Actions() {
  SampleAction configuration =
      ModuleAction("Module configuration", "DEBSETPIL", "TXT_PIL_1", kConfigurationDialog);
  configuration.confirm = [](Dialog& dialog) {
    dialog.Choose(kTypeCombo, "Integral calculation");
    dialog.Ok();
  };
  SampleAction coordinate =
      ModuleAction("Coordinate configuration", "DEBSETPIL", "TXT_PIL_0", kConfigurationDialog);
  coordinate.confirm = [](Dialog& dialog) {
    dialog.Click(kUnsignedRadio);
    dialog.Ok();
  };
  SampleAction scaleInputs = ModuleAction("Map scale inputs", "DEBSETPIL", "MAP_PIL_0", kScaleDialog);
  scaleInputs.confirm = [](Dialog& dialog) {
    dialog.Choose(kVerticalCombo, "Water temperature");
    dialog.Ok();
  };
  SampleAction reinitialisation =
      ModuleAction("Memorised values", "INISETPIL", "TXT_PIL_1", kReinitialisationDialog);
  reinitialisation.confirm = [](Dialog& dialog) { dialog.Click(kYesToAllAndOk); };
  reinitialisation.cancel = [](Dialog& dialog) { dialog.Press(VK_ESCAPE); };  // It has no Cancel button.
  const SampleAction order{
      .label = "Calculation order",
      .begin = "DEBORDPIL",
      .reset = "RSTORDPIL",
      .transmitted = "FEMORDPIL",
      .failed = "ERRORDPIL",
      .tag = "ORDER",
      .dialog = kOrderDialog,
      .writesNoTable = "the order changes only as rows are dragged, which its own tests do"};
  SampleAction paste = ModuleAction("Paste", "COLSETPIL", "TXT_PIL_3");
  paste.follows = "COPSETPIL";
  SampleAction specialPaste = ModuleAction("Special paste", "COSSETPIL", "TXT_PIL_2", kSpecialPasteDialog);
  specialPaste.follows = "COPSETPIL";
  specialPaste.confirm = [](Dialog& dialog) {
    dialog.Click(kCopyMapHeadings);
    dialog.Ok();
  };
  return {configuration,
          coordinate,
          scaleInputs,
          order,
          reinitialisation,
          ModuleAction("Map normalisation", "NORSETPIL", "MAP_PIL_2"),
          ModuleAction("Copy", "COPSETPIL", "TXT_PIL_0"),
          paste,
          specialPaste};
}

const SampleRegistration kSample({
    .name = "OrvPil",
    .module = "ORVPIL",
    .exports = {"RUNSETPIL", "CLSSETPIL", "SAVSETPIL", "VALSETPIL", "SENSETPIL", "ORDSETPIL",
                "CONSETPIL", "DECSETPIL", "TIMSETPIL", "DEBSETPIL", "RSTSETPIL", "FEMSETPIL",
                "ERRSETPIL", "DEBORDPIL", "RSTORDPIL", "FEMORDPIL", "ERRORDPIL", "INISETPIL",
                "NORSETPIL", "COPSETPIL", "COLSETPIL", "COSSETPIL"},
    .machineTextExports = {"MAPPILOT", "VALPILOT"},
    .descriptor = "DSC_PIL",
    .report = 1010,
    .watches = {{"CNF_PIL_0", "VALSETPIL"},
                {"CNF_PIL_1", "VALSETPIL"},
                {"CNF_PIL_2", "VALSETPIL"},
                {"CNF_PIL_3", "VALSETPIL"},
                {kSensorTable, "SENSETPIL"},
                {"ORD_PIL", "ORDSETPIL"}},
    .actions = Actions(),
    .describe = DescribePilotModules,
    .spoil = [](SimulatedEcu& ecu) { ecu["CNF_PIL_2"].SetWord(4, 0x0003); },
});

}  // namespace
}  // namespace orv::sim
