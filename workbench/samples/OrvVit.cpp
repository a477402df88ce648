#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr int kVerticalCombo = 1022;
constexpr const char* kParameters[] = {"ACM", "DCM", "TVD", "TMD", "TVF"};

// One measurement, indexed on `speed`; its parameters are those of the table, DCM first.
std::vector<int> DescribeMeasurement(SimulatedEcu& ecu, int number, const std::string& speed) {
  const std::string suffix = "_" + std::to_string(number);
  const std::string caption = " " + std::to_string(number + 1);
  const std::string input = "VITESSE_MES" + suffix;
  ecu.AddListed(input, "Measured speed" + caption, kClassSel);
  DeclareInput(ecu, input);
  const EcuTable record = MakeTable({4, 5, 7, 9, 11, ecu.Low(speed), ecu.High(speed), 0, 0xFFFF, 0, 0xFFFF, 0,
                                     0xFFFF, 20, 10, 500, 100, 0xFFFF});
  std::vector<int> ids{ecu.Id(input),
                       ecu.Add("VIT_REQONE" + suffix, "Speed filter" + caption).id,
                       ecu.Add("VIT_REQTWO" + suffix, "Speed gradient" + caption).id,
                       ecu.AddTable("CNF_VIT" + suffix, "Speed measurement" + caption, record).id,
                       ecu.AddMap("MAP_VITMIN" + suffix, "Minimum speed limit" + caption).id,
                       ecu.AddMap("MAP_VITMAX" + suffix, "Maximum speed limit" + caption).id};
  for (const char* parameter : kParameters)
    ids.push_back(ecu.Add(parameter + std::string("_VIT") + suffix, parameter + caption).id);
  return ids;
}

void DescribeSpeedMeasurement(SimulatedEcu& ecu) {
  std::vector<int> body{ecu.Id(kSensorTable)};
  for (const auto& [number, speed] : {std::pair(0, kEngineSpeed), {1, kThrottle}}) {
    const std::vector<int> ids = DescribeMeasurement(ecu, number, speed);
    body.insert(body.end(), ids.begin(), ids.end());
  }
  ecu.AddDescriptor("DSC_VIT", body);
}

std::vector<Watch> Watches() {
  std::vector<Watch> watches{{kSensorTable, "SENSETVIT"}};
  for (const char* suffix : {"_0", "_1"}) {
    watches.push_back({std::string("CNF_VIT") + suffix, "VALSETVIT"});
    for (const char* parameter : kParameters)
      watches.push_back({parameter + std::string("_VIT") + suffix, parameter + std::string("SETVIT")});
  }
  return watches;
}

SampleAction ScaleEdit(const std::string& label, const std::string& map) {
  return {.label = label,
          .begin = "DEBECHVIT",
          .reset = "RSTECHVIT",
          .transmitted = "FEMSETVIT",
          .failed = "ERRSETVIT",
          .tag = "E" + map,
          .dialog = 1012,
          .confirm = [](Dialog& dialog) {
            dialog.Choose(kVerticalCombo, "Water temperature");
            dialog.Ok();
          }};
}

const SampleRegistration kSample({
    .name = "OrvVit",
    .module = "ORVVIT",
    .exports = {"RUNSETVIT", "CLSSETVIT", "SAVSETVIT", "VALSETVIT", "SENSETVIT", "STASETVIT", "ACMSETVIT",
                "DCMSETVIT", "TVDSETVIT", "TMDSETVIT", "TVFSETVIT", "DEBECHVIT", "RSTECHVIT", "FEMSETVIT",
                "ERRSETVIT", "CONSETVIT", "TIMSETVIT", "DECSETVIT"},
    .textExports = {"TIMVITERR", "TIMMODERR", "TIMVITOUT"},
    .descriptor = "DSC_VIT",
    .report = 1010,
    .watches = Watches(),
    .actions = {ScaleEdit("Minimum speed limit scale inputs", "MAP_VITMIN_0"),
                ScaleEdit("Maximum speed limit scale inputs", "MAP_VITMAX_1")},
    .describe = DescribeSpeedMeasurement,
    .spoil = [](SimulatedEcu& ecu) { ecu["CNF_VIT_1"].SetWord(8, 0x7777); },
});

}  // namespace
}  // namespace orv::sim
