#include "ProtectionMachine.h"

#include "plugin/Rules.h"

namespace orv::prt {
namespace {

// The elements of the descriptor.
enum { kAvailabilityText = 1, kSelectionText, kSensorTable, kCommandTable, kDescriptorSize };

}  // namespace

bool ProtectionMachine::Load(const std::string& descriptor) {
  const auto ids = host_.ReadHostIntTable(descriptor);
  if (!ids || ids->size() != kDescriptorSize) return false;
  if (!sensorTable_.Load(host_, (*ids)[kSensorTable])) return false;
  ScanSensors();
  if (!commandTable_.Load(host_, (*ids)[kCommandTable])) return false;
  ScanCommands();
  return LoadRecords((*ids)[kAvailabilityText], protections_) &&
         LoadRecords((*ids)[kSelectionText], selections_);
}

bool ProtectionMachine::LoadRecords(VariableId text, RuleRecords& records) {
  auto loaded = LoadRules(host_, text, kProtectionSyntax);
  if (loaded) records = std::move(*loaded);
  return loaded.has_value();
}

// A table of the wrong shape, or one that the host does not hold without errors, measures and drives
// nothing, so the protections that depend on it go off.
void ProtectionMachine::ScanSensors() {
  measures_ = MeasuredInputs(ScanSensorTable(host_, sensorTable_).value_or(SensorTable{}));
}

void ProtectionMachine::ScanCommands() {
  commands_ = PresentCommands(ScanCommandTable(host_, commandTable_).value_or(CommandTable{}));
}

void ProtectionMachine::OnSensorTableChanged(const std::string& name) {
  if (!Reload(name, sensorTable_)) return;
  ScanSensors();
  Apply();
}

void ProtectionMachine::OnCommandTableChanged(const std::string& name) {
  if (!Reload(name, commandTable_)) return;
  ScanCommands();
  Apply();
}

// Every record is pushed again, so a name listed in several records ends as the last one says.
void ProtectionMachine::Apply() {
  for (const RuleRecord& protection : protections_) {
    ApplyRuleRecord(host_, protection, IsAvailable(protection, measures_, commands_));
  }
  for (const RuleRecord& selection : selections_) {
    const VariableId measure = SelectMeasure(selection, measures_);
    for (const std::string& map : selection.variables) host_.WriteHostHorizontalScaleInput(map, measure);
  }
}

}  // namespace orv::prt
