#include "FuelPressureMachine.h"

#include <algorithm>

#include "PidInputDialog.h"
#include "resource.h"

namespace orv::pmf {
namespace {

// The elements of the descriptor.
enum : std::size_t {
  kSensorTable = 1,
  kCommandTable,
  kConfigTable,
  kPidMaps,
  kPressureMaps = 6,
  kDescriptorSize = 9
};

// Either of these commands regulates the fuel pressure.
constexpr Word kPressureCommands[] = {0x2006, 0x4001};

constexpr ReportLayout kReport{IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE};
constexpr EditRules kEdit{.notReceived = IDS_NOT_RECEIVED, .captionInRefusal = true};

}  // namespace

FuelPressureMachine::FuelPressureMachine(Host& host)
    : ControlledMachine(host, kReport), import_(host, config_, pidMaps_), edit_(*this, kEdit) {}

bool FuelPressureMachine::Load(const std::string& descriptor) {
  return LoadVariableIds() && ParseDescriptor(descriptor);
}

bool FuelPressureMachine::LoadVariableIds() {
  for (Variable* variable : {&engineSpeed_, &highPressure_.pressure, &lowPressure_.pressure,
                             &highPressure_.difference, &lowPressure_.difference}) {
    const auto id = host_.ReadHostVariableId(variable->name);
    if (!id) return false;
    variable->id = *id;
  }
  return true;
}

bool FuelPressureMachine::ParseDescriptor(const std::string& name) {
  const auto descriptor = host_.ReadHostIntTable(name);
  if (!descriptor || descriptor->size() != kDescriptorSize) return false;
  const DescriptorTable& ids = *descriptor;
  const auto loadAll = [&](std::span<HostTable> maps, std::size_t element) {
    return std::ranges::all_of(maps, [&](HostTable& map) { return map.Load(host_, ids[element++]); });
  };
  return LoadName(host_, ids[kSensorTable], sensorTable_.name) &&
         LoadName(host_, ids[kCommandTable], commandTable_.name) && config_.Load(host_, ids[kConfigTable]) &&
         loadAll(pidMaps_, kPidMaps) && loadAll(pressureMaps_, kPressureMaps);
}

void FuelPressureMachine::Start() {
  ScanSensors();
  ScanCommands();
  CheckAndPublish();
}

void FuelPressureMachine::ScanSensors() {
  const bool read = host_.IsSound(sensorTable_.name) && sensorTable_.Read(host_);
  const auto sensors = read ? SensorTable::From(sensorTable_.words) : std::nullopt;
  measured_ = nullptr;
  if (sensors && sensors->IsMeasured(lowPressure_.pressure.id)) measured_ = &lowPressure_;
  if (sensors && sensors->IsMeasured(highPressure_.pressure.id)) measured_ = &highPressure_;
}

void FuelPressureMachine::ScanCommands() {
  const bool read = host_.IsSound(commandTable_.name) && commandTable_.Read(host_);
  const auto commands = read ? CommandTable::From(commandTable_.words) : std::nullopt;
  hasCommand_ =
      commands && std::ranges::any_of(kPressureCommands, [&](Word code) { return commands->Contains(code); });
}

void FuelPressureMachine::OnConfigTableChanged(const std::string& name) {
  if (name == config_.name) import_.NoteConfigTouched();
  if (Reload(name, config_)) Recheck();
}

void FuelPressureMachine::OnSensorTableChanged(const std::string& name) {
  if (!HasChanged(name, sensorTable_.name)) return;
  ScanSensors();
  Recheck();
}

void FuelPressureMachine::OnCommandTableChanged(const std::string& name) {
  if (!HasChanged(name, commandTable_.name)) return;
  ScanCommands();
  Recheck();
}

void FuelPressureMachine::OnMapChanged(const std::string& name) {
  for (const Side side : kSides) {
    if (!import_.IsOpen()) Reload(name, pidMaps_[side]);
    if (name == pidMaps_[side].name) import_.NoteMapTouched(side);
  }
}

void FuelPressureMachine::BeginImport(const std::string&) {
  if (IsLoaded()) import_.Begin();
}

void FuelPressureMachine::EndImport(const std::string&) {
  if (IsLoaded()) import_.End(hasCommand_);
}

void FuelPressureMachine::Recheck() {
  if (IsLoaded()) edit_.CheckOrDefer(config_.name, [this] { CheckAndPublish(); });
}

void FuelPressureMachine::CheckAndPublish() {
  import_.KeepConfig();
  std::optional<PidInputs> accepted;
  report_.SetText(config_.Control(host_, [&](const EcuTable& words) {
    Findings findings = CheckConfiguration(words, IsManaged(), engineSpeed_.id);
    if (findings.empty()) accepted = PidInputs::From(words);
    return findings;
  }));
  PublishScaleInputs(accepted);
}

void FuelPressureMachine::PublishScaleInputs(const std::optional<PidInputs>& accepted) {
  const Circuit* circuit = accepted && IsManaged() ? measured_ : nullptr;
  for (const Side side : kSides) {
    VariableId input = kNoVariable;
    if (circuit) input = accepted->inputs[side].IsSet() ? engineSpeed_.id : circuit->difference.id;
    host_.WriteHostHorizontalScaleInput(pidMaps_[side].name, input);
  }
  for (const HostTable& map : pressureMaps_) {
    host_.WriteHostHorizontalScaleInput(map.name, circuit ? circuit->pressure.id : kNoVariable);
  }
}

void FuelPressureMachine::BeginEdit(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  action->Follow(config_.name);
  const auto map = host_.ReadActionObjectName(tag);
  for (const Side side : kSides) {
    if (map == pidMaps_[side].name) return EditInput(*action, side);
  }
  action->End();
}

void FuelPressureMachine::EditInput(EditAction& action, Side side) {
  action.Edit(config_);
  EcuTable words = config_.words;
  auto table = PidInputs::From(words);
  if (!action.Admit(config_.state, table.has_value(), pidMaps_[side].name)) return;

  const Variable& difference = (measured_ ? *measured_ : highPressure_).difference;
  PidInputDialog dialog(host_, CaptionTitle(host_, pidMaps_[side].name),
                        {{{difference.name, difference.id}, {engineSpeed_.name, engineSpeed_.id}}},
                        table->inputs[side].IsSet() ? engineSpeed_.id : difference.id);
  if (!action.Run(dialog)) return;
  table->inputs[side] = dialog.selected() == engineSpeed_.id ? IdPair::Of(engineSpeed_.id) : IdPair{};
  table->WriteTo(words);
  action.Commit(config_, words);
}

}  // namespace orv::pmf
