#include "SpeedMachine.h"

#include <algorithm>

#include "dialogs/CVekCalMapDialog.h"
#include "resource.h"

namespace orv::vit {
namespace {

// The descriptor: the input table, then eleven elements for each measurement.
constexpr std::size_t kInputTable = 1;
constexpr std::size_t kFirstConfiguration = 2;
enum : std::size_t {
  kInput,
  kRequested,
  kConfigTable = 3,
  kMaps,
  kParameterVariables = 6,  // ACM, DCM, TVD, TMD, TVF.
  kElementsPerConfiguration = 11
};
constexpr Parameter kDescribedParameters[] = {kAcm, kDcm, kTvd, kTmd, kTvf};

constexpr ReportLayout kReport{IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE, ReportForm::Blocks};
constexpr ScaleDialogLayout kScaleDialog{
    IDD_SCALE_INPUTS, IDC_VERTICAL, IDC_HORIZONTAL, IDS_NO_DATA, {.looksUpNoData = false}};
constexpr EditRules kEdit{.notReceived = IDS_NOT_RECEIVED,
                          .captionInRefusal = true,
                          .captionInTransmissionError = ErrorCaption::BeforeErrorText,
                          .follows = Follows::TransmittedTables,
                          .written = WrittenUntil::NextBegin};

}  // namespace

SpeedMachine::SpeedMachine(Host& host)
    : ControlledMachine(host, kReport),
      access_(host, MapInputAccess::Lists::Extended),
      connection_(*this, [this] { return RequestedOnConnection(); }),
      edit_(*this, kEdit) {}

bool SpeedMachine::Load(const std::string& descriptor) {
  return access_.Read() && ParseDescriptor(descriptor);
}

bool SpeedMachine::ParseDescriptor(const std::string& name) {
  const auto descriptor = host_.ReadHostIntTable(name);
  if (!descriptor || descriptor->size() <= kFirstConfiguration ||
      (descriptor->size() - kFirstConfiguration) % kElementsPerConfiguration != 0) {
    return false;
  }
  if (!LoadName(host_, (*descriptor)[kInputTable], inputTable_.name) || !ScanInputs()) return false;
  for (std::size_t first = kFirstConfiguration; first < descriptor->size();
       first += kElementsPerConfiguration) {
    if (!LoadConfiguration(*descriptor, first)) return false;
  }
  return true;
}

bool SpeedMachine::LoadConfiguration(const DescriptorTable& ids, std::size_t first) {
  Configuration& configuration = configurations_.emplace_back();
  configuration.input = ids[first + kInput];
  std::string input;
  bool named = LoadName(host_, configuration.input, input);
  for (std::size_t i = 0; i < configuration.requested.size(); ++i)
    named = named && LoadName(host_, ids[first + kRequested + i], configuration.requested[i]);
  for (std::size_t map = 0; map < kSpeedLimitMaps; ++map)
    named = named && LoadName(host_, ids[first + kMaps + map], configuration.maps[map]);
  for (std::size_t i = 0; i < std::size(kDescribedParameters); ++i)
    named = named && LoadName(host_, ids[first + kParameterVariables + i],
                              configuration.parameters[kDescribedParameters[i]]);
  return named && configuration.table.Load(host_, ids[first + kConfigTable]);
}

void SpeedMachine::OpenReports() {
  ControlledMachine::OpenReports();
  Names tables;
  for (const Configuration& configuration : configurations_) tables.push_back(configuration.table.name);
  report_.AddLinesFor(tables);
}

void SpeedMachine::Start() {
  for (Configuration& configuration : configurations_) Check(configuration);
}

bool SpeedMachine::IsConfigurationUsable() const {
  return std::ranges::all_of(configurations_, [](const Configuration& configuration) {
    return IsUsable(configuration.table.state);
  });
}

// An input counts when the host holds the table without errors and the input is measured in the usual way.
bool SpeedMachine::ScanInputs() {
  if (!inputTable_.Read(host_)) return false;
  activeInputs_.clear();
  const auto sensors = ScanSensorTable(host_, inputTable_);
  if (!sensors) return true;
  for (const SensorRecord& record : sensors->records) {
    if (record.IsMeasured() && record.word12 == 0) activeInputs_.insert(record.input);
  }
  return true;
}

SpeedMachine::Configuration* SpeedMachine::Find(const std::string& table) {
  const auto found = std::ranges::find(
      configurations_, table, [](const Configuration& configuration) { return configuration.table.name; });
  return found == configurations_.end() ? nullptr : &*found;
}

void SpeedMachine::OnConfigTableChanged(const std::string& name) {
  Configuration* configuration = IsLoaded() ? Find(name) : nullptr;
  if (!configuration || echo_.Swallow()) return;
  if (Reload(name, configuration->table)) {
    edit_.CheckOrDefer(name, [this, configuration] { Check(*configuration); });
  }
}

void SpeedMachine::OnSensorTableChanged(const std::string& name) {
  if (!HasChanged(name, inputTable_.name) || !ScanInputs() || !IsLoaded()) return;
  connection_.RetryIfPending();
  PushAll();
}

void SpeedMachine::Check(Configuration& configuration) {
  const std::size_t line = static_cast<std::size_t>(&configuration - configurations_.data());
  const Findings findings = configuration.table.Control(host_, [&](const EcuTable& words) {
    const auto record = SpeedConfigRecord::From(words);
    if (record && record->hasKnownDirectory) WriteParameters(configuration, *record);
    return CheckConfiguration(words, access_.Test());
  });
  Push(configuration);
  connection_.RetryIfPending();
  report_.SetLine(line, findings);
}

void SpeedMachine::WriteParameters(Configuration& configuration, const SpeedConfigRecord& record) {
  configuration.parametersSynced = false;
  for (std::size_t parameter = 0; parameter < kParameters; ++parameter)
    host_.WriteHostInt(configuration.parameters[parameter], record.settings[parameter]);
  configuration.parametersSynced = true;
}

// A copy that the host has replaced since its check counts as malformed.
bool SpeedMachine::IsActive(const Configuration& configuration) const {
  return IsReadable(configuration.table.state) && SpeedConfigRecord::From(configuration.table.words) &&
         activeInputs_.contains(configuration.input);
}

void SpeedMachine::Push(const Configuration& configuration) {
  const bool active = IsActive(configuration);
  for (auto variable = configuration.requested.rbegin(); variable != configuration.requested.rend();
       ++variable)
    host_.WriteHostActiveState(*variable, active);
  for (const Parameter parameter : kDescribedParameters)
    host_.WriteHostActiveState(configuration.parameters[parameter], active);
  for (const std::string& map : configuration.maps) host_.WriteHostActiveState(map, active);

  const auto record = configuration.table.state == CheckState::Consistent
                          ? SpeedConfigRecord::From(configuration.table.words)
                          : std::nullopt;
  for (std::size_t map = 0; map < kSpeedLimitMaps; ++map)
    host_.WriteHostScaleInputs(configuration.maps[map], record ? record->maps[map] : ScaleInputs{});
}

void SpeedMachine::PushAll() {
  for (const Configuration& configuration : configurations_) Push(configuration);
}

void SpeedMachine::OnParameterChanged(Parameter parameter, const std::string& name) {
  if (!IsLoaded()) return;
  const auto found = std::ranges::find(
      configurations_, name,
      [parameter](const Configuration& configuration) { return configuration.parameters[parameter]; });
  if (found == configurations_.end() || !IsReadable(found->table.state) || !found->parametersSynced) return;
  auto record = SpeedConfigRecord::From(found->table.words);
  const auto value = record ? host_.ReadHostInt(name) : std::nullopt;
  if (!value || !IsLoaded()) return;
  const auto word = static_cast<Word>(*value);
  if (record->settings[parameter] == word) return;
  record->settings[parameter] = word;
  found->table.words = record->ToTable();
  WriteBack(*found);
}

// Offline too: the document's copy of the table is what the parameter edits.
void SpeedMachine::WriteBack(Configuration& configuration) {
  if (echo_.Write(host_, configuration.table.name, configuration.table.words))
    host_.SendHostCommand(configuration.table.name);
}

void SpeedMachine::OnStateChanged(const std::string& name) {
  const Configuration* configuration = IsLoaded() ? Find(name) : nullptr;
  const auto state = configuration ? host_.ReadHostStateWord(name) : std::nullopt;
  if (!state || !IsLoaded()) return;
  for (const Parameter parameter : kDescribedParameters)
    host_.WriteHostStateWord(configuration->parameters[parameter], *state);
}

// Only once every measurement is consistent, and the input table can be trusted.
std::optional<Names> SpeedMachine::RequestedOnConnection() {
  if (!std::ranges::all_of(configurations_, [](const Configuration& configuration) {
        return configuration.table.state == CheckState::Consistent;
      })) {
    return std::nullopt;
  }
  if (!ScanSensorTable(host_, inputTable_)) return std::nullopt;
  Names variables;
  for (const Configuration& configuration : configurations_) {
    if (activeInputs_.contains(configuration.input))
      variables.insert(variables.end(), configuration.requested.rbegin(), configuration.requested.rend());
  }
  return variables;
}

std::optional<std::pair<SpeedMachine::Configuration*, SpeedLimitMap>> SpeedMachine::FindMap(
    const std::string& map) {
  for (const SpeedLimitMap kind : {kMinimumMap, kMaximumMap}) {
    for (Configuration& configuration : configurations_) {
      if (!map.empty() && configuration.maps[kind] == map) return std::pair(&configuration, kind);
    }
  }
  return std::nullopt;
}

void SpeedMachine::BeginEdit(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  const auto found = FindMap(action->ObjectInTag());
  if (!found) return action->End();
  const auto [configuration, map] = *found;

  ControlledTable& table = configuration->table;
  action->Edit(table);
  auto record = action->Admit(table, SpeedConfigRecord::From(table.words));
  if (!record) return;

  const Text title = CaptionTitle(host_, table.name, IDS_CONFIGURATION, L" - ");
  CVekCalMapDialog dialog(host_, kScaleDialog, title, access_.Filter(), record->maps[map]);
  if (!action->Run(dialog)) return;
  record->maps[map] = dialog.inputs();
  action->Commit(table, record->ToTable());
}

}  // namespace orv::vit
