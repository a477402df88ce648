#include "simulator/BaseEngine.h"

#include "ecu/SensorTable.h"
#include "ui/Texts.h"

namespace orv::sim {
namespace {

constexpr std::size_t kTypeCodeWord = 6;
constexpr Word kIgnitionCommand = 0x1000;

void Append(Variable& table, const std::vector<Word>& record) {
  EcuTable body = table.value.words();
  body.erase(body.begin());
  body.insert(body.end(), record.begin(), record.end());
  table.value = MakeTable(body);
}

void AddMeasure(SimulatedEcu& ecu, const char* name, const char* caption, int max, const char* format,
                double scale) {
  Variable& measure = ecu.AddListed(name, caption, kClassSel);
  measure.max = max;
  measure.format = [=](int value) { return Format(format, value * scale); };
  DeclareInput(ecu, name);
}

}  // namespace

void DescribeBaseEngine(SimulatedEcu& ecu) {
  ecu.userValues = {
      {"VALUSER_LSTSEL", kClassSel}, {"VALUSER_LSTSXC", kClassSxc}, {"VALUSER_LSTSYC", kClassSyc},
      {"VALUSER_LSTPIL", kClassPil}, {"VALUSER_LSTPID", kClassPid}, {"VALUSER_LSTRME", kClassRme},
      {"VALUSER_LSTRXC", kClassRxc}, {"VALUSER_LSTRYC", kClassRyc}, {"VALUSER_LSTINF", kClassInf},
      {"VALUSER_LSTAAN", kClassAan}, {"VALUSER_LSTARS", kClassArs}};
  ecu.AddTable(kSensorTable, "Inputs", MakeTable({}));
  ecu.AddTable(kCommandTable, "Commands", MakeTable({}));
  DeclareCommand(ecu, kIgnitionCommand);

  AddMeasure(ecu, kEngineSpeed, "Engine speed", 20000, "%.0f rpm", 1);
  AddMeasure(ecu, kThrottle, "Throttle position", 1000, "%.1f %%", 0.1);
  AddMeasure(ecu, kManifoldPressure, "Manifold pressure", 4000, "%.0f mbar", 1);
  AddMeasure(ecu, kWaterTemperature, "Water temperature", 1500, "%.1f C", 0.1);
}

std::size_t DeclareInput(SimulatedEcu& ecu, const std::string& input, Word typeCode) {
  Variable& table = ecu[kSensorTable];
  const EcuTable words = table.value.words();
  std::size_t first = 1;
  while (first < words.size() && IdPair::At(words, first).raw() != ecu.Id(input))
    first += SensorTable::kRecordWords;
  if (first == words.size()) {
    std::vector<Word> record{ecu.Low(input), ecu.High(input)};
    record.resize(SensorTable::kRecordWords);
    Append(table, record);
  }
  table.SetWord(first + kTypeCodeWord, typeCode);
  return first;
}

void DeclareCommand(SimulatedEcu& ecu, Word code) { Append(ecu[kCommandTable], {code, 0, 0}); }

}  // namespace orv::sim
