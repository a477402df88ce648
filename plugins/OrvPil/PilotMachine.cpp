#include "PilotMachine.h"

#include <algorithm>

#include "ecu/Numbers.h"
#include "plugin/HeadingTags.h"
#include "resource.h"

namespace orv::pil {
namespace {

using namespace Configuration;

// The elements of the descriptor, then five for each module.
enum : std::size_t { kLimitsTable = 1, kOrderTable, kSensorTable, kFirstModule };
enum : std::size_t { kConfigTable, kMap, kPilotVariable, kTextVariable, kAllowed, kModuleElements };

// Bits of an allowed configuration word that the ECU never sets.
constexpr std::uint32_t kReservedAllowedBits = 0xFFFF1C00;

constexpr ReportLayout kReport{IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE, ReportForm::Blocks};
// A FEM that names no module's table still ends an action whose modules are all confirmed.
constexpr EditRules kModuleEdit{.notReceived = IDS_NOT_RECEIVED,
                                .captionInRefusal = true,
                                .captionInTransmissionError = ErrorCaption::AfterErrorText,
                                .endsAtAnyFem = true,
                                .written = WrittenUntil::NextBegin};
constexpr EditRules kOrderEdit{.notReceived = IDS_NOT_RECEIVED, .unknownFormat = IDS_ORDER_FORMAT_UNKNOWN};
constexpr char kHeadingTag[] = "(MD%u) ";

// Runs the steps in order while `current` holds: each one may show a box under which the host comes back in.
void RunWhile(const std::function<bool()>& current, std::span<const std::function<void()>> steps) {
  for (const std::function<void()>& step : steps) {
    if (!current()) return;
    step();
  }
}

}  // namespace

PilotMachine::PilotMachine(Host& host)
    : ControlledMachine(host, kReport),
      connection_(*this, [this] { return WantedOnConnection(); }),
      edit_(*this, kModuleEdit),
      ordering_(*this, kOrderEdit) {}

// --- Loading

bool PilotMachine::Load(const std::string& descriptor) {
  return access_.Read(host_, kListSel | kListRme | kListRxc | kListRyc) && LoadDescriptor(descriptor) &&
         TagModuleHeadings();
}

bool PilotMachine::LoadDescriptor(const std::string& name) {
  const auto ids = host_.ReadHostIntTable(name);
  if (!ids || ids->size() <= kFirstModule || (ids->size() - kFirstModule) % kModuleElements != 0)
    return false;
  if (!sensorTable_.Load(host_, (*ids)[kSensorTable]) || !orderTable_.Load(host_, (*ids)[kOrderTable]))
    return false;

  std::string limitsName;
  if (!LoadName(host_, (*ids)[kLimitsTable], limitsName)) return false;
  const auto limitsTable = host_.ReadHostIntTable(limitsName);
  const auto limits = limitsTable ? Limits::From(*limitsTable) : std::nullopt;
  if (!limits) return false;
  limits_ = *limits;

  const std::span<const std::int32_t> all(*ids);
  for (std::size_t first = kFirstModule; first < all.size(); first += kModuleElements) {
    if (LoadModule(all.subspan(first, kModuleElements))) continue;
    // A machine whose modules could not all be read has none.
    modules_.clear();
    return false;
  }
  return true;
}

bool PilotMachine::LoadModule(std::span<const std::int32_t> ids) {
  PilotModule& module = modules_.emplace_back();
  const auto allowed = static_cast<std::uint32_t>(ids[kAllowed]);
  module.allowed = static_cast<Word>(allowed);
  if ((allowed & kReservedAllowedBits) || !(allowed & kTypes)) return false;
  module.mapId = ids[kMap];
  module.variableId = ids[kPilotVariable];
  return LoadName(host_, ids[kTextVariable], module.textVariable) &&
         module.record.Load(host_, ids[kConfigTable]) && LoadName(host_, ids[kMap], module.map) &&
         LoadName(host_, ids[kPilotVariable], module.pilotVariable);
}

// The user numbers the modules as the ECU names their pilot variables: the tables first, then the maps,
// then the variables.
bool PilotMachine::TagModuleHeadings() {
  using ObjectOf = std::function<const std::string&(const PilotModule&)>;
  const ObjectOf passes[] = {
      [](const PilotModule& module) -> const std::string& { return module.record.name; },
      [](const PilotModule& module) -> const std::string& { return module.map; },
      [](const PilotModule& module) -> const std::string& { return module.pilotVariable; },
  };
  HeadingTagger tagger(host_, kHeadingTag);
  for (const ObjectOf& objectOf : passes) {
    for (const PilotModule& module : modules_) {
      const auto instance = InstanceNumberOf(module.pilotVariable);
      if (!instance) return false;
      tagger.Tag(objectOf(module), *instance);
    }
  }
  return true;
}

void PilotMachine::OpenReports() {
  Names tables;
  for (const PilotModule& module : modules_) tables.push_back(module.record.name);
  report_.Open();
  report_.AddLinesFor(tables);
}

void PilotMachine::Start() {
  CheckAllModules();
  CheckOrder();
}

bool PilotMachine::IsConfigurationUsable() const {
  const bool modulesUsable =
      std::ranges::all_of(modules_, [](const PilotModule& module) { return IsUsable(module.record.state); });
  return modulesUsable && IsUsable(orderTable_.state) && std::ranges::all_of(typeCountOk_, std::identity{});
}

PilotModule* PilotMachine::FindByTable(const std::string& name) {
  const auto found = std::ranges::find(
      modules_, name, [](const PilotModule& each) -> const std::string& { return each.record.name; });
  return found == modules_.end() ? nullptr : &*found;
}

std::optional<std::size_t> PilotMachine::IndexOf(std::string PilotModule::*name,
                                                 const std::string& value) const {
  return IndexIn(modules_, name, value);
}

std::optional<std::size_t> PilotMachine::IndexIn(std::span<const PilotModule> modules,
                                                 std::string PilotModule::*name, const std::string& value) {
  const auto found = std::ranges::find(modules, value, name);
  if (found == modules.end()) return std::nullopt;
  return static_cast<std::size_t>(found - modules.begin());
}

CheckState PilotMachine::StateOf(std::size_t module) const {
  if (module >= modules_.size()) return CheckState::NotChecked;
  const ControlledTable& record = modules_[module].record;
  if (IsReadable(record.state) && !ModuleRecord::From(record.words)) return CheckState::Malformed;
  return record.state;
}

std::optional<ModuleRecord> PilotMachine::RecordOf(std::size_t module) const {
  if (!IsReadable(StateOf(module))) return std::nullopt;
  return ModuleRecord::From(modules_[module].record.words);
}

std::optional<ModuleRecord> PilotMachine::ConsistentRecordOf(std::size_t module) const {
  if (module >= modules_.size() || modules_[module].record.state != CheckState::Consistent)
    return std::nullopt;
  return ModuleRecord::From(modules_[module].record.words);
}

// --- Notifications

void PilotMachine::OnModuleTableChanged(const std::string& name) {
  PilotModule* found = FindByTable(name);
  if (!found || !Reload(name, found->record)) return;
  const auto index = static_cast<std::size_t>(found - modules_.data());
  edit_.CheckOrDefer(name, [this, index] { CheckModule(index); });
}

void PilotMachine::OnSensorTableChanged(const std::string& name) {
  if (!Reload(name, sensorTable_) || !ScanSensors()) return;
  for (std::size_t i = 0; i < modules_.size() && IsLoaded(); ++i) {
    // A control of the module that begins under a box of its description writes its own, which stands.
    const Current current = [this, i, control = modules_[i].controls] {
      return IsLoaded() && modules_[i].controls == control;
    };
    WriteModuleDescription(i, current);
  }
}

void PilotMachine::OnOrderTableChanged(const std::string& name) {
  if (!IsLoaded() || name != orderTable_.name) return;
  if (orderEcho_.Swallow()) return;
  if (Reload(name, orderTable_)) ordering_.CheckOrDefer(name, [this] { CheckOrder(); });
}

std::optional<Names> PilotMachine::WantedOnConnection() const {
  Names variables;
  for (std::size_t i = 0; i < modules_.size(); ++i) {
    const auto record = RecordOf(i);
    if (StateOf(i) != CheckState::Consistent) return std::nullopt;
    if (record->configuration & kSelection) variables.push_back(modules_[i].pilotVariable);
  }
  return variables;
}

// --- The control of the modules

void PilotMachine::CheckAllModules() {
  for (std::size_t i = 0; i < modules_.size() && IsLoaded(); ++i) CheckModule(i);
}

bool PilotMachine::CheckModule(std::size_t i) {
  PilotModule& module = modules_[i];
  const unsigned control = ++module.controls;
  // Taken from the words that were checked: the error mark's message box may let a new copy in.
  const ModuleType* type = nullptr;
  bool checked = false;
  const Findings findings = module.record.Control(host_, [&](const EcuTable& words) {
    checked = true;
    if (const auto record = ModuleRecord::From(words)) type = record->type();
    return CheckModuleRecord(words, module.allowed,
                             [this](IdPair input) { return IsKnownOrUnset(host_, input); });
  });
  // A control that began meanwhile, for a newer copy, has judged the module in its place: from then on it
  // alone speaks for the module, to the host too.
  const Current current = [this, &module, control] { return IsLoaded() && module.controls == control; };
  if (!current()) return false;
  const bool passed = checked && findings.empty();
  module.counted = passed ? type : nullptr;

  const std::function<void()> steps[] = {
      [&] { ApplySensorLinks(i, current); },
      [&] { ApplyModuleActivation(i, current); },
      [&] { WriteModuleDescription(i, current); },
      [&] { connection_.RetryIfPending(); },
  };
  RunWhile(current, steps);
  if (!current()) return false;
  report_.SetLine(i, findings);
  return ReportTypeCounts() && passed;
}

std::size_t PilotMachine::CountOn(const ModuleType& type) const {
  return static_cast<std::size_t>(std::ranges::count(modules_, &type, &PilotModule::counted));
}

bool PilotMachine::CanTake(std::size_t module, const ModuleType& type) const {
  return modules_.at(module).counted == &type || CountOn(type) < limits_.modules(type);
}

bool PilotMachine::ReportTypeCounts() {
  Text text;
  for (const ModuleType& type : kModuleTypes) {
    const std::size_t count = CountOn(type);
    typeCountOk_[type.index()] = count <= limits_.modules(type);
    if (typeCountOk_[type.index()]) continue;
    text += L'\n' + LoadTextW(IDS_TOO_MANY_ON_TYPE) + LoadTextW(type.name()) + LoadTextW(IDS_TOO_MANY_COUNT) +
            Format(L"%u", static_cast<unsigned>(count)) + LoadTextW(IDS_TOO_MANY_LIMIT) +
            Format(L" %u", unsigned{limits_.modules(type)});
  }
  report_.SetText(text.empty() ? text : text.substr(1));
  return std::ranges::all_of(typeCountOk_, std::identity{});
}

// An inactive map has no scale inputs.
void PilotMachine::ApplyModuleActivation(std::size_t i, const Current& current) {
  const PilotModule& module = modules_[i];
  const auto record = ConsistentRecordOf(i);
  const bool active = record && (record->configuration & kSelection);
  const ScaleInputs inputs = active ? record->inputs : ScaleInputs{};
  bool shown = false;
  const std::function<void()> steps[] = {
      [&] { shown = active && host_.ReadHostActiveState(module.map).value_or(false); },
      [&] {
        if (shown) {
          host_.RefreshHostObject(module.map);
        } else {
          host_.WriteHostActiveState(module.map, active);
        }
      },
      [&] { host_.WriteHostVerticalScaleInput(module.map, inputs.vertical.id()); },
      [&] { host_.WriteHostHorizontalScaleInput(module.map, inputs.horizontal.id()); },
      [&] { host_.WriteHostActiveState(module.pilotVariable, active); },
      [&] {
        if (active) host_.RefreshHostObject(module.pilotVariable);
      },
      [&] {
        if (active) host_.UpdateHostObject(module.pilotVariable);
      },
  };
  RunWhile(current, steps);
}

void PilotMachine::WriteModuleDescription(std::size_t i, const Current& current) {
  const Text description = Describe(i);
  if (current()) host_.WriteHostText(modules_[i].textVariable, Narrow(description));
}

Text PilotMachine::Describe(std::size_t i) {
  const CheckState state = StateOf(i);
  if (state == CheckState::NotChecked) return L" \n";
  if (state != CheckState::Consistent) return LoadTextW(IDS_ERROR_CONFIGURATION) + L'\n';

  const ModuleRecord record = *RecordOf(i);
  const Word g = record.configuration;
  const auto value = [&](Word word) {
    std::string text = FormatPilotValue(i, word, g & kSelection);
    text.erase(0, text.find_first_not_of(' '));
    return L" (" + Widen(text) + L')';
  };
  // The memorisation line comes first, whatever the type; the forced value only where it is shown.
  const Text memorisation =
      g & kMemorised ? LoadTextW(IDS_MEMORISED) : LoadTextW(IDS_REINITIALISED) + value(record.first);
  const auto initialisation = [&](TextId otherwise) {
    return g & kForcedValue ? LoadTextW(IDS_FORCED_AT_SWITCH_ON) + value(record.second)
                            : LoadTextW(otherwise);
  };

  const ModuleType* type = record.type();
  if (!type) return LoadTextW(IDS_NOT_ACTIVATED) + L'\n';
  switch (type->kind) {
    case TypeKind::Coordinate: {
      Text first;
      if (modules_[i].replacementInput) {
        const Text input = host_.ReadHostCaption(modules_[i].replacementInputName).value_or(Text());
        first = Substitute(LoadTextW(IDS_REPLACEMENT_VALUE), {input});
      } else {
        first = LoadTextW(record.first == 0       ? type->name()
                          : record.first < 0x8000 ? IDS_UNSIGNED
                                                  : IDS_HEXADECIMAL);
      }
      return first + L'\n' + initialisation(IDS_FROM_MAP);
    }
    case TypeKind::SignedDivision: return LoadTextW(type->name()) + L'\n' + initialisation(IDS_FROM_INPUTS);
    case TypeKind::Differential: return LoadTextW(type->name()) + L'\n' + LoadTextW(IDS_AUTOMATIC_ZERO);
    case TypeKind::Temporal: return LoadTextW(type->name()) + L'\n' + LoadTextW(IDS_AUTOMATIC_OFF);
    default: return LoadTextW(type->name()) + L'\n' + memorisation;
  }
}

// --- The input table

std::optional<SensorTable> PilotMachine::UsableSensors() { return ScanSensorTable(host_, sensorTable_); }

bool PilotMachine::ScanSensors() {
  const auto sensors = UsableSensors();
  if (!sensors) return false;
  replacements_.clear();
  for (const SensorRecord& record : sensors->records) {
    if (record.hasReplacementValue && record.replacementVariable.IsSet())
      replacements_[record.replacementVariable.raw()] = record.input;
  }
  const Current loaded = [this] { return IsLoaded(); };
  for (std::size_t i = 0; i < modules_.size() && loaded(); ++i) FollowReplacement(i, loaded);
  refreshes_.clear();
  for (const SensorRecord& record : sensors->records) {
    if ((record.typeClass() & kLinkedInputClass) && record.objectToRefresh.IsSet())
      refreshes_[record.linkedVariable.raw()] = record.objectToRefresh.raw();
  }
  for (std::size_t i = 0; i < modules_.size() && loaded(); ++i) RefreshLinkedObject(i, loaded);
  return true;
}

bool PilotMachine::ApplySensorLinks(std::size_t i, const Current& current) {
  if (!UsableSensors()) return false;
  const std::function<void()> steps[] = {
      [&] { FollowReplacement(i, current); },
      [&] { RefreshLinkedObject(i, current); },
  };
  RunWhile(current, steps);
  return true;
}

void PilotMachine::FollowReplacement(std::size_t i, const Current& current) {
  PilotModule& module = modules_[i];
  const auto found = replacements_.find(module.variableId);
  std::optional<VariableId> input;
  if (found != replacements_.end() && found->second != kNoVariable) input = found->second;
  if (input == module.replacementInput) return;
  module.replacementInput = input;
  module.replacementInputName = input ? host_.GetVariableName(*input).value_or("") : "";
  const auto record = ConsistentRecordOf(i);
  if (!record || !Is(record->type(), TypeKind::Coordinate)) return;
  const std::function<void()> steps[] = {
      [&] { host_.RefreshHostObject(module.map); },
      [&] { host_.RefreshHostObject(module.pilotVariable); },
      [&] { host_.UpdateHostObject(module.pilotVariable); },
  };
  RunWhile(current, steps);
}

void PilotMachine::RefreshLinkedObject(std::size_t i, const Current& current) {
  const auto found = refreshes_.find(modules_[i].variableId);
  if (found == refreshes_.end() || found->second == kNoVariable) return;
  const auto object = host_.GetVariableName(found->second);
  if (!object || StateOf(i) != CheckState::Consistent) return;
  const std::function<void()> steps[] = {
      [&] { host_.RefreshHostObject(*object); },
      [&] { host_.UpdateHostObject(*object); },
  };
  RunWhile(current, steps);
}

}  // namespace orv::pil
