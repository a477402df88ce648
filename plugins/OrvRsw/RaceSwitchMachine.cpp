#include "RaceSwitchMachine.h"

#include "RaceSwitchDialog.h"
#include "dialogs/WordSlider.h"
#include "resource.h"

namespace orv::rsw {
namespace {

// The elements of the descriptor.
enum { kConfigTable = 1, kSensorTable, kSwitch, kDescriptorSize };

constexpr ReportLayout kReport{IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE};
constexpr EditRules kEdit{.whenBusy = Busy::TakeOverUnlessOpen};

}  // namespace

RaceSwitchMachine::RaceSwitchMachine(Host& host) : ControlledMachine(host, kReport), edit_(*this, kEdit) {}

bool RaceSwitchMachine::Load(const std::string& descriptor) {
  const auto ids = host_.ReadHostIntTable(descriptor);
  if (!ids || ids->size() != kDescriptorSize) return false;
  switch_ = (*ids)[kSwitch];
  return config_.Load(host_, (*ids)[kConfigTable]) && host_.GetVariableName(switch_) &&
         sensorTable_.Load(host_, (*ids)[kSensorTable]);
}

void RaceSwitchMachine::Start() {
  FindAnalogInput();
  Check();
}

// The switch is calculated when its input record takes the value of another variable.
void RaceSwitchMachine::FindAnalogInput() {
  constexpr Word kLastWiredType = 0xFF;
  calculated_ = false;
  input_.clear();
  const auto sensors = ScanSensorTable(host_, sensorTable_);
  const SensorRecord* record = sensors ? sensors->Find(switch_) : nullptr;
  if (!record || record->typeCode <= kLastWiredType || !(record->typeClass() & kLinkedInputClass)) return;
  calculated_ = true;
  input_ = host_.GetVariableName(record->linkedVariable.raw()).value_or("");
}

void RaceSwitchMachine::OnConfigTableChanged(const std::string& name) {
  if (Reload(name, config_)) edit_.CheckOrDefer(name, [this] { Check(); });
}

// Under the dialog the input is followed, but its check is not made up for.
void RaceSwitchMachine::OnSensorTableChanged(const std::string& name) {
  if (!Reload(name, sensorTable_)) return;
  FindAnalogInput();
  if (!edit_.IsEditing()) Check();
}

// A switch that is not calculated is not checked, whatever its table holds. Without the measurement range
// there is nothing to hold the levels against, and the last verdict stands, with what the report says of it.
void RaceSwitchMachine::Check() {
  if (!calculated_) {
    config_.state = CheckState::NotChecked;
    if (host_.IsReceived(config_.name)) host_.SetHostErrorMark(config_.name, false);
    return report_.SetText(Text());
  }
  if (!host_.IsReceived(config_.name)) return report_.SetText(config_.SkipControl(host_));
  Findings findings = Findings::Malformed(IDS_UNKNOWN_TABLE);
  if (RaceSwitchLevels::From(config_.words)) {
    const auto range = host_.ReadHostVariableRange(input_);
    if (!range) return;
    findings = CheckLevels(config_.words, *range);
  }
  config_.state = findings.state();
  MarkCheckState(host_, config_.name, config_.state);
  report_.SetText(findings);
}

// A table of another shape starts from the widest levels; any but a consistent one is brought into range,
// and a consistent one whose range has narrowed since is brought there by the sliders.
void RaceSwitchMachine::BeginEdit(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  action->Edit(config_);
  // Taken before the host is asked anything, which may let a table of another shape in.
  const CheckState state = config_.state;
  const auto table = RaceSwitchLevels::From(config_.words);
  if (!host_.IsReceived(config_.name)) return action->Refuse(IDS_NOT_RECEIVED);
  Text title = MachineTitle(host_, LoadTextW(IDS_SETTING_TITLE));
  const auto measured = host_.ReadHostVariableRange(input_);
  if (!measured) return action->End();

  const ValueRange range = WordRange(*measured);
  RaceSwitchLevels levels = table && state != CheckState::Malformed ? *table : RaceSwitchLevels{};
  if (state != CheckState::Consistent || !table) levels = levels.ClampedTo(range);

  RaceSwitchDialog dialog(host_, std::move(title), input_, levels, range);
  action->RunAndCommit(dialog, config_, [&] { return dialog.levels().ToTable(); });
}

}  // namespace orv::rsw
