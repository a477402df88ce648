#include "TractionMachine.h"

#include <algorithm>

#include "resource.h"

namespace orv::ctc {
namespace {

// The descriptor names the gear map before the others.
constexpr std::size_t kGearMapElement = 5;
constexpr std::size_t kTargetMapElement = 6;

constexpr wheelpid::WheelPidResources kResources{
    .report = {IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE},
    .scaleDialog = {IDD_SCALE_INPUTS, IDC_VERTICAL, IDC_HORIZONTAL, IDS_NO_DATA},
    .notReceived = IDS_NOT_RECEIVED,
    .dialogTitle = IDS_DIALOG_TITLE,
};

}  // namespace

TractionMachine::TractionMachine(Host& host) : WheelPidMachine(host, kResources, kTargetMapElement) {}

bool TractionMachine::LoadModuleNames(const DescriptorTable& ids) {
  return LoadName(host_, ids[kGearMapElement], gearMap_);
}

// The push switch serves nothing here, but a machine without it is not one this module knows.
bool TractionMachine::LoadInputIds() {
  return std::ranges::all_of(std::array{&gear_, &pushSwitch_, &traction_},
                             [this](Input* input) { return LoadId(host_, input->name, input->id); });
}

void TractionMachine::Start() {
  CheckConfiguration();
  ScanInputTable();
  Push();
}

void TractionMachine::ScanInputTable() {
  const auto sensors = ScanSensorTable(host_, inputTable_);
  gear_.measured = sensors && sensors->IsMeasured(gear_.id);
  traction_.measured = sensors && sensors->IsMeasured(traction_.id);
}

void TractionMachine::OnConfigTableChanged(const std::string& name) {
  if (!Reload(name, config_)) return;
  // Under the dialog only the check waits for the end of the edit.
  if (edit_.IsEditing(config_.name)) return edit_.Defer(config_.name, [this] { CheckConfiguration(); });
  CheckConfiguration();
  Push();
}

// The inputs and the wheels decide only whether traction control works: the configuration is not checked
// again.
void TractionMachine::OnInputTableChanged(const std::string& name) {
  if (!Reload(name, inputTable_)) return;
  ScanInputTable();
  Push();
}

void TractionMachine::OnWheelVariableChanged(const std::string& name) {
  if (Reload(name, wheelVariable_)) Push();
}

void TractionMachine::CheckConfiguration() {
  report_.SetText(
      config_.Control(host_, [this](const EcuTable& words) { return CheckTraction(words, access_.Test()); }));
  PublishScaleInputs();
}

// Only a consistent table publishes its inputs.
void TractionMachine::PublishScaleInputs() {
  PublishMapInputs(config_.state == CheckState::Consistent ? TractionTable::From(config_.words)
                                                           : std::nullopt);
}

void TractionMachine::Push() {
  ApplyRuleRecords();
  RequestRuleVariables();
}

bool TractionMachine::IsControlling() const {
  const WheelSpeedWord wheels = this->wheels();
  return traction_.measured && wheels.driving && wheels.nonDriving;
}

void TractionMachine::ApplyRuleRecords() {
  SwitchRules();
  host_.WriteHostHorizontalScaleInput(gearMap_, gear_.measured ? gear_.id : kNoVariable);
}

}  // namespace orv::ctc
