#include "CanMachine.h"

#include <algorithm>

#include "CanIds.h"
#include "FullDialog.h"
#include "RestrictedDialog.h"
#include "ecu/Numbers.h"
#include "host/MapCursor.h"
#include "plugin/HeadingTags.h"

namespace orv::can {
namespace {

constexpr ReportLayout kReport{IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE, ReportForm::Blocks};
constexpr EditRules kEdit{};

// The descriptor: the tables, then the limits of the bus, then the pairs of variables.
enum : std::size_t { kFrameTableWord = 1, kCompanionTableWord, kSensorTableWord };
constexpr std::int32_t kMaskTypeBits = kLongMasks;

// A sensor of this type code takes its value from the variable that its record links it to.
constexpr Word kLinkedSensorType = 0xFFFE;

}  // namespace

CanMachine::CanMachine(Host& host, const CanBus& bus)
    : ControlledMachine(host, kReport), bus_(bus), edit_(*this, kEdit) {}

bool CanMachine::Load(const std::string& descriptor) {
  const bool prepared = access_.Read(host_, kListSel | kListInf | kListRme);
  return ReadDescriptor(descriptor) && TagHeadings() && prepared;
}

bool CanMachine::ReadDescriptor(const std::string& name) {
  const auto words = host_.ReadHostIntTable(name);
  if (!words) return false;
  const DescriptorTable& d = *words;
  // The limits follow the table names; the pairs follow the limits.
  const std::size_t limits = bus_.hasSensors ? kSensorTableWord + 1 : kSensorTableWord;
  const std::size_t firstPair = limits + 3;
  if (d.size() <= firstPair || (d.size() - firstPair) % 2 != 0) return false;
  const std::int32_t types = d[limits + 1];
  if (types == 0 || (types & ~std::int32_t{bus_.allowedTypeBits}) || (d[limits + 2] & ~kMaskTypeBits)) {
    return false;
  }

  if (!companionTable_.Load(host_, d[kCompanionTableWord])) return false;
  if (bus_.hasSensors && !(LoadName(host_, d[kSensorTableWord], sensorTable_.name) && ReadSensorTable())) {
    return false;
  }
  if (!frameTable_.Load(host_, d[kFrameTableWord])) return false;
  header_ = {static_cast<Word>(d[limits]), static_cast<Word>(types), static_cast<Word>(d[limits + 2])};

  for (std::size_t word = firstPair; word < d.size(); word += 2) {
    VariablePair& pair = pairs_.emplace_back(VariablePair{d[word], d[word + 1]});
    if (!LoadName(host_, pair.receptionId, pair.reception) ||
        !LoadName(host_, pair.companionId, pair.companion)) {
      header_ = {};
      frameTable_.words.clear();
      pairs_.clear();
      return false;
    }
  }
  companionSnapshot_ = {static_cast<Word>(2 * pairs_.size() + 2)};
  // A value that cannot be read is mirrored as 0, never as whatever the buffer held.
  for (const VariablePair& pair : pairs_) {
    companionSnapshot_.push_back(static_cast<Word>(host_.ReadHostInt(pair.companion).value_or(0)));
  }
  return true;
}

bool CanMachine::ReadSensorTable() {
  sensorTableUsable_ = false;
  requestedSensors_.clear();
  if (!sensorTable_.Read(host_)) return false;
  const auto sensors = ScanSensorTable(host_, sensorTable_);
  if (!sensors) return true;
  sensorTableUsable_ = true;
  for (const SensorRecord& record : sensors->records) {
    if (record.typeCode == kLinkedSensorType) requestedSensors_.insert(record.linkedVariable.raw());
  }
  return true;
}

bool CanMachine::TagHeadings() {
  HeadingTagger tagger(host_, bus_.headingTag);
  for (const VariablePair& pair : pairs_) {
    const auto number = InstanceNumberOf(pair.reception);
    if (!number) return false;
    tagger.Tag(pair.reception, *number);
  }
  return true;
}

void CanMachine::Start() {
  RunHomogeneityControl();
  if (IsLoaded()) SyncCompanionTable();
}

void CanMachine::OnFrameTableChanged(const std::string& name) {
  if (!IsLoaded() || name != frameTable_.name) return;
  if (frameEcho_.Swallow()) return;
  if (!host_.ReadHostTableValidity(name) && frameTable_.state == CheckState::Consistent) return;
  if (frameTable_.Read(host_) && IsLoaded()) CheckOrDefer();
}

void CanMachine::OnCompanionTableChanged(const std::string& name) {
  if (!IsLoaded() || name != companionTable_.name) return;
  if (companionEcho_.Swallow()) return;
  if (host_.ReadHostTableValidity(name) && companionTable_.Read(host_) && IsLoaded()) SyncCompanionTable();
}

void CanMachine::OnSensorTableChanged(const std::string& name) {
  if (!bus_.hasSensors || !IsLoaded() || name != sensorTable_.name) return;
  if (host_.ReadHostTableValidity(name) && ReadSensorTable() && sensorTableUsable_ && IsLoaded())
    CheckOrDefer();
}

// While a setting is open, its dialog works on the table it was given: the control waits for RST.
void CanMachine::CheckOrDefer() {
  edit_.CheckOrDefer(frameTable_.name, [this] { RunHomogeneityControl(); });
}

void CanMachine::OnConnection(const std::string&) {
  if (!IsLoaded() || !host_.IsLive()) return;
  if (frameTable_.state == CheckState::Consistent) {
    RequestOnConnection();
  } else {
    connectPending_ = true;
  }
}

void CanMachine::RequestOnConnection() {
  for (const VariablePair& pair : pairs_) {
    if (!used_.contains(pair.receptionId)) continue;
    const int acquisitionA = host_.ReadHostAcquisitionStateA(pair.reception).value_or(1);
    const int acquisitionB = host_.ReadHostAcquisitionStateB(pair.reception).value_or(1);
    if (acquisitionA == 0 && acquisitionB == 0) host_.RequestTransfer(pair.reception, kTransferOnConnection);
  }
  connectPending_ = false;
}

void CanMachine::OnDisconnection(const std::string&) {
  if (!IsLoaded() || !host_.IsLive()) return;
  const int acquisitionA = host_.ReadHostAcquisitionStateA(companionTable_.name).value_or(1);
  const int acquisitionB = host_.ReadHostAcquisitionStateB(companionTable_.name).value_or(1);
  if (acquisitionA != 0 && acquisitionB != 0)
    host_.RequestTransfer(companionTable_.name, kTransferOnDisconnection);
}

void CanMachine::RunHomogeneityControl() {
  if (host_.ClassifyHostVariable(frameTable_.name, Strictness::Strict) == Availability::NotReceived) {
    return SetGeneralText({});
  }
  ++controls_;
  // Offline, a configuration that was once good is mended rather than judged; never under an action.
  const bool repairs = hasPassedStructure_ && !host_.IsLive() && !edit_.IsRunning();
  const std::optional<Outcome> judged = repairs ? RepairFrameTable() : CheckFrameTable();
  if (!judged || !IsLoaded()) return;
  const Outcome& outcome = *judged;

  CheckState& state = frameTable_.state;
  if (!outcome.structureGood) {
    state = CheckState::Malformed;
  } else if (!outcome.contentGood) {
    state = CheckState::Errors;
  } else if (bus_.hasSensors && sensorTableUsable_ &&
             !CheckSensorFrames(frameTable_.words, requestedSensors_)) {
    state = CheckState::Errors;
    SetGeneralText(LoadTextW(IDS_SENSORS_MISMATCH));
  } else {
    state = CheckState::Consistent;
  }
  MarkCheckState(host_, frameTable_.name, state);
  if (state != CheckState::Consistent) used_.clear();
  if (state == CheckState::Consistent && connectPending_) RequestOnConnection();

  for (const VariablePair& pair : pairs_) {
    const bool used = used_.contains(pair.receptionId);
    host_.WriteHostActiveState(pair.reception, used);
    host_.WriteHostActiveState(pair.companion, used);
  }
}

std::optional<FrameTableInspection> CanMachine::Inspect(MaskLimit limit) {
  const unsigned control = controls_;
  // On a copy: a host asked about a variable may come back in and read the table again.
  const EcuTable words = frameTable_.words;
  FrameTableInspection found = InspectFrameTable(words, header_,
                                                 {[this](VariableId id) { return MayBeEmitted(id); },
                                                  [this](VariableId id) { return IsReceptionVariable(id); }},
                                                 limit);
  if (control != controls_) return std::nullopt;
  used_ = found.used;
  return found;
}

std::optional<CanMachine::Outcome> CanMachine::CheckFrameTable() {
  const auto found = Inspect(MaskLimit::Checked);
  if (!found) return std::nullopt;
  if (found->tableError) {
    SetGeneralText(LoadTextW(*found->tableError));
    return Outcome{false, false};
  }
  SetGeneralText({});
  for (std::size_t frame = 0; frame < found->frames.size(); ++frame) {
    SetFrameLine(frame, JoinTexts(found->frames[frame]));
  }
  if (!found->structureGood) return Outcome{false, found->contentGood};
  if (found->masks != found->receptions) {
    SetGeneralText(LoadTextW(IDS_UNKNOWN_MASKS));
    return Outcome{false, found->contentGood};
  }
  hasPassedStructure_ = true;
  return Outcome{true, found->contentGood};
}

std::optional<CanMachine::Outcome> CanMachine::RepairFrameTable() {
  const auto found = Inspect(MaskLimit::Unchecked);
  if (!found) return std::nullopt;
  if (!found->tableError && found->structureGood && found->masks == found->receptions) {
    SetGeneralText(found->contentGood ? Text() : LoadTextW(IDS_MODIFIED));
    return Outcome{true, found->contentGood};
  }
  const EcuTable replacement = DefaultFrameTable(header_);
  // A host that refuses the default table keeps the one it has, which is then judged as it stands.
  if (!frameEcho_.Write(host_, frameTable_.name, replacement)) return CheckFrameTable();
  frameTable_.words = replacement;
  SetGeneralText(LoadTextW(IDS_CANCELED));
  used_.clear();
  return Outcome{true, true};
}

void CanMachine::SyncCompanionTable() {
  const std::string& name = companionTable_.name;
  if (host_.ClassifyHostVariable(name, Strictness::Strict) == Availability::NotReceived) return;
  const EcuTable table = companionTable_.words;  // The writes below may let the host read it again.
  if (table.size() == companionSnapshot_.size() && HasWordCount(table, table.size())) {
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
      // A refused write keeps the old value, so that the next change of the table tries it again.
      if (table[i + 1] == companionSnapshot_[i + 1]) continue;
      if (host_.WriteHostInt(pairs_[i].companion, table[i + 1])) companionSnapshot_[i + 1] = table[i + 1];
    }
    return;
  }
  if (!companionEcho_.Write(host_, name, companionSnapshot_)) return;
  if (host_.IsLive()) {
    host_.SendHostCommand(name);
  } else if (host_.IsPresent(name)) {
    host_.SetHostErrorMark(name, true);
  }
}

