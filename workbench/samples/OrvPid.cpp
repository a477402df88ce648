#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr int kTargetCombo = 1122;
constexpr int kHorizontalCombo = 1023;

constexpr const char* kResults[] = {"RES_PIDCNS", "RES_PIDDLT", "RES_PIDPRP",
                                    "RES_PIDDRV", "RES_PIDINT", "RES_PIDOUT"};
constexpr const char* kResultCaptions[] = {"set point",         "deviation",     "proportional part",
                                           "differential part", "integral part", "output"};

std::string Numbered(const std::string& name, int pid) { return name + "_" + std::to_string(pid); }

// A regulator of the water temperature on the engine speed, and one that is switched off.
EcuTable PidConfig(SimulatedEcu& ecu, bool active) {
  EcuTable table{52, 8, 9, 11, 13, 15, 17, 19, 21, 23};
  table.resize(26, 0);
  for (std::size_t word = 11; word < 26; word += 2) table[word] = 0xFFFF;
  if (!active) return table;
  IdPair::Of(ecu.Id(kWaterTemperature)).WriteTo(table, 10);
  IdPair::Of(ecu.Id(kEngineSpeed)).WriteTo(table, 12);
  IdPair::Of(ecu.Id(kThrottle)).WriteTo(table, 16);
  return table;
}

std::vector<int> DescribePid(SimulatedEcu& ecu, int pid) {
  const std::string title = "PID " + std::to_string(pid + 1) + " ";
  std::vector<int> block{
      ecu.Add(Numbered("TXT_PIDSTATE", pid), title + "state", "").id,
      ecu.AddTable(Numbered("CNF_PID", pid), title + "configuration", PidConfig(ecu, pid == 0)).id,
      ecu.AddMap(Numbered("MAP_PIDTARGET", pid), title + "target").id,
      ecu.AddMap(Numbered("MAP_PIDPROP", pid), title + "proportional").id,
      ecu.AddMap(Numbered("MAP_PIDDIFF", pid), title + "differential").id,
      ecu.AddMap(Numbered("MAP_PIDINCR", pid), title + "integral increment").id,
      ecu.AddMap(Numbered("MAP_PIDRESET", pid), title + "integral reset").id};
  for (std::size_t result = 0; result < std::size(kResults); ++result)
    block.push_back(ecu.Add(Numbered(kResults[result], pid), title + kResultCaptions[result]).id);
  return block;
}

void DescribePids(SimulatedEcu& ecu) {
  ecu.functions["FNC_PIDTUNE_0"] = std::nullopt;
  ecu.pages["RPAG_PID_0"] = std::nullopt;
  ecu.displays["DLG_PIDTARGET_0"] = {};
  std::vector<int> descriptor{
      ecu.Add("RUL_PIDSWITCH", "PID switching rules",
              "CN0=0 FNC=FNC_PIDTUNE_0 SUP=RPAG_PID_0 DAT=MAP_PIDPROP_0 CN0=1 DAT=MAP_PIDPROP_1")
          .id,
      ecu.Add("RUL_PIDDISPLAY", "PID display rules", "CN0=0 DLG=DLG_PIDTARGET_0 3").id};
  for (const int pid : {0, 1}) {
    const std::vector<int> block = DescribePid(ecu, pid);
    descriptor.insert(descriptor.end(), block.begin(), block.end());
  }
  ecu.AddDescriptor("DSC_PID", descriptor);
}

SampleAction Edit(const std::string& label, const std::string& object, int dialog, const Script& confirm) {
  return {.label = label,
          .begin = "DEBSETPID",
          .reset = "RSTSETPID",
          .transmitted = "FEMSETPID",
          .failed = "ERRSETPID",
          .tag = "E" + object,
          .dialog = dialog,
          .confirm = confirm};
}

const SampleRegistration kSample({
    .name = "OrvPid",
    .module = "ORVPID",
    .exports = {"RUNSETPID", "CLSSETPID", "SAVSETPID", "VALSETPID", "MAPSETPID", "DEBSETPID", "RSTSETPID",
                "FEMSETPID", "ERRSETPID", "CONSETPID", "TIMSETPID", "DECSETPID"},
    .machineTextExports = {"MAPPIDCNS", "VALPIDCNS", "VALPIDDLT"},
    .textExports = {"AFFRSTI"},
    .descriptor = "DSC_PID",
    .report = 1010,
    .watches = {{"CNF_PID_0", "VALSETPID"},
                {"CNF_PID_1", "VALSETPID"},
                {"MAP_PIDTARGET_0", "MAPSETPID"},
                {"MAP_PIDTARGET_1", "MAPSETPID"}},
    .actions = {Edit("Looping target variable", "CNF_PID_1", 1021,
                     [](Dialog& dialog) {
                       dialog.Choose(kTargetCombo, "Manifold pressure");
                       dialog.Ok();
                     }),
                Edit("Target map scale inputs", "MAP_PIDTARGET_0", 1012,
                     [](Dialog& dialog) {
                       dialog.Choose(kHorizontalCombo, "Manifold pressure");
                       dialog.Ok();
                     }),
                Edit("Differential map scale input", "MAP_PIDDIFF_0", 1012,
                     [](Dialog& dialog) {
                       dialog.Choose(kHorizontalCombo, "Throttle position");
                       dialog.Ok();
                     })},
    .describe = DescribePids,
    .spoil = [](SimulatedEcu& ecu) { ecu["CNF_PID_0"].SetWord(2, 10); },
});

}  // namespace
}  // namespace orv::sim
