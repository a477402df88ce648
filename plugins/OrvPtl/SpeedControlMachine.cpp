#include "SpeedControlMachine.h"

#include <algorithm>

#include "SpeedSourceDialog.h"
#include "resource.h"

namespace orv::ptl {
namespace {

// The descriptor names the maps from this element on.
constexpr std::size_t kTargetMapElement = 5;

constexpr char kPitLaneInput[] = "PIT_LANE_0";
constexpr char kPitLanePage[] = "REXE_PITLANE";

constexpr wheelpid::WheelPidResources kResources{
    .report = {IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE},
    .scaleDialog = {IDD_SCALE_INPUTS, IDC_VERTICAL, IDC_HORIZONTAL, IDS_NO_DATA},
    .notReceived = IDS_NOT_RECEIVED,
    .dialogTitle = IDS_DIALOG_TITLE,
};

}  // namespace

SpeedControlMachine::SpeedControlMachine(Host& host) : WheelPidMachine(host, kResources, kTargetMapElement) {}

bool SpeedControlMachine::LoadInputIds() { return LoadId(host_, kPitLaneInput, pitLane_); }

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
  if (Reload(name, wheelVariable_)) RecheckUnlessEditing();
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
    SpeedControlCheck result = CheckSpeedControl(words, wheels(), pitLaneMeasured_, access_.Test());
    sourceIsValid_ = result.sourceIsValid;
    return result.findings;
  };
  report_.SetText(wheels().valid && inputTableUsable_ ? config_.Control(host_, check)
                                                      : config_.SkipControl(host_));
  PublishScaleInputs();
}

// A table that is not consistent publishes no input at all.
void SpeedControlMachine::PublishScaleInputs() {
  const auto table = SpeedControlTable::From(config_.words);
  const bool publishes = table && pitLaneMeasured_ && config_.state == CheckState::Consistent &&
                         SpeedSourceOf(config_.words) != 0;
  PublishMapInputs(publishes ? table : std::nullopt);
}

bool SpeedControlMachine::IsControlling() const {
  return pitLaneMeasured_ && sourceIsValid_ && IsSingleSource(SpeedSourceOf(config_.words));
}

void SpeedControlMachine::ApplyRuleRecords() {
  SwitchRules();
  if (!host_.QueryHostPage(kPitLanePage)) return;
  // The page stays open on a table of the right size, so that the user can repair it.
  const CheckState state = config_.state;
  const bool pageOpen = state != CheckState::NotChecked && SpeedControlTable::From(config_.words) &&
                        ((pitLaneMeasured_ && IsReadable(state)) || state == CheckState::Malformed);
  host_.EnableHostPage(kPitLanePage, pageOpen);
}

void SpeedControlMachine::BeginSpeedSourceEdit(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  auto table = Admit<SpeedControlTable>(*action);
  if (!table) return;

  // A source that failed the check, or was never checked, is offered as none.
  SpeedSourceDialog dialog(DialogTitle(), wheels(), sourceIsValid_ ? table->settings[0] : Word{0});
  if (!action->Run(dialog)) return;
  SetSpeedSource(*table, dialog.source());
  action->Commit(config_, table->ToTable());
}

}  // namespace orv::ptl