bool CanMachine::Receives(std::span<const VariablePair> pairs, const std::string& name) {
  return std::ranges::any_of(pairs, [&](const VariablePair& pair) { return pair.reception == name; });
}

bool CanMachine::IsReceptionVariable(VariableId id) {
  const auto name = host_.GetVariableName(id);
  return name && Receives(pairs_, *name);
}

bool CanMachine::MayBeEmitted(VariableId id) {
  const auto classes = ReadClassOf(host_, id);
  return classes && (*classes & EmissionClasses());
}

std::vector<std::string> CanMachine::ReceptionNames() const {
  std::vector<std::string> names;
  for (const VariablePair& pair : pairs_) names.push_back(pair.reception);
  return names;
}

void CanMachine::SetGeneralText(const Text& text) {
  report_.RemoveLines();
  report_.SetText(text);
}

void CanMachine::SetFrameLine(std::size_t frame, const Text& text) {
  while (report_.LineCount() <= frame) {
    report_.AddLine(LoadTextW(IDS_FRAME) + L' ' + std::to_wstring(report_.LineCount() + 1));
  }
  report_.SetLine(frame, text);
}

void CanMachine::BeginSetting(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  action->Edit(frameTable_.name);
  if (frameTable_.state == CheckState::NotChecked) return action->Refuse(IDS_NOT_RECEIVED);
  // Taken before the host is asked anything, which may let a table of another shape in: what is left as it
  // was then is not written, whatever the host's copy has become since.
  const EcuTable words = frameTable_.words;
  const CheckState state = frameTable_.state;

  const bool fullRights = host_.HasFullRights();
  bool written = false;
  // Written from OK, before the dialog closes, so that a refusal is shown over it.
  const auto run = [&](auto& dialog) {
    return action->Run(dialog, [&] {
      const bool unchanged = dialog.table() == words && state == CheckState::Consistent;
      written = action->WriteEdit(frameTable_.name, !unchanged, dialog.table());
    });
  };
  const DialogInput input{MachineTitle(host_, LoadTextW(IDS_SETTING_TITLE)), header_, words, state};
  bool confirmed = false;
  if (fullRights) {
    FullDialog dialog(
        host_, bus_, input,
        {ReceptionNames(), EmissionClasses(),
         bus_.hasSensors && sensorTableUsable_ ? std::optional(requestedSensors_) : std::nullopt});
    confirmed = run(dialog);
  } else {
    RestrictedDialog dialog(bus_, input);
    confirmed = run(dialog);
  }
  if (confirmed) action->TransmitEdit(frameTable_.name, written);
}

std::string CanMachine::FormatValue(VariableId id, int value, bool difference) {
  const std::string name = host_.GetVariableName(id).value_or(std::string());
  // The pairs as they are at each look: a host call may let CLS or RUN in.
  const auto isOnReception = [&] {
    if (Receives(Configured(pairs_), name)) return true;
    const auto axis = ReadCursorAxis(host_, name);
    const auto inputName = axis && axis->input ? host_.GetVariableName(*axis->input) : std::nullopt;
    return inputName && Receives(Configured(pairs_), *inputName);
  };
  if (!isOnReception()) return Format("  0x%.4X", static_cast<unsigned>(value));
  // A difference is biased by 0x8000; the subtraction wraps as the ECU's arithmetic does.
  constexpr unsigned kDifferenceBias = 0x8000;
  const auto raw = static_cast<unsigned>(value);
  return difference ? Format("%+8d", static_cast<int>(raw - kDifferenceBias)) : Format("%8u", raw);
}

}  // namespace orv::can
