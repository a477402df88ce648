#include "OvershootMachine.h"

#include <algorithm>
#include <utility>

#include "CVekCalDepDialog.h"
#include "OvershootTable.h"
#include "resource.h"

namespace orv::dep {
namespace {

// After word 0, the command table holds one record of these for each channel.
enum { kConfigTable, kLimitsMap, kAlarmModes, kRecordSize };
constexpr std::int32_t kAlarmModesMask = 0xFFFF;
constexpr Word kKnownAlarmModes = 0x3;

constexpr ReportLayout kReport{IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE, ReportForm::Blocks};
constexpr EditRules kEdit{.notReceived = IDS_NOT_RECEIVED,
                          .captionInTransmissionError = ErrorCaption::BeforeErrorText,
                          .follows = Follows::TransmittedTables};
constexpr UserLists kRestrictedLists = kListSxc | kListSyc | kListPil | kListPid;

}  // namespace

OvershootMachine::OvershootMachine(Host& host) : ControlledMachine(host, kReport), edit_(*this, kEdit) {}

bool OvershootMachine::Load(const std::string& descriptor) {
  if (!access_.Read(host_, kBasicLists)) return false;
  const auto commands = host_.ReadHostIntTable(descriptor);
  if (!commands || commands->size() < 1 + kRecordSize || (commands->size() - 1) % kRecordSize != 0)
    return false;
  for (std::size_t first = 1; first < commands->size(); first += kRecordSize) {
    if (!LoadChannel(std::span(*commands).subspan(first, kRecordSize))) return false;
  }
  return true;
}

bool OvershootMachine::LoadChannel(std::span<const std::int32_t> record) {
  Channel& channel = channels_.emplace_back();
  channel.alarmModes = static_cast<Word>(record[kAlarmModes] & kAlarmModesMask);
  return channel.alarmModes <= kKnownAlarmModes && channel.table.Load(host_, record[kConfigTable]) &&
         LoadName(host_, record[kLimitsMap], channel.map);
}

void OvershootMachine::OpenReports() {
  Names tables;
  for (const Channel& channel : channels_) tables.push_back(channel.table.name);
  report_.Open();
  report_.AddLinesFor(tables);
}

bool OvershootMachine::IsConfigurationUsable() const {
  return std::ranges::all_of(channels_, [](const Channel& channel) { return IsUsable(channel.table.state); });
}

void OvershootMachine::OnTableChanged(const std::string& name) {
  if (!IsLoaded()) return;
  // While the dialog is open the copies follow the host, but their checks wait for the end of the edit.
  const auto table =
      std::ranges::find(channels_, name, [](const Channel& channel) { return channel.table.name; });
  if (table != channels_.end()) {
    if (Reload(name, table->table) && !edit_.IsEditing()) ControlChannel(IndexOf(*table));
    return;
  }
  const auto map = std::ranges::find(channels_, name, &Channel::map);
  if (map != channels_.end() && HasChanged(name, map->map) && !edit_.IsEditing())
    ControlChannel(IndexOf(*map));
}

void OvershootMachine::CheckAll() {
  for (std::size_t i = 0; i < channels_.size() && IsLoaded(); ++i) ControlChannel(i);
}

void OvershootMachine::ControlChannel(std::size_t line) {
  Channel& channel = channels_[line];
  const ChannelLookup lookup{
      .alarmModes = channel.alarmModes,
      .isNamed = [this](VariableId id) { return host_.GetVariableName(id).has_value(); },
      .readMap = [&]() -> std::optional<EcuTable> {
        if (host_.ClassifyHostVariable(channel.map, Strictness::Strict) == Availability::NotReceived)
          return {};
        return host_.ReadHostShortTable(channel.map);
      }};
  std::optional<ChannelTable> accepted;
  const auto check = [&](const EcuTable& words) {
    Findings found = CheckChannel(words, lookup);
    if (found.empty()) accepted = ChannelTable::From(words);
    return found;
  };
  const auto publish = [&] {
    host_.WriteHostVerticalScaleInput(channel.map, accepted ? accepted->recorded.id() : kNoVariable);
    host_.WriteHostHorizontalScaleInput(channel.map, accepted ? accepted->condition.id() : kNoVariable);
  };
  report_.SetLine(line, channel.table.Control(host_, check, publish));
}

void OvershootMachine::BeginEdit(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  // Every channel is edited at once, and every one is checked again at the end.
  action->Edit(runTag());
  edit_.Defer(runTag(), [this] { CheckAll(); });
  for (const Channel& channel : channels_) {
    action->Follow(channel.table.name);
    action->Follow(channel.map);
  }
  if (!Admit(*action)) return;

  std::vector<CVekCalDepDialog::Channel> copies;
  for (const Channel& channel : channels_) copies.push_back({channel.map, channel.table.words});
  CVekCalDepDialog dialog(host_, *this, report_, access_.Filter(kListSel, kRestrictedLists),
                          MachineTitle(host_, LoadTextW(IDS_EDIT_TITLE)), copies);
  Names written;
  if (action->Run(dialog, [&] { WriteTables(*action, dialog, written); }))
    Transmit(*action, dialog, std::move(written));
}

bool OvershootMachine::Admit(EditAction& action) {
  for (const Channel& channel : channels_) {
    if (!action.Admit(channel.table.state, ChannelTable::From(channel.table.words).has_value(), {}))
      return false;
  }
  for (const Channel& channel : channels_) {
    if (!host_.IsReceived(channel.map)) {
      action.Refuse(IDS_NOT_RECEIVED);
      return false;
    }
  }
  // Asking about the maps lets the host replace a table.
  const bool wellFormed = std::ranges::all_of(
      channels_, [](const Channel& channel) { return ChannelTable::From(channel.table.words).has_value(); });
  if (!wellFormed) {
    action.Refuse(IDS_UNKNOWN_FORMAT);
    return false;
  }
  if (!action.IsCurrent()) action.End();
  return action.IsCurrent();
}

// The tables that changed are written in order from OK, before the dialog closes; a refused write ends the
// action and the writing. What was written then goes to the machine all the same, with the maps that the
// dialog rebuilt for it or the host's editor changed.
void OvershootMachine::WriteTables(EditAction& action, const CVekCalDepDialog& dialog, Names& written) {
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    const CVekCalDepDialog::Outcome& outcome = dialog.outcome().at(i);
    if (!outcome.tableChanged || outcome.table == channels_[i].table.words) continue;
    if (!action.Write(channels_[i].table.name, outcome.table)) return;
    written.push_back(channels_[i].table.name);
  }
  action.FinishEditing();
}

// With nothing to send, this ends the action; after a refused write, once more, as the host has always seen
// it.
void OvershootMachine::Transmit(EditAction& action, const CVekCalDepDialog& dialog, Names written) {
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    if (!dialog.outcome().at(i).mapUnchanged) written.push_back(channels_[i].map);
  }
  action.Transmit(written);
}

}  // namespace orv::dep
