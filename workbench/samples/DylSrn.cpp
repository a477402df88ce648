#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr int kCrank = 0xFFFF;
constexpr int kInductive = 1;
constexpr int kHall = 2;
constexpr int kBothTypes = kInductive | kHall;
constexpr int kInductiveButton = 1077;
constexpr int kHallButton = 1078;
constexpr int kStrongSpin = 1090;
constexpr int kWeakSpin = 1099;
constexpr int kAdvanceSpin = 1105;

constexpr char kMinimumAdvance[] = "AVANCE_MINI_0";
constexpr char kMaximumAdvance[] = "AVANCE_MAXI_0";
constexpr int kFreeMinimum = 0;
constexpr int kFreeMaximum = 0xFFFF;

// Camshaft input 0 is the bank 1 intake, input 1 the bank 1 exhaust, in configuration 1.
EcuTable CamshaftTable() {
  std::vector<Word> body(16);
  body[10] = 1 | 1 << 10;
  body[12] = body[13] = 1;
  return MakeTable(body);
}

std::vector<int> DescribeSensor(SimulatedEcu& ecu, int input, const std::string& role,
                                const std::string& caption, int type, int allowed) {
  return {input, ecu.Add("ANG_SRN" + role, caption + " reference", 0x8000).id,
          ecu.AddTable("CNF_SRN" + role, caption + " sensor", MakeTable({static_cast<Word>(type)})).id,
          allowed};
}

void DescribeSensors(SimulatedEcu& ecu) {
  ecu.AddTable("TAB_CNFVLM", "Camshafts", CamshaftTable());
  ecu.Add(kMinimumAdvance, "Minimum ignition advance", kFreeMinimum);
  ecu.Add(kMaximumAdvance, "Maximum ignition advance", kFreeMaximum);
  for (const char* function : {"RFNC_SRNAD0", "RFNC_SRNEC0", "RFNC_SRNAD1", "RFNC_SRNEC1"})
    ecu.functions[function];
  const std::string rules =
      "CN0=0 FNC=RFNC_SRNAD0 CN0=1 FNC=RFNC_SRNEC0 CN0=2 FNC=RFNC_SRNAD1 CN0=3 FNC=RFNC_SRNEC1";
  std::vector<int> body{ecu.Add("TXT_SRN", "Sensor rules", rules).id};
  for (const auto& sensor : {DescribeSensor(ecu, kCrank, "PMH", "Crank", kInductive, kBothTypes),
                             DescribeSensor(ecu, 0, "AD0", "Bank 1 intake camshaft", kHall, kBothTypes),
                             DescribeSensor(ecu, 1, "EC0", "Bank 1 exhaust camshaft", kHall, kHall)}) {
    body.insert(body.end(), sensor.begin(), sensor.end());
  }
  ecu.AddDescriptor("DSC_SRN", body);
}

SampleAction TypeAction(const std::string& label, const std::string& begin, const std::string& role) {
  return {.label = label,
          .begin = begin,
          .reset = "RSTTYPSRN",
          .transmitted = "FEMTYPSRN",
          .failed = "ERRTYPSRN",
          .tag = "T" + role,
          .dialog = 1009,
          // The other type, where the sensor allows it.
          .confirm = [](Dialog& dialog) {
            const int other = dialog.IsChecked(kHallButton) ? kInductiveButton : kHallButton;
            if (dialog.IsEnabled(other)) dialog.Click(other);
            dialog.Ok();
          }};
}

// The TDC is tuned under a fixed advance, which both ways out free.
SampleAction AngleAction(const std::string& label, const std::string& begin, const std::string& role,
                         int dialog, int spin) {
  const bool fixesAdvance = role == "PMH";
  const auto fixAdvance = [fixesAdvance](Dialog& shown) {
    if (fixesAdvance) shown.Spin(kAdvanceSpin, 1), shown.Spin(kAdvanceSpin, -1);
  };
  return {.label = label,
          .begin = begin,
          .reset = "RSTANGSRN",
          .transmitted = "FEMANGSRN",
          .failed = "ERRANGSRN",
          .tag = "A" + role,
          .dialog = dialog,
          .confirm =
              [spin, fixAdvance](Dialog& shown) {
                fixAdvance(shown);
                shown.Spin(spin, 1);
                shown.Ok();
              },
          .cancel =
              [fixAdvance](Dialog& shown) {
                fixAdvance(shown);
                shown.Cancel();
              }};
}

Names ForcedAdvance(const SimulatedEcu& ecu) {
  Names forced;
  for (const auto& [variable, free] :
       {std::pair(kMinimumAdvance, kFreeMinimum), {kMaximumAdvance, kFreeMaximum}}) {
    const Payload* sent = ecu.Sent(variable);
    if (sent && *sent != Payload(free)) forced.push_back(variable);
  }
  return forced;
}

const SampleRegistration kSample({
    .name = "DylSrn",
    .module = "DYLSRN",
    .exports = {"RUNSETSRN", "CLSSETSRN", "SAVSETSRN", "VALSETSRN", "VLMSETSRN", "TIMSETSRN",
                "CONSETSRN", "DECSETSRN", "PMHTYPSRN", "AD0TYPSRN", "EC0TYPSRN", "AD1TYPSRN",
                "EC1TYPSRN", "RSTTYPSRN", "FEMTYPSRN", "ERRTYPSRN", "PMHANGSRN", "AD0ANGSRN",
                "EC0ANGSRN", "AD1ANGSRN", "EC1ANGSRN", "RSTANGSRN", "FEMANGSRN", "ERRANGSRN"},
    .descriptor = "DSC_SRN",
    .report = 1010,
    .watches = {{"CNF_SRNPMH", "VALSETSRN"},
                {"CNF_SRNAD0", "VALSETSRN"},
                {"CNF_SRNEC0", "VALSETSRN"},
                {"TAB_CNFVLM", "VLMSETSRN"}},
    .actions = {TypeAction("Crank sensor type", "PMHTYPSRN", "PMH"),
                TypeAction("Bank 1 intake camshaft sensor type", "AD0TYPSRN", "AD0"),
                AngleAction("Top dead centre reference", "PMHANGSRN", "PMH", 1020, kWeakSpin),
                AngleAction("Bank 1 intake camshaft reference", "AD0ANGSRN", "AD0", 1019, kStrongSpin)},
    .describe = DescribeSensors,
    .spoil = [](SimulatedEcu& ecu) { ecu["CNF_SRNEC0"].value = MakeTable({kBothTypes}); },
    .forced = ForcedAdvance,
});

}  // namespace
}  // namespace orv::sim
