#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr int kGroupTabs = 1086;
constexpr int kVariableCombo = 1072;

void DescribeModifications(SimulatedEcu& ecu) {
  // Group 1 on engine speed from 1000 to 5000 rpm, group 2 off, group 3 on the throttle up to 50 %.
  const EcuTable table = MakeTable({3, 4, 6, 8, ecu.Low(kEngineSpeed), ecu.High(kEngineSpeed), 0, 0xFFFF,
                                    ecu.Low(kThrottle), ecu.High(kThrottle), 1000, 5000, 0, 0, 0, 500});
  ecu.AddDescriptor("DSC_MDS", {ecu.AddTable("CNF_MDS", "Supplementary modifications", table).id,
                                ecu.Add("TXT_MDSNOTE", "Supplementary modifications note", "").id});
}

const SampleRegistration kSample({
    .name = "OrvMds",
    .module = "ORVMDS",
    .exports = {"RUNSETMDS", "CLSSETMDS", "SAVSETMDS", "VALSETMDS", "TITSETMDS", "DEBSETMDS", "RSTSETMDS",
                "FEMSETMDS", "ERRSETMDS", "CONSETMDS", "DECSETMDS", "TIMSETMDS"},
    .descriptor = "DSC_MDS",
    .report = 1009,
    .watches = {{"CNF_MDS", "VALSETMDS"}},
    .actions = {{
        .label = "Modifications activation",
        .begin = "DEBSETMDS",
        .reset = "RSTSETMDS",
        .transmitted = "FEMSETMDS",
        .failed = "ERRSETMDS",
        .tag = "EMDS",
        .dialog = 1010,
        .confirm =
            [](Dialog& dialog) {
              dialog.SelectTab(kGroupTabs, 1);
              dialog.Choose(kVariableCombo, "Water temperature");
              dialog.Ok();
            },
    }},
    .describe = DescribeModifications,
    .spoil = [](SimulatedEcu& ecu) { ecu["CNF_MDS"].SetWord(11, 30000); },
});

}  // namespace
}  // namespace orv::sim
