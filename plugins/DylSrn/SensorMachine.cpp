#include "SensorMachine.h"

#include <algorithm>

#include "CVekCalSrnDialog.h"
#include "TuningWindows.h"
#include "plugin/Rules.h"
#include "resource.h"

namespace orv::srn {
namespace {

// The descriptor: the rules text, then four elements for each sensor.
constexpr std::size_t kRulesText = 1;
constexpr std::size_t kFirstSensor = 2;
enum : std::size_t { kInput, kAngleVariable, kConfigTable, kAllowedTypes, kElementsPerSensor };
constexpr std::uint32_t kLowHalf = 0xFFFF;  // Of the input and of the allowed types.

constexpr char kUserList[] = "VALUSER_LSTSEL";
constexpr char kCamshaftTableName[] = "TAB_CNFVLM";
constexpr char kMinimumAdvance[] = "AVANCE_MINI_0";
constexpr char kMaximumAdvance[] = "AVANCE_MAXI_0";
// The pair that leaves the advance to the ECU's maps.
constexpr Word kFreeMinimum = 0;
constexpr Word kFreeMaximum = 0xFFFF;

constexpr ReportLayout kReport{.dialog = IDD_REPORT,
                               .list = IDC_REPORT_LIST,
                               .title = IDS_REPORT_TITLE,
                               .form = ReportForm::Blocks,
                               .lineCaptions = CaptionRequest::Nothing};
// CLS closes the sensor type dialog and ends its action: the close frees the sensor entries and the
// configuration's copies from which its OK builds the table it writes.
constexpr EditRules kTypeEdit{.notReceived = IDS_NOT_RECEIVED, .captionInRefusal = true};
// A tuning window that CLS leaves open goes on tuning the engine, and its Cancel still puts the angle back.
constexpr EditRules kAngleEdit{.notReceived = IDS_NOT_RECEIVED,
                               .captionInRefusal = true,
                               .follows = Follows::TransmittedTables,
                               .atClose = AtClose::KeepUntilRun};

// The crank sensor's text comes first, then one for each camshaft role.
TextId TitleOf(TextId crank, Role role) {
  return role == kCrank ? crank : crank + 1 + static_cast<TextId>(role);
}

}  // namespace

SensorMachine::SensorMachine(Host& host)
    : ControlledMachine(host, kReport),
      typeEdit_(*this, kTypeEdit),
      angleEdit_(*this, kAngleEdit),
      advance_(host, {{kMinimumAdvance, kFreeMinimum}, {kMaximumAdvance, kFreeMaximum}}) {}

bool SensorMachine::Load(const std::string& descriptor) {
  // The user list is read at each load, although no action of this module filters by it.
  host_.ReadHostUserValue(kUserList);
  const auto ids = host_.ReadHostIntTable(descriptor);
  if (!ids || ids->size() <= kFirstSensor || (ids->size() - kFirstSensor) % kElementsPerSensor != 0)
    return false;
  auto rules = LoadRules(host_, (*ids)[kRulesText]);
  if (!rules) return false;
  rules_ = std::move(*rules);
  for (std::size_t first = kFirstSensor; first < ids->size(); first += kElementsPerSensor) {
    if (!LoadSensor(*ids, first)) return false;
  }
  return true;
}

bool SensorMachine::LoadSensor(const DescriptorTable& ids, std::size_t first) {
  Sensor& sensor = sensors_.emplace_back();
  sensor.entry = {.input = static_cast<Word>(ids[first + kInput] & kLowHalf),
                  .allowedTypes = static_cast<Word>(ids[first + kAllowedTypes] & kLowHalf)};
  return LoadName(host_, ids[first + kAngleVariable], sensor.angleVariable) && sensor.entry.IsValid() &&
         sensor.table.Load(host_, ids[first + kConfigTable]);
}

void SensorMachine::OpenReports() {
  ControlledMachine::OpenReports();
  Names tables;
  for (const Sensor& sensor : sensors_) tables.push_back(sensor.table.name);
  report_.AddLinesFor(tables);
}

// One line, under the caption of no table.
void SensorMachine::ReportMajorError() {
  report_.Open();
  report_.AddLinesFor({""});
  report_.SetLine(0, LoadTextW(majorError()));
}

void SensorMachine::Start() {
  ApplyCamshaftTable();
  CheckAll();
}

bool SensorMachine::IsConfigurationUsable() const {
  return std::ranges::all_of(sensors_, [](const Sensor& sensor) { return IsUsable(sensor.table.state); });
}

void SensorMachine::OnConfigTableChanged(const std::string& name) {
  const auto found =
      std::ranges::find(sensors_, name, [](const Sensor& sensor) { return sensor.table.name; });
  if (!IsLoaded() || found == sensors_.end() || !Reload(name, found->table)) return;
  edits_.CheckOrDefer(name, [this, sensor = &*found] { Check(*sensor); });
}

void SensorMachine::OnCamshaftTableChanged(const std::string&) {
  if (!IsLoaded()) return;
  ApplyCamshaftTable();
  CheckAll();
}

// A missing or malformed table declares no camshaft, so the rules of the four roles switch off.
void SensorMachine::ApplyCamshaftTable() {
  camshafts_.name = kCamshaftTableName;
  const bool held = host_.HostVariableExists(camshafts_.name) &&
                    host_.ReadHostVariableFlag12(camshafts_.name) && camshafts_.Read(host_);
  if (!held) camshafts_.words.clear();
  const auto camshafts = CamshaftTable::From(camshafts_.words);
  if (!camshafts) camshafts_.words.clear();

  for (const RuleRecord& record : rules_) {
    const Role role = record.keys[0];
    const bool isCamshaftRole = role >= 0 && role < kCamshaftRoles;
    ApplyRuleRecord(host_, record, !isCamshaftRole || (camshafts && camshafts->DeclaresRole(role)));
  }
}

void SensorMachine::CheckAll() {
  for (Sensor& sensor : sensors_) Check(sensor);
}

void SensorMachine::Check(Sensor& sensor) {
  const std::size_t line = static_cast<std::size_t>(&sensor - sensors_.data());
  const Findings findings = sensor.table.Control(
      host_, [&](const EcuTable& words) { return CheckSensorConfig(words, sensor.entry.allowedTypes); });
  report_.SetLine(line, findings);
}

SensorMachine::Sensor* SensorMachine::FindSensor(Role role) {
  std::optional<Word> input = static_cast<Word>(kCrank);
  if (role != kCrank) {
    const auto camshafts = CamshaftTable::From(camshafts_.words);
    input = camshafts ? camshafts->InputWithRole(role) : std::nullopt;
  }
  if (!input) return nullptr;
  const auto found =
      std::ranges::find(sensors_, *input, [](const Sensor& sensor) { return sensor.entry.input; });
  return found == sensors_.end() ? nullptr : &*found;
}

// Only an action of the same kind and of the same sensor can take over a running one.
EditAction* SensorMachine::Begin(EditFamily& family, Role& running, Role role, const std::string& tag) {
  const bool isSame = family.IsRunning() && running == role;
  if (IsLoaded() && (typeEdit_.IsRunning() || angleEdit_.IsRunning()) && !isSame) {
    ShowMachineMessage(host_, IDS_BUSY);
    host_.EndHostAction(tag);
    return nullptr;
  }
  EditAction* action = family.Begin(tag);
  if (action) running = role;
  return action;
}

// By what the host holds of `variable` now, and by the sensor's last check.
bool SensorMachine::Admit(EditAction& action, const Sensor& sensor, const std::string& variable) {
  if (host_.ClassifyHostVariable(variable, Strictness::Strict) == Availability::NotReceived) {
    action.Refuse(IDS_NOT_RECEIVED, variable);
    return false;
  }
  if (sensor.table.state == CheckState::Malformed) {
    action.Refuse(IDS_UNKNOWN_FORMAT, variable);
    return false;
  }
  return true;
}

void SensorMachine::BeginTypeAction(Role role, const std::string& tag) {
  EditAction* action = Begin(typeEdit_, typeRole_, role, tag);
  if (!action) return;
  Sensor* sensor = FindSensor(role);
  if (!sensor) return action->End();
  action->Edit(sensor->table);
  // Taken before the host is asked anything; the copy may have been read again since its check.
  const auto config = SensorConfig::From(sensor->table.words);
  if (!Admit(*action, *sensor, sensor->table.name)) return;
  if (!config) return action->Refuse(IDS_UNKNOWN_FORMAT, sensor->table.name);

  CVekCalSrnDialog dialog(MachineTitle(host_, LoadTextW(TitleOf(IDS_CRANK_TYPE_TITLE, role))), sensor->entry,
                          config->type);
  if (action->Run(dialog)) action->Commit(sensor->table, SensorConfig{dialog.type()}.ToTable());
}

void SensorMachine::BeginAngleAction(Role role, const std::string& tag) {
  EditAction* action = Begin(angleEdit_, angleRole_, role, tag);
  if (!action) return;
  live_ = false;
  angleSensor_ = FindSensor(role);
  if (!angleSensor_) return action->End();
  const Sensor& sensor = *angleSensor_;
  action->Edit(sensor.table.name);
  if (!Admit(*action, sensor, sensor.angleVariable)) return;
  // Without the present angle, Cancel would have nothing to go back to.
  const auto angle = host_.ReadHostInt(sensor.angleVariable);
  if (!angle) return action->End();

  const Text title = MachineTitle(host_, LoadTextW(TitleOf(IDS_CRANK_ANGLE_TITLE, role)));
  const auto initial = static_cast<EcuAngle>(*angle);
  std::unique_ptr<CDialog> window;
  if (role == kCrank) {
    window = std::make_unique<CVekCalPmhDialog>(*this, title, initial);
  } else {
    window = std::make_unique<CVekCalPhaDialog>(*this, title, initial);
  }
  live_ = true;
  if (!action->Open(std::move(window))) live_ = false;
}

EditAction* SensorMachine::LiveAction() const {
  EditAction* action = angleEdit_.action();
  return action && live_ && angleSensor_ && action->IsCurrent() ? action : nullptr;
}

void SensorMachine::WriteAngleLive(EcuAngle angle) {
  EditAction* action = LiveAction();
  if (!action || !action->Write(angleSensor_->angleVariable, angle)) return;
  if (host_.IsLive() && host_.IsConnected()) TransmitAngle(*action);
}

// The action then ends with the transmission of this value.
void SensorMachine::WriteAngleFinal(EcuAngle angle) {
  EditAction* action = LiveAction();
  if (!action || !action->Write(angleSensor_->angleVariable, angle)) return;
  live_ = false;
  if (host_.IsLive() && host_.IsConnected()) return TransmitAngle(*action);
  action->End();
}

void SensorMachine::TransmitAngle(EditAction& action) {
  if (!host_.SendHostCommand(angleSensor_->angleVariable)) action.End();
}

void SensorMachine::WriteFixedAdvance(Word minimum, Word maximum) {
  if (EditAction* action = LiveAction()) {
    WriteAdvance(action, minimum, maximum);
  } else if (!IsLoaded() && minimum == kFreeMinimum && maximum == kFreeMaximum) {
    // A window that CLS left open still gives the engine its own advance back.
    ReleaseForcedAdvance();
  }
}

// On a machine, whatever its link: the advance must reach it. A window dismissed while it was being sent
// has released the engine too early, and the release goes again.
bool SensorMachine::WriteAdvance(EditAction* action, Word minimum, Word maximum) {
  const auto send = [&] { return SendAdvance(*action, minimum, maximum); };
  if (minimum == kFreeMinimum && maximum == kFreeMaximum) return advance_.ReleaseThrough(send);
  advance_.Force();
  const bool sent = send();
  advance_.Forced(LiveAction() != nullptr);
  return sent;
}

// A forced advance stops at an action that has gone; the engine's own advance goes on regardless.
// The free pair goes whole, whatever the host does from inside its first write.
bool SensorMachine::SendAdvance(EditAction& action, Word minimum, Word maximum) {
  const bool frees = minimum == kFreeMinimum && maximum == kFreeMaximum;
  const auto write = [&](const char* variable, Word value) {
    return frees ? action.WriteRelease(variable, value) : action.Write(variable, value);
  };
  if (!write(kMinimumAdvance, minimum) || !write(kMaximumAdvance, maximum)) return false;
  if (!host_.IsLive()) return true;
  for (const char* variable : {kMinimumAdvance, kMaximumAdvance}) {
    if (!frees && !action.IsCurrent()) return false;
    if (!host_.SendHostCommand(variable)) {
      action.End();
      return false;
    }
  }
  return true;
}

void SensorMachine::ReleaseForcedAdvance() { advance_.Release(); }

void SensorMachine::EndAngleAction() {
  if (EditAction* action = angleEdit_.action()) action->End();
}

// Those of the live writes are not awaited.
void SensorMachine::OnAngleTransmitted(const std::string& name) {
  EditAction* action = angleEdit_.action();
  if (action && !live_ && angleSensor_ && name == angleSensor_->angleVariable) action->End();
}

void SensorMachine::OnAngleTransmissionError(const std::string& name) {
  EditAction* action = angleEdit_.action();
  if (action && angleSensor_ && name == angleSensor_->angleVariable) action->ReportTransmissionError(name);
}

}  // namespace orv::srn
