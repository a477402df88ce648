#include "simulator/Sample.h"

namespace orv::sim {
namespace {

// 45 degrees at every speed and voltage: 2500 microseconds at 3000 rpm.
constexpr Word kCoilAngle = 4096;

void DescribeCommandsTest(SimulatedEcu& ecu) {
  ecu.Add("ALIM_TENSION_0", "Supply voltage", 13);
  ecu.AddDescriptor("DSC_TMO", {ecu.AddTable("TAB_TMO", "Engine commands test", MakeTable({0, 0, 0})).id,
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
    .watches = {{"TAB_TMO", "VALSETTMO"}, {"CNF_TMOCHN", "ENGSETTMO"}},
    .actions = {{
        .label = "Engine commands test",
        .begin = "DEBSETTMO",
        .reset = "RSTSETTMO",
        .transmitted = "FEMSETTMO",
        .failed = "ERRSETTMO",
        .tag = "TTAB_TMO",
        .dialog = 1010,
        .needsMachine = true,
        // Leaving before the ECU has restarted in its test mode asks first; the answer is yes.
        .confirm = [](Dialog& dialog) { dialog.Ok(); },
        .cancel = [](Dialog& dialog) { dialog.Ok(); },
    }},
    .describe = DescribeCommandsTest,
    .spoil =
        [](SimulatedEcu& ecu) {
          ecu["TAB_TMO"].value = MakeTable({0x0100, 0, 0});
        },
});

}  // namespace
}  // namespace orv::sim
