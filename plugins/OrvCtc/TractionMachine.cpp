#include "TractionMachine.h"

#include <algorithm>

#include "dialogs/CVekCalMapDialog.h"
#include "plugin/Rules.h"
#include "resource.h"

namespace orv::ctc {
namespace {

// The elements of the descriptor. The three whose meaning is not known must still name variables.
enum : std::size_t {
  kRulesText = 1,
  kInputTable,
  kWheelVariable,
  kConfigTable,
  kGearMap,
  kSlipMapId,
  kRcoMapId,
  kFirstUnusedName,
  kResetMapId = 11,
  kDescriptorSize
};

constexpr ReportLayout kReport{IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE};
constexpr ScaleDialogLayout kScaleDialog{IDD_SCALE_INPUTS, IDC_VERTICAL, IDC_HORIZONTAL, IDS_NO_DATA};
constexpr EditRules kEdit{.notReceived = IDS_NOT_RECEIVED,
                          .repairsMalformed = true,
                          .captionInRefusal = true,
                          .written = WrittenUntil::NextRun};

}  // namespace

TractionMachine::TractionMachine(Host& host)
    : ControlledMachine(host, kReport), access_(host, MapInputAccess::Lists::Extended), edit_(*this, kEdit) {}

bool TractionMachine::Load(const std::string& descriptor) {
  return access_.Read() && ParseDescriptor(descriptor);
}

bool TractionMachine::ParseDescriptor(const std::string& name) {
  const auto descriptor = host_.ReadHostIntTable(name);
  if (!descriptor || descriptor->size() != kDescriptorSize) return false;
  const DescriptorTable& ids = *descriptor;
  std::string unused;
  const bool loaded =
      inputTable_.Load(host_, ids[kInputTable]) && LoadName(host_, ids[kWheelVariable], wheelVariable_) &&
      LoadWheels() && config_.Load(host_, ids[kConfigTable]) && LoadName(host_, ids[kGearMap], gearMap_) &&
      LoadName(host_, ids[kSlipMapId], maps_[kSlipMap]) && LoadName(host_, ids[kRcoMapId], maps_[kRcoMap]) &&
      std::all_of(ids.begin() + kFirstUnusedName, ids.begin() + kResetMapId,
                  [&](VariableId id) { return LoadName(host_, id, unused); }) &&
      LoadName(host_, ids[kResetMapId], maps_[kResetMap]) && LoadInputIds();
  if (!loaded) return false;
  auto rules = LoadRules(host_, ids[kRulesText]);
  if (rules) rules_ = std::move(*rules);
  return rules.has_value();
}

// The push switch serves nothing here, but a machine without it is not one this module knows.
bool TractionMachine::LoadInputIds() {
  return std::ranges::all_of(std::array{&gear_, &pushSwitch_, &traction_},
                             [this](Input* input) { return LoadId(host_, input->name, input->id); });
}

bool TractionMachine::LoadWheels() {
  const auto value = host_.ReadHostInt(wheelVariable_);
  if (value) wheels_ = WheelSpeedWord::From(*value);
  return value.has_value();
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
  int value = 0;
  if (!Reload(name, wheelVariable_, value)) return;
  wheels_ = WheelSpeedWord::From(value);
  Push();
}

void TractionMachine::OnConnected(const std::string&) {
  if (IsLoaded()) RequestRuleVariables();
}

void TractionMachine::CheckConfiguration() {
  report_.SetText(
      config_.Control(host_, [this](const EcuTable& words) { return CheckTraction(words, access_.Test()); }));
  PublishScaleInputs();
}

// Only a consistent table publishes its inputs.
void TractionMachine::PublishScaleInputs() {
  const auto table =
      config_.state == CheckState::Consistent ? TractionTable::From(config_.words) : std::nullopt;
  for (std::size_t map = 0; map < kMapCount; ++map) {
    host_.WriteHostScaleInputs(maps_[map], table ? table->maps[map] : ScaleInputs{});
  }
}

void TractionMachine::Push() {
  ApplyRuleRecords();
  RequestRuleVariables();
}

bool TractionMachine::IsTractionControlled() const {
  return traction_.measured && wheels_.driving && wheels_.nonDriving;
}

void TractionMachine::ApplyRuleRecords() {
  const bool enabled = IsTractionControlled();
  for (const RuleRecord& record : rules_) ApplyRuleRecord(host_, record, enabled);
  host_.WriteHostHorizontalScaleInput(gearMap_, gear_.measured ? gear_.id : kNoVariable);
}

void TractionMachine::RequestRuleVariables() {
  if (IsTractionControlled()) orv::RequestRuleVariables(host_, rules_);
}

void TractionMachine::BeginMapEdit(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  const auto found = std::ranges::find(maps_, action->ObjectInTag());
  if (found == maps_.end()) return action->End();
  const auto map = static_cast<std::size_t>(found - maps_.begin());
  action->Edit(config_.name);
  auto table = TractionTable::From(config_.words);
  if (!action->Admit(config_, table.has_value())) return;

  CVekCalMapDialog dialog(host_, kScaleDialog, MachineTitle(host_, LoadTextW(IDS_DIALOG_TITLE)),
                          access_.Filter(), table->maps[map]);
  if (!action->Run(dialog)) return;
  table->maps[map] = dialog.inputs();
  action->Commit(config_, table->ToTable());
}

}  // namespace orv::ctc
