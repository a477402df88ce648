#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr int kVerticalCombo = 1022;

// A command with its table, its map and its state variable.
std::vector<int> AddCommand(SimulatedEcu& ecu, const std::string& suffix, const std::string& caption,
                            const EcuTable& inputs) {
  const std::string table = "TAB_CNFC" + suffix + "_0";
  ecu.Add("ETAT_" + table, caption + " state", "");
  return {ecu.AddTable(table, caption + " command", inputs).id,
          ecu.AddMap("MAP_CMDC" + suffix + "_0", caption + " command").id};
}

void DescribeCommands(SimulatedEcu& ecu) {
  const EcuTable speed = MakeTable({2, 3, 5, 0, 0xFFFF, ecu.Low(kEngineSpeed), ecu.High(kEngineSpeed)});
  const EcuTable throttle = MakeTable({2, 3, 5, ecu.Low(kThrottle), ecu.High(kThrottle), 0, 0xFFFF});
  ecu.Add("VARCMP_CKNK_0", "Knock command");
  ecu.pages["RPAG_CNFCKNK_0"] = std::nullopt;
  ecu.functions["MAP_CMDCKNK_0"] = std::nullopt;
  std::vector<int> descriptor{ecu.Add("ACT_KNKDET_0", "Knock detection", 1).id};
  for (const auto& command :
       {AddCommand(ecu, "LMB", "Lambda", speed), AddCommand(ecu, "KNK", "Knock", throttle)})
    descriptor.insert(descriptor.end(), command.begin(), command.end());
  ecu.AddDescriptor("DSC_CMP", descriptor);
}

const SampleRegistration kSample({
    .name = "OrvCmp",
    .module = "ORVCMP",
    .exports = {"RUNSETCMP", "CLSSETCMP", "SAVSETCMP", "VALSETCMP", "KNKSETCMP", "DEBSETCMP", "RSTSETCMP",
                "FEMSETCMP", "ERRSETCMP", "CONSETCMP", "DECSETCMP", "TIMSETCMP"},
    .textExports = {"AFFCBNG", "AFFCLMB", "AFFCKNK", "AFFGLIC"},
    .descriptor = "DSC_CMP",
    .report = 1010,
    .watches = {{"TAB_CNFCLMB_0", "VALSETCMP"},
                {"TAB_CNFCKNK_0", "VALSETCMP"},
                {"ACT_KNKDET_0", "KNKSETCMP"}},
    .actions = {{
        .label = "Command map scale inputs",
        .begin = "DEBSETCMP",
        .reset = "RSTSETCMP",
        .transmitted = "FEMSETCMP",
        .failed = "ERRSETCMP",
        .tag = "ECMD_MAP_CMDCLMB_0",
        .object = "MAP_CMDCLMB_0",
        .dialog = 1012,
        .confirm =
            [](Dialog& dialog) {
              dialog.Choose(kVerticalCombo, "Water temperature");
              dialog.Ok();
            },
    }},
    .describe = DescribeCommands,
    .spoil =
        [](SimulatedEcu& ecu) {
          ecu["TAB_CNFCLMB_0"].value = MakeTable({2, 3, 5, 0, 0xFFFF, 0, 0xFFFF, 0});
        },
});

}  // namespace
}  // namespace orv::sim
