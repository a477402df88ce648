#include "SpeedControlMachine.h"

#include <algorithm>

#include "SpeedSourceDialog.h"
#include "dialogs/CVekCalMapDialog.h"
#include "plugin/Rules.h"
#include "resource.h"

namespace orv::ptl {
namespace {

// The elements of the descriptor. The three whose meaning is not known must still name variables.
enum : std::size_t {
  kRulesText = 1,
  kInputTable,
  kWheelVariable,
  kConfigTable,
  kTargetMapId,
  kRcoMapId,
  kFirstUnusedName,
  kResetMapId = 10,
  kDescriptorSize
};

constexpr char kPitLaneInput[] = "PIT_LANE_0";
constexpr char kPitLanePage[] = "REXE_PITLANE";

constexpr ReportLayout kReport{IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE};
constexpr ScaleDialogLayout kScaleDialog{IDD_SCALE_INPUTS, IDC_VERTICAL, IDC_HORIZONTAL, IDS_NO_DATA};
constexpr EditRules kEdit{.notReceived = IDS_NOT_RECEIVED,
                          .repairsMalformed = true,
                          .captionInRefusal = true,
                          .written = WrittenUntil::NextRun};

}  // namespace

SpeedControlMachine::SpeedControlMachine(Host& host)
    : ControlledMachine(host, kReport), access_(host, MapInputAccess::Lists::Extended), edit_(*this, kEdit) {}

bool SpeedControlMachine::Load(const std::string& descriptor) {
  return access_.Read() && ParseDescriptor(descriptor);
}

bool SpeedControlMachine::ParseDescriptor(const std::string& name) {
  const auto descriptor = host_.ReadHostIntTable(name);
  if (!descriptor || descriptor->size() != kDescriptorSize) return false;
  const DescriptorTable& ids = *descriptor;
  std::string unused;
  const bool loaded =
      inputTable_.Load(host_, ids[kInputTable]) && LoadName(host_, ids[kWheelVariable], wheelVariable_) &&
      LoadWheels() && config_.Load(host_, ids[kConfigTable]) &&
      LoadName(host_, ids[kTargetMapId], maps_[kTargetMap]) &&
      LoadName(host_, ids[kRcoMapId], maps_[kRcoMap]) &&
      std::all_of(ids.begin() + kFirstUnusedName, ids.begin() + kResetMapId,
                  [&](VariableId id) { return LoadName(host_, id, unused); }) &&
      LoadName(host_, ids[kResetMapId], maps_[kResetMap]) && LoadId(host_, kPitLaneInput, pitLane_);
  if (!loaded) return false;
  auto rules = LoadRules(host_, ids[kRulesText]);
  if (rules) rules_ = std::move(*rules);
  return rules.has_value();
}

bool SpeedControlMachine::LoadWheels() {
  const auto value = host_.ReadHostInt(wheelVariable_);
  if (value) wheels_ = WheelSpeedWord::From(*value);
  return value.has_value();
}

void SpeedControlMachine::Start() {
  ScanInputTable();
  Recheck();
}

void SpeedControlMachine::ScanInputTable() {
  const auto sensors = ScanSensorTable(host_, inputTable_);
  inputTableUsable_ = sensors.has_value();
  pitLaneMeasured_ = false;
  if (!sensors) return;
  // The first record of the input decides.
  const auto record = std::ranges::find(sensors->records, pitLane_, &SensorRecord::input);
  pitLaneMeasured_ = record != sensors->records.end() && record->IsMeasured();
}

void SpeedControlMachine::OnConfigTableChanged(const std::string& name) {
  if (Reload(name, config_)) RecheckUnlessEditing();
}

void SpeedControlMachine::OnInputTableChanged(const std::string& name) {
  if (!Reload(name, inputTable_)) return;
  ScanInputTable();
  RecheckUnlessEditing();
}

void SpeedControlMachine::OnWheelVariableChanged(const std::string& name) {
  int value = 0;
  if (!Reload(name, wheelVariable_, value)) return;
  wheels_ = WheelSpeedWord::From(value);
  RecheckUnlessEditing();
}

void SpeedControlMachine::OnConnected(const std::string&) {
  if (IsLoaded()) RequestRuleVariables();
}

// Whatever changed, the check waits for the end of an edit, and runs once then.
void SpeedControlMachine::RecheckUnlessEditing() {
  if (edit_.IsEditing()) return edit_.Defer(config_.name, [this] { Recheck(); });
  Recheck();
}

void SpeedControlMachine::Recheck() {
  CheckConfiguration();
  ApplyRuleRecords();
  RequestRuleVariables();
}

void SpeedControlMachine::CheckConfiguration() {
  // Without a valid wheel word or input table the check does not run, and the table keeps its state.
  sourceIsValid_ = false;
  const auto check = [this](const EcuTable& words) {
    SpeedControlCheck result = CheckSpeedControl(words, wheels_, pitLaneMeasured_, access_.Test());
    sourceIsValid_ = result.sourceIsValid;
    return result.findings;
  };
  report_.SetText(wheels_.valid && inputTableUsable_ ? config_.Control(host_, check)
                                                     : config_.SkipControl(host_));
  PublishScaleInputs();
}

// A table that is not consistent publishes no input at all.
void SpeedControlMachine::PublishScaleInputs() {
  const auto table = SpeedControlTable::From(config_.words);
  const bool publishes = table && pitLaneMeasured_ && config_.state == CheckState::Consistent &&
                         SpeedSourceOf(config_.words) != 0;
  for (std::size_t map = 0; map < kMapCount; ++map) {
    host_.WriteHostScaleInputs(maps_[map], publishes ? table->maps[map] : ScaleInputs{});
  }
}

bool SpeedControlMachine::IsSpeedLimited() const {
  return pitLaneMeasured_ && sourceIsValid_ && IsSingleSource(SpeedSourceOf(config_.words));
}

void SpeedControlMachine::ApplyRuleRecords() {
  const bool enabled = IsSpeedLimited();
  for (const RuleRecord& record : rules_) ApplyRuleRecord(host_, record, enabled);
  if (!host_.QueryHostPage(kPitLanePage)) return;
  // The page stays open on a table of the right size, so that the user can repair it.
  const CheckState state = config_.state;
  const bool pageOpen = state != CheckState::NotChecked && SpeedControlTable::From(config_.words) &&
                        ((pitLaneMeasured_ && IsReadable(state)) || state == CheckState::Malformed);
  host_.EnableHostPage(kPitLanePage, pageOpen);
}

void SpeedControlMachine::RequestRuleVariables() {
  if (IsSpeedLimited()) orv::RequestRuleVariables(host_, rules_);
}

std::optional<SpeedControlTable> SpeedControlMachine::Admit(EditAction& action) {
  action.Edit(config_.name);
  auto table = SpeedControlTable::From(config_.words);
  if (!action.Admit(config_, table.has_value())) return std::nullopt;
  return table;
}

void SpeedControlMachine::BeginMapEdit(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  const auto found = std::ranges::find(maps_, action->ObjectInTag());
  if (found == maps_.end()) return action->End();
  const auto map = static_cast<std::size_t>(found - maps_.begin());
  auto table = Admit(*action);
  if (!table) return;

  CVekCalMapDialog dialog(host_, kScaleDialog, MachineTitle(host_, LoadTextW(IDS_DIALOG_TITLE)),
                          access_.Filter(), table->maps[map]);
  if (!action->Run(dialog)) return;
  table->maps[map] = dialog.inputs();
  action->Commit(config_, table->ToTable());
}

void SpeedControlMachine::BeginSpeedSourceEdit(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  auto table = Admit(*action);
  if (!table) return;

  // A source that failed the check, or was never checked, is offered as none.
  SpeedSourceDialog dialog(MachineTitle(host_, LoadTextW(IDS_DIALOG_TITLE)), wheels_,
                           sourceIsValid_ ? table->settings[0] : Word{0});
  if (!action->Run(dialog)) return;
  SetSpeedSource(*table, dialog.source());
  action->Commit(config_, table->ToTable());
}

}  // namespace orv::ptl
