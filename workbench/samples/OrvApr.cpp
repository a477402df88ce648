#include "simulator/SimulatedHost.h"
#include "simulator/SimulatedUser.h"

namespace orv::sim {
namespace {

constexpr char kCommand[] = "APR_CMD_0";
constexpr char kState[] = "APR_STATE_0";
constexpr char kRecord[] = "APR_DATA";
constexpr char kTimeMap[] = "MAP_APRTIME";
constexpr char kQualityMap[] = "MAP_APRQUAL";

constexpr int kStartLearning = 1127;
constexpr int kStateText = 1131;

enum { kOff, kWaiting, kActive, kRecording };
constexpr Word kNoCorrection = 0x8000;
constexpr int kRecordRequest = 1;

const std::vector<Word> kSpeeds{1000, 3000, 5000};
const std::vector<Word> kLoads{20, 40, 60, 80};

EcuMap Map(const std::vector<Word>& cells) {
  return {.vertical = kSpeeds, .horizontal = kLoads, .cells = cells};
}

void DescribeLearning(SimulatedEcu& ecu) {
  ecu.AddListed("LAMBDA_0", "Mixture", kClassSel);
  DeclareInput(ecu, "LAMBDA_0");
  ecu.functions["RFNC_LEARNING"] = std::nullopt;
  ecu.pages["RPAG_LEARNING"] = std::nullopt;
  ecu.Add(kState, "Self learning state", kOff).format = [](int state) {
    constexpr const char* kTexts[] = {"OFF", "WAITING", "ACTIVE", "RECORD"};
    return state >= kOff && state <= kRecording ? kTexts[state] : "ERROR";
  };
  ecu.AddDescriptor(
      "DSC_APR",
      {ecu.Add("RUL_APR", "Self learning rules", "CN0=LAMBDA_0 FNC=RFNC_LEARNING SUP=RPAG_LEARNING").id,
       ecu.Id(kSensorTable), ecu.Add(kCommand, "Self learning command", 0).id, ecu.Id(kState),
       ecu.AddTable(kRecord, "Self learning record", MakeTable({3000, 3000, 40, 40, 3000, 40, kNoCorrection}))
           .id,
       ecu.AddMap(kTimeMap, "Injection time",
                  Map({2000, 2400, 2800, 3200, 3000, 3600, 4200, 4800, 4000, 4800, 5600, 6400}))
           .id,
       ecu.AddMap(kQualityMap, "Self learning quality", Map(std::vector<Word>(12))).id});
}

// The ECU learns while the last command that it was sent tells it to: each tick it measures the next point
// of the grid, a little rich.
void SetState(SimulatedHost& host, SimulatedEcu& ecu, int state) {
  ecu[kState].value = state;
  host.Post(ecu, "STASETAPR", kState);
}

void Measure(SimulatedHost& host, SimulatedEcu& ecu) {
  const auto point = static_cast<std::size_t>(ecu.timeMs / 100);
  const Word speed = kSpeeds[point % kSpeeds.size()];
  const Word load = kLoads[point / kSpeeds.size() % kLoads.size()];
  ecu[kRecord].value = MakeTable({speed, speed, load, load, speed, load, kNoCorrection - 20});
  host.Post(ecu, "DATSETAPR", kRecord);
  SetState(host, ecu, kActive);
}

void OnRequest(SimulatedHost& host, SimulatedEcu& ecu, const Request& request) {
  if (request.service != HOST_TRANSFER) return;
  if (request.name == kCommand && request.data.integer() == kTransmit) {
    SetState(host, ecu, ecu[kCommand].value.integer() == 0 ? kOff : kWaiting);
  } else if (request.name == kRecord && request.data.integer() == kRecordRequest) {
    Measure(host, ecu);
  }
}

void OnTick(SimulatedHost& host, SimulatedEcu& ecu) {
  const Payload* command = ecu.Sent(kCommand);
  if (!command || command->integer() == kOff) return;
  const int state = ecu[kState].value.integer();
  if (state == kWaiting || state == kActive) SetState(host, ecu, state == kWaiting ? kActive : kRecording);
}

// What the ECU was last sent keeps it learning.
Names Forced(const SimulatedEcu& ecu) {
  const Payload* sent = ecu.Sent(kCommand);
  return sent && sent->integer() != kOff ? Names{kCommand} : Names{};
}

const SampleRegistration kSample({
    .name = "OrvApr",
    .module = "ORVAPR",
    .exports = {"RUNSETAPR", "CLSSETAPR", "SAVSETAPR", "SENSETAPR", "VALSETAPR", "QUASETAPR", "STASETAPR",
                "CMDSETAPR", "DATSETAPR", "DEBSETAPR", "RSTSETAPR", "FEMSETAPR", "ERRSETAPR", "ERQSETAPR",
                "ERTSETAPR", "FEQSETAPR", "FETSETAPR", "CONSETAPR", "TIMSETAPR", "DECSETAPR"},
    .textExports = {"STAAPPREN", "QUALAPP"},
    .descriptor = "DSC_APR",
    .report = 1010,
    .watches = {{kSensorTable, "SENSETAPR"},
                {kTimeMap, "VALSETAPR"},
                {kQualityMap, "QUASETAPR"},
                {kState, "STASETAPR"},
                {kCommand, "CMDSETAPR"},
                {kRecord, "DATSETAPR"}},
    .actions = {{
        .label = "Self learning",
        .begin = "DEBSETAPR",
        .reset = "RSTSETAPR",
        .transmitted = "FEMSETAPR",
        .failed = "ERRSETAPR",
        .tag = "ESELF_LEARNING",
        .dialog = 1021,
        .needsMachine = true,
        .confirm =
            [](Dialog& dialog) {
              dialog.Click(kStartLearning);
              SimulatedHost::LetTimePass(1200);
              if (dialog.Text(kStateText).empty()) SimulatedUser::Complain("the learning state is not shown");
              dialog.Cancel();
            },
    }},
    .describe = DescribeLearning,
    .spoil = [](SimulatedEcu& ecu) { ecu[kQualityMap].SetWord(EcuMap::kHeaderWords + 7, 5001); },
    .onTick = OnTick,
    .onRequest = OnRequest,
    .forced = Forced,
});

}  // namespace
}  // namespace orv::sim
