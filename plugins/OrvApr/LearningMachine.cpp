#include "LearningMachine.h"

#include <algorithm>
#include <utility>

#include "LearningDialog.h"
#include "LearningTables.h"
#include "plugin/Rules.h"
#include "resource.h"

namespace orv::apr {
namespace {

// The elements of the descriptor.
enum : std::size_t {
  kRulesText = 1,
  kSensorTable,
  kCommand,
  kState,
  kRecord,
  kTimeMap,
  kQualityMap,
  kDescriptorSize
};

constexpr int kLearn = 1;
constexpr int kOff = 0;
constexpr char kLambda[] = "LAMBDA_0";
// The ECU's learning record is asked for with this mode.
constexpr TransferMode kRecordRequest = kTransferOnDisconnection;

constexpr ReportLayout kReport{IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE};
constexpr EditRules kEdit{.whenBusy = Busy::TakeOverUnlessOpen,
                          .notReceived = IDS_NOT_RECEIVED,
                          .captionInTransmissionError = ErrorCaption::BeforeErrorText};

}  // namespace

LearningMachine::LearningMachine(Host& host) : ControlledMachine(host, kReport), edit_(*this, kEdit) {}

bool LearningMachine::Load(const std::string& descriptor) {
  if (!ParseDescriptor(descriptor)) return false;
  // Whatever the document held, the ECU does not learn unless a learning action asks it to. Only this write
  // of the command does not expect its echo.
  learning_.emplace(host_, EngineRelease{{command_.name, kOff}});
  learning_->ReleaseThrough([this] { return host_.WriteHostInt(command_.name, kOff) && TransmitOff(); });
  return true;
}

// A closed configuration takes no notice of the learning state: a command still held goes off now, and once
// more at the RST that may follow.
void LearningMachine::Close(const std::string& descriptor) {
  const bool loaded = IsLoaded();
  CloseConfiguration(descriptor);
  if (loaded && !IsLoaded() && IsCommandHeld()) SwitchCommandOff();
}

void LearningMachine::Retire() {
  ControlledMachine::Retire();
  if (IsCommandHeld()) SwitchCommandOff();
}

bool LearningMachine::ParseDescriptor(const std::string& name) {
  const auto descriptor = host_.ReadHostIntTable(name);
  if (!descriptor || descriptor->size() != kDescriptorSize) return false;
  const DescriptorTable& ids = *descriptor;
  const bool loaded = LoadName(host_, ids[kSensorTable], sensorTable_.name) && ReadSensors() &&
                      command_.Load(host_, ids[kCommand]) && learningState_.Load(host_, ids[kState]) &&
                      record_.Load(host_, ids[kRecord]) && times_.Load(host_, ids[kTimeMap]) &&
                      qualities_.Load(host_, ids[kQualityMap]);
  if (!loaded) return false;
  auto rules = LoadRules(host_, ids[kRulesText]);
  if (rules) rules_ = std::move(*rules);
  return rules.has_value();
}

// False only when the table cannot be read; one the host holds with errors measures nothing.
bool LearningMachine::ReadSensors() {
  measured_.clear();
  if (!sensorTable_.Read(host_)) return false;
  const auto sensors = ScanSensorTable(host_, sensorTable_);
  for (const SensorRecord& record : sensors ? sensors->records : std::vector<SensorRecord>{}) {
    if (record.IsMeasured()) measured_.insert(record.input);
  }
  return true;
}

bool LearningMachine::IsLearning() const { return edit_.action() && edit_.action()->IsCurrent(); }

LearningDialog* LearningMachine::dialog() const {
  return IsLearning() ? edit_.dialog<LearningDialog>() : nullptr;
}

void LearningMachine::OnSensorTableChanged(const std::string& name) {
  if (HasChanged(name, sensorTable_.name) && ReadSensors() && IsLoaded()) Check();
}

void LearningMachine::OnTimeMapChanged(const std::string& name) {
  if (IsLoaded() && name == times_.name && timesEcho_.Swallow()) return;
  if (Reload(name, times_)) Check();
}

void LearningMachine::OnQualityMapChanged(const std::string& name) {
  if (IsLoaded() && name == qualities_.name && qualitiesEcho_.Swallow()) return;
  if (Reload(name, qualities_)) Check();
}

void LearningMachine::OnStateChanged(const std::string& name) {
  if (!IsLoaded() || name != learningState_.name || !learningState_.Read(host_)) return;
  if (IsLearning()) {
    if (LearningDialog* shown = dialog()) shown->RefreshState();
  } else if (learningState_.value != kOff) {
    SwitchCommandOff();
  }
}

// Learning that the plug-in did not ask for is undone.
void LearningMachine::OnCommandChanged(const std::string& name) {
  if (!IsLoaded() || name != command_.name || commandEcho_.Swallow()) return;
  if (command_.Read(host_) && command_.value != kOff) SwitchCommandOff();
}

void LearningMachine::OnRecordArrived(const std::string& name) {
  if (!IsLoaded() || name != record_.name || !IsLearning()) return;
  // A record that could not be read, or is of another size, teaches nothing.
  if (!record_.Read(host_) || !LearningRecord::From(record_.words)) return;
  if (LearningDialog* shown = dialog()) shown->Learn();
}

// A machine that measures its mixture again may report OFF once before it takes the command.
void LearningMachine::OnConnected(const std::string&) {
  if (!IsLearning()) return;
  const auto lambda = host_.ReadHostVariableId(kLambda);
  if (!lambda || !measured_.contains(*lambda)) return EndLearning();
  if (LearningDialog* shown = dialog()) shown->ForgetStateSeen();
}

void LearningMachine::BeginLearning(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  if (!host_.IsConnected()) {
    ShowMachineMessage(host_, IDS_CONNECTION_LOST);
    return action->End();
  }
  if (!action->Admit(state_, true, {})) return;
  action->Open(
      std::make_unique<LearningDialog>(*this, MachineTitle(host_, LoadTextW(IDS_DIALOG_TITLE), L" - ")));
}

void LearningMachine::Reset(const std::string& tag) {
  if (!edit_.IsRunning(tag)) return;
  if (LearningDialog* shown = edit_.dialog<LearningDialog>()) shown->Dismiss();
  SwitchCommandOff();
  running_ = false;
  // Writing the command may have let another action begin.
  if (!edit_.IsRunning(tag)) return;
  edit_.Defer(times_.name, [this] { Check(); });
  edit_.Reset(tag);
}

void LearningMachine::OnCommandTransmitted(const std::string& name) {
  if (name != command_.name || !IsCommandHeld() || !learningCommandSent_) return;
  if (LearningDialog* shown = dialog()) shown->StartRun();
}

void LearningMachine::OnTransmissionError(Sent sent, const std::string& name) {
  const std::string& watched = sent == Sent::Command  ? command_.name
                               : sent == Sent::Record ? record_.name
                                                      : times_.name;
  if (IsLearning() && name == watched) edit_.action()->ReportTransmissionError(name);
}

void LearningMachine::EndLearning() {
  if (EditAction* action = edit_.action()) action->End();
}

void LearningMachine::SendLearningCommand() {
  if (!IsLearning()) return;
  // Held even when the write is refused: the host may hold the value all the same.
  learning_->Force();
  if (!commandEcho_.Write(host_, command_.name, kLearn)) return EndLearning();
  learning_->Force();
  // An RST that came in during the write switched the command off before the host stored our value.
  if (!IsLearning()) return SwitchCommandOff();
  learningCommandSent_ = true;
  TransmitOrEnd(command_.name);
}

// The maps are sent after every step, changed or not.
void LearningMachine::SendInjectionTimeMap(const EcuTable& map) {
  if (!IsLearning()) return;
  if (!timesEcho_.Write(host_, times_.name, map)) return EndLearning();
  times_.words = map;
  TransmitOrEnd(times_.name);
}

void LearningMachine::SendQualityMap(const EcuTable& map) {
  if (!IsLearning() || map == qualities_.words) return;
  if (!qualitiesEcho_.Write(host_, qualities_.name, map)) return EndLearning();
  qualities_.words = map;
  TransmitOrEnd(qualities_.name);
}

void LearningMachine::RequestDataRecord() { host_.RequestTransfer(record_.name, kRecordRequest); }

// A machine that is not connected gets the value when it is. Nothing is sent for an action that is gone.
void LearningMachine::TransmitOrEnd(const std::string& name) {
  const auto link = host_.ReadMachineLinkState();
  if (!IsLearning()) return;
  if (!link) return EndLearning();
  if (*link != kNotConnected && !host_.SendHostCommand(name)) EndLearning();
}

bool LearningMachine::IsCommandHeld() const { return learning_ && learning_->IsHeld(); }

// Whoever set the command, the host may hold it, and the off goes whatever is known of it. A value that could
// not be written is not transmitted either: the host may still hold a learning command. An off that does not
// get through is owed, and every later export sends it again until it does.
void LearningMachine::SwitchCommandOff() {
  learningCommandSent_ = false;
  learning_->ReleaseThrough(
      [this] { return commandEcho_.Write(host_, command_.name, kOff) && TransmitOff(); });
}

bool LearningMachine::TransmitOff() { return !host_.IsLive() || host_.SendHostCommand(command_.name); }

bool LearningMachine::Check() {
  if (IsLearning()) return CheckForLearning();
  if (!host_.IsReceived(times_.name) || !host_.IsReceived(qualities_.name) ||
      !host_.IsReceived(record_.name)) {
    PushRules();
    report_.SetText(Text());
    return false;
  }

  const Findings findings = CheckLearningTables(record_.words, times_.words, qualities_.words);
  // A malformed record is the only fault that the host marks, and only a clean check clears it.
  if (findings.state() == CheckState::Malformed) {
    state_ = CheckState::Malformed;
    if (host_.IsPresent(record_.name)) host_.SetHostErrorMark(record_.name, true);
  } else if (!findings.empty() && state_ != CheckState::Malformed) {
    state_ = CheckState::Errors;
  } else if (findings.empty()) {
    state_ = CheckState::Consistent;
    host_.SetHostErrorMark(record_.name, false);
  }
  PushRules();
  report_.SetText(
      findings.empty() ? Text() : LoadTextW(IDS_LEARNING_IMPOSSIBLE) + L'\n' + JoinTexts(findings.texts()));
  return findings.empty();
}

// Leaves the check state, the marks and the rules alone.
bool LearningMachine::CheckForLearning() {
  const std::vector<TextId> stops = CheckLearningMaps(times_.words, qualities_.words, running_);
  if (stops.empty()) {
    report_.SetText(Text());
    return true;
  }
  EndLearning();
  report_.SetText(LoadTextW(IDS_LEARNING_STOPPED) + L'\n' + JoinTexts(stops));
  return false;
}

// A rule is on while its key is a measured input, as long as some rule switches a function.
void LearningMachine::PushRules() {
  const bool switchesFunctions =
      std::ranges::any_of(rules_, [](const RuleRecord& record) { return !record.functions.empty(); });
  for (const RuleRecord& record : rules_) {
    ApplyRuleRecord(
        host_, record,
        switchesFunctions && state_ != CheckState::Malformed && measured_.contains(record.keys[0]));
  }
}

}  // namespace orv::apr
