#include "simulator/Sample.h"
#include "simulator/SimulatedHost.h"

namespace orv::sim {
namespace {

constexpr char kTestTable[] = "TAB_TMO";
// 45 degrees at every speed and voltage: 2500 microseconds at 3000 rpm.
constexpr Word kCoilAngle = 4096;

constexpr int kInjectionA = 1021;
constexpr int kIgnitionA = 1029;
constexpr int kRunStop = 1036;
// The bits of the command word that fire an injection or an ignition command.
constexpr Word kCommands = 0x6000;

// The user restarts the ECU in its test mode, fires and stops injection A, then leaves while ignition A
// fires.
void FireAndLeave(Dialog& dialog) {
  SimulatedHost::RestartMachines();
  dialog.Click(kInjectionA);
  dialog.Click(kRunStop);
  dialog.Click(kRunStop);
  dialog.Click(kIgnitionA);
  dialog.Click(kRunStop);
  dialog.Ok();
}

// The ECU fires the command of the last test table that it was sent.
Names Forced(const SimulatedEcu& ecu) {
  const Payload* sent = ecu.Sent(kTestTable);
  const EcuTable words = sent ? sent->words() : EcuTable{};
  return words.size() > 1 && (words[1] & kCommands) ? Names{kTestTable} : Names{};
}

void DescribeCommandsTest(SimulatedEcu& ecu) {
  ecu.Add("ALIM_TENSION_0", "Supply voltage", 13);
  ecu.AddDescriptor("DSC_TMO", {ecu.AddTable(kTestTable, "Engine commands test", MakeTable({0, 0, 0})).id,
                                ecu.Add("CNF_TMOCHN", "Injection and ignition channels", 1).id,
                                ecu.AddMap("MAP_TMOCOIL", "Coil loading angle",
                                           {.vertical = {1000, 3000, 6000},
                                            .horizontal = {8, 12, 16},
                                            .cells = std::vector<Word>(9, kCoilAngle)})
                                    .id});
}

const SampleRegistration kSample({
    .name = "OrvTmo",
    .module = "ORVTMO",
    .exports = {"RUNSETTMO", "CLSSETTMO", "SAVSETTMO", "VALSETTMO", "RECSETTMO", "ENGSETTMO", "DEBSETTMO",
                "RSTSETTMO", "FEMSETTMO", "ERRSETTMO", "CONSETTMO", "DECSETTMO", "TIMSETTMO"},
    .descriptor = "DSC_TMO",
    .report = 1009,
    .watches = {{kTestTable, "VALSETTMO"}, {"CNF_TMOCHN", "ENGSETTMO"}},
    .actions = {{
        .label = "Engine commands test",
        .begin = "DEBSETTMO",
        .reset = "RSTSETTMO",
        .transmitted = "FEMSETTMO",
        .failed = "ERRSETTMO",
        .tag = "TTAB_TMO",
        .dialog = 1010,
        .needsMachine = true,
        .confirm = FireAndLeave,
        // Leaving before the ECU has restarted in its test mode asks first; the answer is yes.
        .cancel = [](Dialog& dialog) { dialog.Ok(); },
    }},
    .describe = DescribeCommandsTest,
    .spoil =
        [](SimulatedEcu& ecu) {
          ecu[kTestTable].value = MakeTable({0x0100, 0, 0});
        },
    .forced = Forced,
});

}  // namespace
}  // namespace orv::sim
