#include "simulator/Sample.h"

namespace orv::sim {
namespace {

// The engine load map shows the manifold pressure on its lines and the engine speed on its columns, both
// with a first point kept for the forced states.
constexpr int kTovFlags = 0x0008 | 0x0800;

void DescribeLoadDisplay(SimulatedEcu& ecu) {
  ecu.Add("LOA_DISPLAY_0", "Load display", 0);
  const VariableId item[] = {ecu.Id(kManifoldPressure), ecu.Id(kThrottle), ecu.Id("LOA_DISPLAY_0"), 0x2015,
                             0};
  ecu.AddDescriptor("TAB_LOAITM", {item, item + std::size(item)});

  ecu.Add("STA_LOAD_0", "Engine state", 2);
  ecu.Add("BNG_LOAD_0", "Bang-bang state", 0);
  ecu.Add("TMB_LOAD_0", "Load display mode", 0);
  ecu.Add("RAL_LOAD_0", "Load limit", 4000);
  ecu.Add("LOA_PRS_MANIFOLD_0", "Manifold pressure on the load map", 0);
  ecu.Add("LOA_ENGINE_RPMMES_0", "Engine speed on the load map", 0);
  Variable& map = ecu.AddMap(
      "MAP_LOAD", "Engine load",
      {.vertical = {0, 300, 1000}, .horizontal = {0, 1500, 4000, 7000}, .cells = std::vector<Word>(12, 50)});
  map.verticalInput = ecu.Id("LOA_PRS_MANIFOLD_0");
  map.horizontalInput = ecu.Id("LOA_ENGINE_RPMMES_0");
  ecu.AddDescriptor("TAB_LOAPAR", {ecu.Id("STA_LOAD_0"), ecu.Id("BNG_LOAD_0"), ecu.Id("TMB_LOAD_0"),
                                   ecu.Id("RAL_LOAD_0"), map.id, kTovFlags});

  ecu.AddDescriptor("DSC_LOA", {ecu.Id(kCommandTable), ecu.Id("TAB_LOAITM"), ecu.Id("TAB_LOAPAR")});
}

const SampleRegistration kSample({
    .name = "DylLoad",
    .module = "DYLLOA",
    .exports = {"RUNSETLOA", "CLSSETLOA", "VALCMDLOA", "VALSTALOA", "VALBNGLOA", "VALTMBLOA", "VALRALLOA",
                "VALDATLOA", "VALMAPLOA", "TITDATLOA", "HLPDATLOA", "CONSETLOA", "DECSETLOA", "TIMSETLOA"},
    .machineTextExports = {"AFFVALLOA"},
    .descriptor = "DSC_LOA",
    .watches = {{kCommandTable, "VALCMDLOA"},
                {"STA_LOAD_0", "VALSTALOA"},
                {"BNG_LOAD_0", "VALBNGLOA"},
                {"TMB_LOAD_0", "VALTMBLOA"},
                {"RAL_LOAD_0", "VALRALLOA"},
                {kManifoldPressure, "VALDATLOA"},
                {kThrottle, "VALDATLOA"},
                {kEngineSpeed, "VALDATLOA"},
                {"MAP_LOAD", "VALMAPLOA"}},
    .describe = DescribeLoadDisplay,
});

}  // namespace
}  // namespace orv::sim
