#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr int kFullDialog = 1012;
constexpr int kRestrictedDialog = 1011;
constexpr int kCanTypeCombo = 1075;

constexpr Word kLongMasks = 0x2000;
constexpr Word k500Kbits = 0x2000;

// Emits the engine speed and a fixed value in frame 100, and receives the first Y-CAN variable in frame 200.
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
                    ecu.Low("YCANVAR_0"),
                    ecu.High("YCANVAR_0"),
                    0,
                    0x0100});
}

void DescribeYcan(SimulatedEcu& ecu) {
  std::vector<int> pairs;
  for (const char* suffix : {"0", "1"}) {
    pairs.push_back(
        ecu.AddListed(std::string("YCANVAR_") + suffix, std::string("Y-CAN input ") + suffix, kClassRyc).id);
    pairs.push_back(ecu.Add(std::string("YCANCMP_") + suffix, std::string("Y-CAN input value ") + suffix).id);
  }
  const VariableId frames = ecu.AddTable("TAB_YCANCFG", "Y-CAN frames", {}).id;
  ecu["TAB_YCANCFG"].value = FrameTable(ecu);
  std::vector<int> body{frames, ecu.AddTable("TAB_YCANCMP", "Y-CAN input values", MakeTable({0, 0})).id, 16,
                        0xF800, kLongMasks};
  body.insert(body.end(), pairs.begin(), pairs.end());
  ecu.AddDescriptor("DSC_YCAN", body);
}

SampleAction Setting(const std::string& label, int dialog, bool fullRights, Script confirm) {
  return {.label = label,
          .begin = "DEBSETYCA",
          .reset = "RSTSETYCA",
          .transmitted = "FEMSETYCA",
          .failed = "ERRSETYCA",
          .tag = "SYCAN",
          .dialog = dialog,
          .prepare = [fullRights](SimulatedEcu& ecu) { ecu.rights = fullRights ? 5 : kLimitedRights; },
          .confirm = std::move(confirm)};
}

const SampleRegistration kSample({
    .name = "OrvYcan",
    .module = "ORVYCA",
    .version = 0x10000,
    .exports = {"RUNSETYCA", "CLSSETYCA", "SAVSETYCA", "VALSETYCA", "VERSETYCA", "DEBSETYCA", "RSTSETYCA",
                "FEMSETYCA", "ERRSETYCA", "TIMSETYCA", "CONSETYCA", "DECSETYCA"},
    .machineTextExports = {"VALYCAN"},
    .descriptor = "DSC_YCAN",
    .report = 1009,
    .watches = {{"TAB_YCANCFG", "VALSETYCA"}, {"TAB_YCANCMP", "VERSETYCA"}},
    .actions = {Setting("Y-CAN frames", kFullDialog, true,
                        [](Dialog& dialog) {
                          dialog.Choose(kCanTypeCombo, "1 Mbit");
                          dialog.Ok();
                        }),
                Setting("Y-CAN bus type", kRestrictedDialog, false, [](Dialog& dialog) { dialog.Ok(); })},
    .describe = DescribeYcan,
    .spoil = [](SimulatedEcu& ecu) { ecu["TAB_YCANCFG"].SetWord(9, 4); },
});

}  // namespace
}  // namespace orv::sim
