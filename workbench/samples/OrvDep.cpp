#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr int kImmediateDelay = 1028;
constexpr Word kBothAlarms = 3;

// Limits of a maximum recording of engine speed: line 0 is the minimum, line 1 the maximum.
EcuMap SpeedLimits() {
  return {.vertical = {0, 1}, .horizontal = {0, 50, 100}, .cells = {0, 0, 0, 6000, 6500, 7000}};
}

void DescribeOvershoots(SimulatedEcu& ecu) {
  const EcuTable speed = MakeTable(
      {2,    8, 10,   0x8001, 500,  10, 30, 0, ecu.Low(kEngineSpeed), ecu.High(kEngineSpeed), 0, 0xFFFF,
       6800, 3, 1234, 0,      5000, 0,  0,  0});
  const EcuTable unused = MakeTable({2, 8, 10, 0, 0, 0, 0, 0, 0, 0xFFFF, 0, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0});
  ecu.AddDescriptor("TAB_CMDDEP", {ecu.AddTable("CNF_DEP1", "Overshoot recording 1", speed).id,
                                   ecu.AddMap("MAP_DEP1", "Overshoot limits 1", SpeedLimits()).id,
                                   kBothAlarms, ecu.AddTable("CNF_DEP2", "Overshoot recording 2", unused).id,
                                   ecu.AddMap("MAP_DEP2", "Overshoot limits 2").id, kBothAlarms});
}

const SampleRegistration kSample({
    .name = "OrvDep",
    .module = "ORVDEP",
    .exports = {"RUNSETDEP", "CLSSETDEP", "SAVSETDEP", "VALSETDEP", "DEBSETDEP", "RSTSETDEP", "FEMSETDEP",
                "ERRSETDEP", "CONSETDEP", "DECSETDEP", "TIMSETDEP"},
    .textExports = {"ENREGDEP"},
    .descriptor = "TAB_CMDDEP",
    .report = 1010,
    .watches = {{"CNF_DEP1", "VALSETDEP"},
                {"CNF_DEP2", "VALSETDEP"},
                {"MAP_DEP1", "VALSETDEP"},
                {"MAP_DEP2", "VALSETDEP"}},
    .actions = {{
        .label = "Overshoot recording",
        .begin = "DEBSETDEP",
        .reset = "RSTSETDEP",
        .transmitted = "FEMSETDEP",
        .failed = "ERRSETDEP",
        .tag = "EDEP",
        .dialog = 1009,
        .confirm =
            [](Dialog& dialog) {
              dialog.Type(kImmediateDelay, "750");
              dialog.Ok();
            },
    }},
    .describe = DescribeOvershoots,
    .spoil = [](SimulatedEcu& ecu) { ecu["CNF_DEP2"].SetWord(4, 0x4000); },
});

}  // namespace
}  // namespace orv::sim
