#include "simulator/Sample.h"
#include "simulator/SimulatedHost.h"

namespace orv::sim {
namespace {

constexpr char kConfig[] = "CNF_KNK";
constexpr char kMap[] = "MAP_KNKCOR";
constexpr char kLevelVerb[] = "LEVSETKNK";
constexpr int kThresholdSpin = 1143;
constexpr int kTabs = 1022;
constexpr int kStartStop = 1125;
constexpr int kAutomatic = 1126;

constexpr int kCylinders = 4;
// The fourth cylinder is heard twice as loud as the others.
constexpr int kLevels[kCylinders] = {100, 100, 100, 200};
constexpr int kSamplesPerTick = 2;

std::string LevelName(int cylinder) { return "LEV_KNK_" + std::to_string(cylinder); }

// Threshold 25, window from 10 degrees, 7.16 kHz, the second and fourth cylinders on sensor 2.
EcuTable KnockConfiguration() {
  std::vector<Word> body{25, 910};
  body.insert(body.end(), 12, 0x8000);
  body.push_back(14663);
  body.push_back(0b1010);
  return MakeTable(body);
}

EcuTable EngineTable() {
  EcuTable table = MakeTable(std::vector<Word>(33));
  table[6] = kCylinders;
  return table;
}

EcuMap CorrectionMap(Word lines, Word columns) {
  EcuMap map{.cells = std::vector<Word>(std::size_t{lines} * columns, 0x8000)};
  for (Word line = 0; line < lines; ++line) map.vertical.push_back(static_cast<Word>(1000 + 500 * line));
  for (Word column = 0; column < columns; ++column) map.horizontal.push_back(static_cast<Word>(10 * column));
  return map;
}

void DescribeKnock(SimulatedEcu& ecu) {
  ecu.pages["RPAG_ALLKNK"] = std::nullopt;
  ecu.pages["RPAG_MESKNK"] = std::nullopt;
  ecu.pages["RPAG_KNKV6"] = std::nullopt;
  std::vector<int> descriptor{
      ecu.Add("RUL_KNK", "Knock command definitions", "CN0=8|32 DAT=KNK_BANK_0 CN0=32 SUP=RPAG_KNKV6").id,
      ecu.Add("FLG_KNK_0", "Knock detection configured").id,
      ecu.AddTable(kConfig, "Knock configuration", KnockConfiguration()).id,
      ecu.AddTable("TAB_KNKENGINE", "Engine", EngineTable()).id,
      ecu.Add("KNK_SENSOR_0", "Knock sensor 1").id,
      ecu.Add("KNK_SENSOR_1", "Knock sensor 2").id};
  for (int cylinder = 0; cylinder < 12; ++cylinder) {
    descriptor.push_back(ecu.Add(LevelName(cylinder), "Knock level " + std::to_string(cylinder + 1)).id);
  }
  descriptor.push_back(ecu.Add("KNK_RETARD_0", "Knock retard").id);
  descriptor.push_back(ecu.Add("KNK_COUNT_0", "Knock count").id);
  descriptor.push_back(ecu.Add("KNK_STATE_0", "Knock state").id);
  descriptor.push_back(ecu.AddMap(kMap, "Ignition advance knock correction", CorrectionMap(3, 4)).id);
  descriptor.push_back(ecu.Add("KNK_MAXCOR_0", "Maximum knock correction").id);
  descriptor.push_back(ecu.Add("KNK_ADVCOR_0", "Knock advance correction").id);
  descriptor.push_back(ecu.Add("KNK_WINDOW_0", "Knock window").id);
  ecu.Add("KNK_BANK_0", "Knock bank");
  ecu.AddDescriptor("DSC_KNK", descriptor);
}

// Once the plug-in has asked for a cylinder's level, the machine sends it at every tick.
void MarkMeasured(SimulatedHost&, SimulatedEcu& ecu, const Request& request) {
  if (request.service == HOST_TRANSFER && request.data.integer() == kTransferMeasuredValues)
    ecu[request.name].acquisitionA = 1;
}

void SendLevels(SimulatedHost& host, SimulatedEcu& ecu) {
  for (int cylinder = 0; cylinder < kCylinders; ++cylinder) {
    Variable& level = ecu[LevelName(cylinder)];
    if (level.acquisitionA == 0) continue;
    for (int sample = 0; sample < kSamplesPerTick; ++sample) {
      level.value = kLevels[cylinder] + (ecu.timeMs / 100 + sample + cylinder) % 5 - 2;
      host.Post(ecu, kLevelVerb, level.name);
    }
  }
}

// Half a minute of levels at 2500 rpm, then the cylinders are balanced.
void MeasureAndBalance(Dialog& dialog) {
  dialog.SelectTab(kTabs, 2);
  dialog.Click(kStartStop);
  SimulatedHost::LetTimePass(30000);
  dialog.Click(kStartStop);
  dialog.Click(kAutomatic);
  dialog.Ok();
}

SampleAction Calibration(const std::string& label, const std::string& tag, const Script& confirm) {
  return {.label = label,
          .begin = "DEBSETKNK",
          .reset = "RSTSETKNK",
          .transmitted = "FEMSETKNK",
          .failed = "ERRSETKNK",
          .tag = tag,
          .dialog = 1011,
          .confirm = confirm};
}

// The host's map editor, on a map that has grown too large for the module.
SampleAction MapEditor() {
  return {.label = "Correction map editor",
          .begin = "MAPEDIKNK",
          .reset = "MAPEDIKNK",
          .tag = kMap,
          .dialog = 1016,
          .endsItself = false,
          .onBegin =
              [](SimulatedEcu& ecu) {
                ecu[kMap].hasAlternateInputs = true;
                ecu[kMap].value = CorrectionMap(10, 14).ToTable();
              },
          .onReset =
              [](SimulatedEcu& ecu) {
                ecu[kMap].hasAlternateInputs = false;
                ecu[kMap].value = CorrectionMap(3, 4).ToTable();
              },
          .confirm = [](Dialog&) {},
          .cancel = [](Dialog&) {},
          .writesNoTable = "the host's own editor changes the map; the plug-in only follows it"};
}

std::vector<SampleAction> Actions() {
  SampleAction running =
      Calibration("Knock calibration, engine running", "CALKNK_RUNNING", MeasureAndBalance);
  running.needsMachine = true;
  running.prepare = [](SimulatedEcu& ecu) { ecu[kEngineSpeed].value = 2500; };
  return {Calibration("Knock calibration", "CALKNK",
                      [](Dialog& dialog) {
                        dialog.Spin(kThresholdSpin, 1);
                        dialog.Ok();
                      }),
          running, MapEditor()};
}

const SampleRegistration kSample({
    .name = "OrvKnk",
    .module = "ORVKNK",
    .exports = {"RUNSETKNK", "CLSSETKNK", "SAVSETKNK", "IMASETKNK", "EMASETKNK", "VALSETKNK", "ENGSETKNK",
                "MAPSETKNK", "MAPEDIKNK", "DEBSETKNK", "RSTSETKNK", "FEMSETKNK", "ERRSETKNK", "LEVSETKNK",
                "TIMSETKNK", "CONSETKNK", "DECSETKNK"},
    .descriptor = "DSC_KNK",
    .report = 1010,
    .watches = {{kConfig, "VALSETKNK"}, {"TAB_KNKENGINE", "ENGSETKNK"}, {kMap, "MAPSETKNK"}},
    .actions = Actions(),
    .describe = DescribeKnock,
    .spoil = [](SimulatedEcu& ecu) { ecu[kConfig].SetWord(2, 2000); },
    .onTick = SendLevels,
    .onRequest = MarkMeasured,
});

}  // namespace
}  // namespace orv::sim
