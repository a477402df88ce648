#include "KnockMachine.h"

#include <algorithm>

#include "plugin/Rules.h"
#include "ui/Boundary.h"

namespace orv::knk {
namespace {

// The descriptor: 26 identifiers.
enum : std::size_t {
  kRulesText = 1,
  kDetectionFlag,
  kConfigTable,
  kEngineTable,
  kSensor1,
  kSensor2,
  kFirstLevel,
  kCorrectionMap = 22,
  kDescriptorSize = 26
};
// Variables that follow the detection, in the order in which they are switched after the map.
constexpr std::size_t kSwitched[] = {23, 24, 25, 21, 20, 19};
// Those of them that a machine is asked for as it connects.
constexpr std::size_t kRequested[] = {21, 19};

constexpr char kAllPage[] = "RPAG_ALLKNK";
constexpr char kMeasurePage[] = "RPAG_MESKNK";
constexpr char kWordLimit[] = "TOT_MAPKNK";
constexpr char kCellLimit[] = "DAT_MAPKNK";

constexpr std::size_t kEngineTableWords = 34;
constexpr std::size_t kCylinderCountWord = 6;
constexpr std::size_t kDetectionWord = 1;
constexpr std::size_t kSensor2Word = 16;

constexpr ReportLayout kConfigReport{IDD_REPORT, IDC_REPORT_LIST, IDS_CONFIG_REPORT_TITLE};
constexpr ReportLayout kMapReport{IDD_REPORT, IDC_REPORT_LIST, IDS_MAP_REPORT_TITLE};
constexpr EditRules kEdit{.whenBusy = Busy::Refuse,
                          .notReceived = IDS_NOT_RECEIVED,
                          .repairsMalformed = true,
                          .follows = Follows::WrittenTable,
                          .endsResetActionUntagged = true};

}  // namespace

KnockMachine::KnockMachine(Host& host)
    : ControlledMachine(host, kConfigReport),
      mapReport_(host, kMapReport),
      connection_(
          *this, [this] { return ConnectionVariables(); }, [this] { return ApplicableRules(); }),
      edit_(*this, kEdit) {}

// --- Loading

bool KnockMachine::Load(const std::string& descriptor) {
  host_.ReadHostRightsLevel();  // The host expects the question; nothing here depends on the answer.
  limits_.words = host_.ReadHostUserValue(kWordLimit).value_or(MapLimits::kDefaultWords);
  limits_.cells = host_.ReadHostUserValue(kCellLimit).value_or(MapLimits::kDefaultCells);
  return LoadDescriptor(descriptor);
}

bool KnockMachine::LoadDescriptor(const std::string& name) {
  const auto ids = host_.ReadHostIntTable(name);
  if (!ids || ids->size() != kDescriptorSize ||
      static_cast<std::uint32_t>(ids->front()) != kDescriptorSize * sizeof(std::int32_t)) {
    return false;
  }
  const DescriptorTable& id = *ids;
  const auto loadSwitched = [&](std::initializer_list<std::size_t> words) {
    return std::ranges::all_of(words,
                               [&](std::size_t word) { return LoadName(host_, id[word], switched_[word]); });
  };
  if (!LoadName(host_, id[kDetectionFlag], detectionFlag_) || !config_.Load(host_, id[kConfigTable]) ||
      !LoadName(host_, id[kEngineTable], engine_.name) || !LoadName(host_, id[kSensor1], sensor1_) ||
      !LoadName(host_, id[kSensor2], sensor2_) || !loadSwitched({19, 20, 21}) ||
      !map_.Load(host_, id[kCorrectionMap]) || !loadSwitched({23, 24, 25}) ||
      !host_.QueryHostPage(kAllPage) || !host_.QueryHostPage(kMeasurePage)) {
    return false;
  }
  auto rules = LoadRules(host_, id[kRulesText]);
  if (!rules) return false;
  rules_ = std::move(*rules);
  const std::vector<VariableId> levels(id.begin() + kFirstLevel, id.begin() + kFirstLevel + kMostCylinders);
  return LoadNames(host_, levels, levels_);
}

void KnockMachine::OpenReports() {
  ControlledMachine::OpenReports();
  mapReport_.Open();
}

void KnockMachine::CloseReports() {
  ControlledMachine::CloseReports();
  mapReport_.Close();
  CloseSizeWindow();
}

void KnockMachine::UpdateReportVisibility() {
  ControlledMachine::UpdateReportVisibility();
  mapReport_.UpdateVisibility();
}

void KnockMachine::CloseSizeWindow() {
  mapEditorOpen_ = false;
  if (!sizeWindow_) return;
  sizeWindow_->Dismiss();
  FreeWhenIdle(std::move(sizeWindow_));
}

void KnockMachine::Start() {
  ReadEngineTable();
  CheckConfiguration();
}

bool KnockMachine::IsConfigurationUsable() const { return IsUsable(config_.state) && IsUsable(mapState_); }

// --- Notifications

void KnockMachine::ReadEngineTable() {
  const bool read = engine_.Read(host_);
  const int count = WordOf(engine_.words, kCylinderCountWord);
  const bool valid = read && HasWordCount(engine_.words, kEngineTableWords) && IsValidCylinderCount(count);
  cylinders_ = valid ? count : -1;
}

// The checks wait for the edit, and then all run once.
void KnockMachine::Recheck() {
  edit_.CheckOrDefer(config_.name, [this] { CheckConfiguration(); });
}

void KnockMachine::OnConfigChanged(const std::string& name) {
  if (!importRunning_ && Reload(name, config_)) Recheck();
}

void KnockMachine::OnEngineChanged(const std::string& name) {
  if (!IsLoaded() || importRunning_ || name != engine_.name) return;
  ReadEngineTable();
  if (IsLoaded()) Recheck();
}

void KnockMachine::OnMapChanged(const std::string& name) {
  if (!IsLoaded() || name != map_.name) return;
  if (mapEcho_.Swallow()) {
    map_.Read(host_);
    return;
  }
  if (importRunning_ || mapEditorOpen_ || !Reload(name, map_)) return;
  if (edit_.IsEditing()) return edit_.Defer(config_.name, [this] { CheckConfiguration(); });
  CheckCorrectionMap();
}

void KnockMachine::BeginImport(const std::string&) {
  if (IsLoaded()) importRunning_ = true;
}

void KnockMachine::EndImport(const std::string&) {
  if (!IsLoaded() || !std::exchange(importRunning_, false)) return;
  ReadEngineTable();
  config_.Read(host_);
  map_.Read(host_);
  if (IsLoaded()) CheckConfiguration();
}

void KnockMachine::OnMapEditor(const std::string& name) {
  if (!IsLoaded() || name != map_.name) return;
  if (!host_.ReadHostAlternateScaleFlag(name)) {
    if (mapEditorOpen_) CloseSizeWindow();
    return;
  }
  mapEditorOpen_ = true;
  if (!sizeWindow_) {
    sizeWindow_ =
        std::make_unique<CCorMap>(MachineTitle(host_, LoadTextW(IDS_MAP_SIZE_TITLE)), limits_.cells);
    sizeWindow_->Create();
  }
  const auto table = host_.ReadHostMapTable(name);
  if (table && sizeWindow_) sizeWindow_->Update(*table);
}

// The map goes to the host's transfer at disconnection, unless its acquisition states both say 0.
void KnockMachine::OnDisconnection(const std::string& name) {
  if (!host_.IsLive()) return;
  if (IsLoaded()) {
    const int first = host_.ReadHostAcquisitionStateA(map_.name).value_or(1);
    const int second = host_.ReadHostAcquisitionStateB(map_.name).value_or(1);
    if (first != 0 && second != 0) host_.RequestTransfer(map_.name, kTransferOnDisconnection);
  }
  if (!edit_.IsRunning(name)) return;
  if (auto* dialog = edit_.dialog<CVekCalKnkDialog>()) dialog->StopMeasurement();
}

void KnockMachine::OnLevel(const std::string& name) {
  if (!IsLoaded() || !edit_.IsRunning() || !edit_.dialog<CVekCalKnkDialog>()) return;
  const auto cylinder = std::ranges::find(levels_, name);
  if (cylinder == levels_.end()) return;
  const auto value = host_.ReadHostInt(name);
  auto* dialog = edit_.dialog<CVekCalKnkDialog>();
  if (value && dialog)
    dialog->AddLevel(static_cast<std::size_t>(cylinder - levels_.begin()),
                     static_cast<std::uint32_t>(*value));
}

// --- The homogeneity control

void KnockMachine::CheckConfiguration() {
  const Findings findings =
      config_.ControlIfJudged(host_, [this](const EcuTable& words) -> std::optional<Findings> {
        // Without the number of cylinders the table can be judged only on its size.
        if (cylinders_ <= 0 && HasWordCount(words, KnockConfig::kWordCount)) return std::nullopt;
        return CheckKnockConfiguration(words, cylinders_);
      });
  if (!IsLoaded()) return;
  report_.SetText(findings);
  ApplyEnabling();
  host_.WriteHostInt(detectionFlag_, IsDetectionActive());
  if (config_.state == CheckState::Consistent) connection_.RetryIfPending();
  if (IsLoaded()) CheckCorrectionMap();
}

bool KnockMachine::IsDetectionActive() const {
  return config_.state == CheckState::Consistent && WordOf(config_.words, kDetectionWord) != 0;
}

void KnockMachine::ApplyEnabling() {
  const bool active = IsDetectionActive();
  host_.WriteHostActiveState(map_.name, active);
  for (const std::size_t word : kSwitched) host_.WriteHostActiveState(switched_[word], active);
  host_.EnableHostPage(kAllPage, active);
  host_.EnableHostPage(kMeasurePage, active);
  const Word mask = CylinderMask(cylinders_);
  const Word onSensor2 = WordOf(config_.words, kSensor2Word) & mask;
  host_.WriteHostActiveState(sensor1_, active && onSensor2 != mask);
  host_.WriteHostActiveState(sensor2_, active && onSensor2 != 0);
  for (const RuleRecord& record : rules_) {
    ApplyRuleRecord(host_, record, active && (record.keys[0] & CylinderCountBit(cylinders_)) != 0);
  }
}

// Nothing while the detection is not configured: the requests wait for it.
std::optional<Names> KnockMachine::ConnectionVariables() {
  if (config_.state != CheckState::Consistent || cylinders_ <= 0 ||
      WordOf(config_.words, kDetectionWord) == 0)
    return std::nullopt;
  const Word mask = CylinderMask(cylinders_);
  const Word onSensor2 = WordOf(config_.words, kSensor2Word) & mask;
  Names variables;
  if (onSensor2 != mask) variables.push_back(sensor1_);
  if (onSensor2 != 0) variables.push_back(sensor2_);
  for (const std::size_t word : kRequested) variables.push_back(switched_[word]);
  return variables;
}

// Those of the engine's cylinder count, whose variables are asked for after the others.
RuleRecords KnockMachine::ApplicableRules() const {
  RuleRecords applicable;
  std::ranges::copy_if(rules_, std::back_inserter(applicable), [this](const RuleRecord& record) {
    return (record.keys[0] & CylinderCountBit(cylinders_)) != 0;
  });
  return applicable;
}

void KnockMachine::CheckCorrectionMap() {
  if (host_.ReadHostAlternateScaleFlag(map_.name) || config_.state == CheckState::NotChecked) return;
  std::optional<Findings> judged;
  switch (host_.ClassifyHostVariable(map_.name, Strictness::Lenient)) {
    case Availability::NotReceived: break;
    case Availability::InError: judged = Findings::Malformed(IDS_INCORRECT_MAP); break;
    case Availability::Usable: judged = knk::CheckCorrectionMap(map_.words, limits_); break;
  }
  Findings findings = judged.value_or(Findings{});
  if (judged) {
    mapState_ = findings.state();
    if (mapState_ == CheckState::Consistent) host_.SetHostErrorMark(map_.name, false);
    if (!IsLoaded()) return;
  }
  const bool tooBig = std::ranges::count(findings.texts(), IDS_MAP_TOO_BIG) > 0;

  // Without a detection the ECU must not correct the advance at all.
  const bool detectionOff =
      config_.state == CheckState::Malformed || WordOf(config_.words, kDetectionWord) == 0;
  if (mapState_ != CheckState::NotChecked && detectionOff) {
    map_.words = OneCellMap();
    if (mapEcho_.Write(host_, map_.name, map_.words) && host_.IsLive()) host_.SendHostCommand(map_.name);
    findings = {};
    mapState_ = CheckState::Consistent;
    host_.SetHostErrorMark(map_.name, false);
  }
  if (!IsLoaded()) return;
  if (!IsUsable(mapState_)) MarkCheckState(host_, map_.name, mapState_);
  mapReport_.SetText(findings);
  if (tooBig && mapState_ == CheckState::Errors) ShrinkCorrectionMap();
}

// Asks the host's map editor to cut the map down. The copy changes with the host's MAP notification.
void KnockMachine::ShrinkCorrectionMap() {
  constexpr int kMostRounds = 16;
  const VariableId vertical = host_.ReadHostVerticalScaleInput(map_.name).value_or(kNoVariable);
  const VariableId horizontal = host_.ReadHostHorizontalScaleInput(map_.name).value_or(kNoVariable);
  EcuTable last = map_.words;
  for (int round = 0; round < kMostRounds && IsLoaded(); ++round) {
    host_.ApplyHostMapInputs(map_.name, vertical, horizontal);
    const auto shrunk = host_.ReadHostShortTable(map_.name);
    if (!shrunk || IsWithin(*shrunk, limits_) || *shrunk == last) return;
    last = *shrunk;
  }
}

// --- The calibration

KnockOwner KnockMachine::Owner() {
  return {
      .host = host_,
      .cylinderCount = [this] { return cylinders_; },
      .showFindings =
          [this](const Findings& findings) {
            if (IsLoaded()) report_.SetText(findings);
          },
      .sendCorrection = [this](const EcuTable& table, bool unsent) { return SendCorrection(table, unsent); },
      .requestLevels = [this] { RequestLevelVariables(); }};
}

void KnockMachine::BeginEdit(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  action->Edit(config_);
  if (!action->Admit(config_.state, true, {})) return;
  const auto kept = config_.state == CheckState::Malformed ? std::nullopt : KnockConfig::From(config_.words);
  CVekCalKnkDialog dialog(Owner(), MachineTitle(host_, LoadTextW(IDS_KNOCK_TITLE)),
                          Normalised(kept.value_or(KnockConfig::Default()), cylinders_), cylinders_,
                          host_.IsLive());
  if (action->Run(dialog)) action->Commit(config_, dialog.config().ToTable());
}

// Written and sent while the dialog stays open: the action goes on. A table that the host holds already is
// sent all the same while the machine may not have it, as after a write that could not be sent.
CorrectionSent KnockMachine::SendCorrection(const EcuTable& table, bool unsent) {
  const EditAction* action = edit_.action();
  if (!action || !action->IsCurrent()) return CorrectionSent::Failed;
  if (table == config_.words) {
    if (!unsent) return CorrectionSent::Sent;
  } else if (!host_.WriteHostShortTable(config_.name, table)) {
    return CorrectionSent::Failed;
  }
  if (!host_.IsLive() || !host_.IsConnected()) return CorrectionSent::NoLink;
  return host_.SendHostCommand(config_.name) ? CorrectionSent::Sent : CorrectionSent::Failed;
}

void KnockMachine::RequestLevelVariables() {
  if (cylinders_ <= 0 || WordOf(config_.words, kDetectionWord) == 0) return;
  for (std::size_t cylinder = 0; cylinder < static_cast<std::size_t>(cylinders_) && cylinder < levels_.size();
       ++cylinder) {
    const std::string& level = levels_[cylinder];
    const int first = host_.ReadHostAcquisitionStateA(level).value_or(1);
    const int second = host_.ReadHostAcquisitionStateB(level).value_or(1);
    if (first == 0 && second == 0) host_.RequestTransfer(level, kTransferMeasuredValues);
  }
}

void KnockMachine::OnTransmissionError(const std::string& name) {
  if (EditAction* action = edit_.action(); action && name == config_.name)
    action->ReportTransmissionError(name);
}

}  // namespace orv::knk
