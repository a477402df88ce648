#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr int kFullDialog = 1011;
constexpr int kRestrictedDialog = 1010;
constexpr int kCanTypeCombo = 1075;

constexpr Word kLongMasks = 0x2000;
constexpr Word k500Kbits = 0x2000;

// Emits the engine speed and a fixed value in frame 100, and receives the first X-CAN variable in frame 200.
EcuTable FrameTable(SimulatedEcu& ecu) {
  return MakeTable({2,
                    12,
                    24,
                    kLongMasks,
                    1,
                    0x0200,
                    0x0000,
                    k500Kbits,
                    100,
                    0x0100,
                    0x4000,
                    2,
                    ecu.Low(kEngineSpeed),
                    ecu.High(kEngineSpeed),
                    0,
                    0x0100,
                    0,
                    0xFFFF,
                    1234,
                    0x0302,
                    500,
                    0x0200,
                    0x0000,
                    1,
                    ecu.Low("XCANVAR_0"),
                    ecu.High("XCANVAR_0"),
                    0,
                    0x0100});
}

void DescribeXcan(SimulatedEcu& ecu) {
  std::vector<int> pairs;
  for (const char* suffix : {"0", "1"}) {
    pairs.push_back(
        ecu.AddListed(std::string("XCANVAR_") + suffix, std::string("X-CAN input ") + suffix, kClassRxc).id);
    pairs.push_back(ecu.Add(std::string("XCANCMP_") + suffix, std::string("X-CAN input value ") + suffix).id);
  }
  const VariableId frames = ecu.AddTable("TAB_XCANCFG", "X-CAN frames", {}).id;
  ecu["TAB_XCANCFG"].value = FrameTable(ecu);
  std::vector<int> body{frames,
                        ecu.AddTable("TAB_XCANCMP", "X-CAN input values", MakeTable({0, 0})).id,
                        ecu.Id(kSensorTable),
                        16,
                        0xFF00,
                        kLongMasks};
  body.insert(body.end(), pairs.begin(), pairs.end());
  ecu.AddDescriptor("DSC_XCAN", body);
}

SampleAction Setting(const std::string& label, int dialog, bool fullRights, Script confirm) {
  return {.label = label,
          .begin = "DEBSETXCA",
          .reset = "RSTSETXCA",
          .transmitted = "FEMSETXCA",
          .failed = "ERRSETXCA",
          .tag = "SXCAN",
          .dialog = dialog,
          .prepare = [fullRights](SimulatedEcu& ecu) { ecu.rights = fullRights ? 5 : kLimitedRights; },
          .confirm = std::move(confirm)};
}

const SampleRegistration kSample({
    .name = "OrvXcan",
    .module = "ORVXCA",
    .version = 0x10001,
    .exports = {"RUNSETXCA", "CLSSETXCA", "SAVSETXCA", "VALSETXCA", "VERSETXCA", "SENSETXCA", "DEBSETXCA",
                "RSTSETXCA", "FEMSETXCA", "ERRSETXCA", "TIMSETXCA", "CONSETXCA", "DECSETXCA"},
    .machineTextExports = {"VALXCAN"},
    .descriptor = "DSC_XCAN",
    .report = 1009,
    .watches = {{"TAB_XCANCFG", "VALSETXCA"}, {"TAB_XCANCMP", "VERSETXCA"}, {kSensorTable, "SENSETXCA"}},
    .actions = {Setting("X-CAN frames", kFullDialog, true,
                        [](Dialog& dialog) {
                          dialog.Choose(kCanTypeCombo, "1 Mbit");
                          dialog.Ok();
                        }),
                Setting("X-CAN bus type", kRestrictedDialog, false, [](Dialog& dialog) { dialog.Ok(); })},
    .describe = DescribeXcan,
    .spoil = [](SimulatedEcu& ecu) { ecu["TAB_XCANCFG"].SetWord(9, 4); },
});

}  // namespace
}  // namespace orv::sim
