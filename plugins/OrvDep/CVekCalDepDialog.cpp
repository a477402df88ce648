#include "CVekCalDepDialog.h"

#include "resource.h"
#include "ui/MessageBoxes.h"

namespace orv::dep {
namespace {

using namespace Options;

// Posted to itself once the dialog shows, so that the report can come in front of it.
constexpr UINT kShowReport = WM_APP + 1;

constexpr int kDelayEditIds[kDelayCount] = {IDC_IMMEDIATE_DELAY, IDC_CUMULATIVE_DELAY, IDC_SWITCH_OFF_DELAY,
                                            IDC_OVERSHOOT_LIMIT};
constexpr TextId kDelayTooLong[kDelayCount] = {IDS_IMMEDIATE_TOO_LONG, IDS_CUMULATIVE_TOO_LONG,
                                               IDS_SWITCH_OFF_TOO_LONG, IDS_TOO_MANY_OVERSHOOTS};
constexpr int kCumulativeEditIds[] = {IDC_CUMULATIVE_DELAY, IDC_SWITCH_OFF_DELAY, IDC_OVERSHOOT_LIMIT};

bool IsRecording(MapUse use) { return use == MapUse::Minimum || use == MapUse::Maximum; }
Word RecordingOption(MapUse use) { return use == MapUse::Minimum ? kRecordMinimum : kRecordMaximum; }

}  // namespace

CVekCalDepDialog::CVekCalDepDialog(Host& host, const MachineInstance& machine, CVekReport& report,
                                   const VariableFilter& filter, Text title,
                                   const std::vector<Channel>& channels)
    : CDialog(IDD_EDIT, std::move(title)),
      host_(host),
      machine_(machine),
      report_(report),
      filter_(filter),
      tabs_(*this, IDC_TABS),
      vertical_(*this, IDC_VERTICAL, host, IDS_NO_DATA, [this] { OnVerticalChosen(); }),
      horizontal_(*this, IDC_HORIZONTAL, host, IDS_NO_DATA, [this] { OnHorizontalChosen(); }),
      delayEdits_{IntegerEdit(*this, IDC_IMMEDIATE_DELAY), IntegerEdit(*this, IDC_CUMULATIVE_DELAY),
                  IntegerEdit(*this, IDC_SWITCH_OFF_DELAY), IntegerEdit(*this, IDC_OVERSHOOT_LIMIT)} {
  tabs_.OnLeaving([this] { return LeavePage(); });
  tabs_.OnSelected([this](int index) { OnTabSelected(index); });
  OnClick(IDC_IMMEDIATE_ALARM,
          [this] { Item(IDC_IMMEDIATE_DELAY).Enable(Item(IDC_IMMEDIATE_ALARM).IsChecked()); });
  OnClick(IDC_CUMULATIVE_ALARM, [this] {
    for (const int id : kCumulativeEditIds) Item(id).Enable(Item(IDC_CUMULATIVE_ALARM).IsChecked());
  });
  OnClick(IDC_RESET_RECORDING, [this] { ResetRecording(); });
  OnClick(IDC_EDIT_MAP, [this] { ShowRecordingKind(EditMap()); });
  SetHelp({{IDC_VERTICAL, IDS_HELP_VERTICAL},
           {IDC_VERTICAL_LABEL, IDS_HELP_VERTICAL},
           {IDC_HORIZONTAL, IDS_HELP_HORIZONTAL},
           {IDC_HORIZONTAL_LABEL, IDS_HELP_HORIZONTAL},
           {IDC_IMMEDIATE_DELAY, IDS_HELP_IMMEDIATE_DELAY},
           {IDC_IMMEDIATE_DELAY_LABEL, IDS_HELP_IMMEDIATE_DELAY},
           {IDC_IMMEDIATE_LABEL, IDS_HELP_IMMEDIATE},
           {IDC_IMMEDIATE_ALARM, IDS_HELP_IMMEDIATE},
           {IDC_MAP_LABEL, IDS_HELP_MAP},
           {IDC_EDIT_MAP, IDS_HELP_MAP},
           {IDC_CUMULATIVE_LABEL, IDS_HELP_CUMULATIVE},
           {IDC_CUMULATIVE_ALARM, IDS_HELP_CUMULATIVE},
           {IDC_EXTREME_LABEL, IDS_HELP_EXTREME},
           {IDC_EXTREME, IDS_HELP_EXTREME},
           {IDC_EXTREME_TIME_LABEL, IDS_HELP_EXTREME_TIME},
           {IDC_EXTREME_TIME, IDS_HELP_EXTREME_TIME},
           {IDC_TOTAL_TIME_LABEL, IDS_HELP_TOTAL_TIME},
           {IDC_TOTAL_TIME, IDS_HELP_TOTAL_TIME},
           {IDC_COUNT_LABEL, IDS_HELP_COUNT},
           {IDC_COUNT, IDS_HELP_COUNT},
           {IDC_CUMULATIVE_DELAY, IDS_HELP_CUMULATIVE_DELAY},
           {IDC_CUMULATIVE_DELAY_LABEL, IDS_HELP_CUMULATIVE_DELAY},
           {IDC_SWITCH_OFF_DELAY, IDS_HELP_SWITCH_OFF},
           {IDC_SWITCH_OFF_LABEL, IDS_HELP_SWITCH_OFF},
           {IDC_OVERSHOOT_LIMIT, IDS_HELP_OVERSHOOT_LIMIT},
           {IDC_OVERSHOOT_LIMIT_LABEL, IDS_HELP_OVERSHOOT_LIMIT},
           {IDC_RESET_RECORDING, IDS_HELP_RESET}});

  for (const Channel& channel : channels) {
    channels_.push_back(
        {.map = channel.map, .atOpen = channel.table, .table = *ChannelTable::From(channel.table)});
  }
  for (ChannelEdit& channel : channels_) channel.mapBefore = host_.ReadHostShortTable(channel.map);
  for (std::size_t line = 0; line < channels_.size(); ++line) Repair(line);
}

// A channel that the ECU could not record is brought back to one that it can, or to none.
void CVekCalDepDialog::Repair(std::size_t line) {
  ChannelEdit& channel = channels_[line];
  ChannelTable& table = channel.table;
  channel.vertical = channel.baseVertical = table.recorded.id();
  channel.horizontal = channel.baseHorizontal = table.condition.id();
  const auto nameOf = [this](VariableId id) {
    return id == kNoVariable ? std::nullopt : host_.GetVariableName(id);
  };
  const auto verticalName = nameOf(channel.vertical);
  const auto horizontalName = nameOf(channel.horizontal);
  if (!verticalName) channel.vertical = kNoVariable;
  if (!horizontalName) channel.horizontal = kNoVariable;

  bool repaired = false;
  const auto clear = [&](Word options) {
    if (table.options & options) repaired = true;
    table.options &= static_cast<Word>(~options);
  };
  if ((table.options & kRecordings) == kRecordings) clear(kRecordings);
  if (!(table.options & kRecordings)) channel.vertical = kNoVariable;
  if (channel.vertical == kNoVariable) {
    channel.horizontal = kNoVariable;
    clear(kRecordings | kAlarms);
  }
  // A map that could not be read says nothing against the recording.
  if (channel.mapBefore && channel.vertical != kNoVariable) {
    const MapUse use = ClassifyLimitsMap(*channel.mapBefore, channel.horizontal);
    for (const MapUse kind : {MapUse::Minimum, MapUse::Maximum}) {
      if ((table.options & RecordingOption(kind)) && use != kind) {
        clear(RecordingOption(kind));
        channel.vertical = channel.horizontal = kNoVariable;
      }
    }
  }
  channel.verticalPending = channel.vertical != channel.baseVertical;
  channel.horizontalPending = channel.horizontal != channel.baseHorizontal;
  RebuildMap(channel, verticalName.value_or(""), horizontalName.value_or(""));
  if (auto map = host_.ReadHostShortTable(channel.map)) channel.mapReference = std::move(map);

  if (!(table.options & kRecordings)) clear(kAlarms);
  for (Word& delay : table.delays) {
    if (delay <= kLongestDelay) continue;
    delay = kLongestDelay;
    repaired = true;
  }
  if (repaired || channel.verticalPending || channel.horizontalPending) {
    report_.SetLine(line, LoadTextW(IDS_REPAIRED));
    channel.verticalPending = channel.horizontalPending = channel.rebuilt = false;
    channel.baseVertical = channel.vertical;
    channel.baseHorizontal = channel.horizontal;
  }
}

void CVekCalDepDialog::RebuildMap(ChannelEdit& channel, const std::string& verticalName,
                                  const std::string& horizontalName) {
  if (host_.ReadHostMapRebuild(channel.map).value_or(0) == 0) return;
  const auto old = host_.ReadHostShortTable(channel.map);
  if (!old || !(channel.verticalPending || channel.horizontalPending)) return;
  const Word verticalPoint = channel.verticalPending ? AxisPoint(verticalName) : 0;
  const auto rebuilt =
      RebuildLimitsMap(*old, channel.verticalPending ? Rebuild::SinglePoint : Rebuild::FirstColumn,
                       verticalPoint, AxisPoint(horizontalName));
  if (!rebuilt) return;
  channel.rebuilt = true;
  host_.WriteHostShortTable(channel.map, *rebuilt);
}

Word CVekCalDepDialog::AxisPoint(const std::string& input) {
  if (input.empty() || !host_.HostVariableExists(input)) return 0;
  return static_cast<Word>(host_.ReadHostAxisValue(input).value_or(0));
}

void CVekCalDepDialog::OnInitDialog() {
  Item(IDC_NOTE).SetText(LoadTextW(IDS_NOTE));
  candidates_ = BuildCandidateList(host_, filter_);
  std::vector<Text> labels;
  for (std::size_t line = 1; line <= channels_.size(); ++line) {
    labels.push_back(LoadTextW(IDS_TAB) + L"  " + std::to_wstring(line));
  }
  tabs_.SetTabs(labels, 0);
  tab_ = 0;
  FillCombos();
  RefreshPage();
  Item(IDOK).Focus();
  Push();
  PostMessageW(hwnd(), kShowReport, 0, 0);
}

std::optional<LRESULT> CVekCalDepDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kShowReport) return CDialog::OnMessage(message, wParam, lParam);
  report_.StayInFront(*this);
  return 0;
}

void CVekCalDepDialog::FillCombos() {
  vertical_.Fill(candidates_, filter_, current().vertical);
  horizontal_.Fill(candidates_, filter_, current().horizontal);
}

void CVekCalDepDialog::RefreshPage() {
  ChannelEdit& channel = current();
  ChannelTable& table = channel.table;
  const bool recorded = channel.vertical != kNoVariable;
  if (!recorded) table.options &= static_cast<Word>(~kAlarms);
  for (std::size_t delay = 0; delay < kDelayCount; ++delay)
    delays_[delay] = recorded ? table.delays[delay] : 0;
  for (const auto& [box, option] :
       {std::pair(IDC_IMMEDIATE_ALARM, kImmediateAlarm), {IDC_CUMULATIVE_ALARM, kCumulativeAlarm}}) {
    Item(box).Enable(recorded);
    Item(box).SetChecked(table.options & option);
  }
  Item(IDC_IMMEDIATE_DELAY).Enable(table.options & kImmediateAlarm);
  for (const int id : kCumulativeEditIds) Item(id).Enable(table.options & kCumulativeAlarm);

  extremeTimeText_ = FormatDuration(table.extremeTime());
  totalTimeText_ = FormatDuration(table.totalTime());
  extremeText_.clear();
  countText_.clear();
  if (!recorded) {
    table.options &= static_cast<Word>(~kRecordings);
  } else if (const Word count = table.results[1]) {
    const Word extreme = table.results[0];
    extremeText_ = host_.ReadHostValueTextW(vertical_.name(), extreme).value_or(std::to_wstring(extreme));
    countText_ = std::to_wstring(count);
  }
  ShowRecordingKind(table.options & kRecordMinimum   ? MapUse::Minimum
                    : table.options & kRecordMaximum ? MapUse::Maximum
                                                     : MapUse::Unusable);
}

void CVekCalDepDialog::ShowRecordingKind(MapUse use) {
  const TextId label = use == MapUse::Minimum   ? IDS_RECORDED_MINIMUM
                       : use == MapUse::Maximum ? IDS_RECORDED_MAXIMUM
                                                : IDS_NOTHING_RECORDED;
  Item(IDC_EXTREME_LABEL).SetText(LoadTextW(label));
}

void CVekCalDepDialog::Push() {
  for (std::size_t delay = 0; delay < kDelayCount; ++delay) delayEdits_[delay].SetValue(delays_[delay]);
  Item(IDC_EXTREME).SetText(extremeText_);
  Item(IDC_COUNT).SetText(countText_);
  Item(IDC_EXTREME_TIME).SetText(extremeTimeText_);
  Item(IDC_TOTAL_TIME).SetText(totalTimeText_);
}

bool CVekCalDepDialog::Pull() {
  for (std::size_t delay = 0; delay < kDelayCount; ++delay) {
    const auto value = delayEdits_[delay].ReadUnsigned();
    if (!value) return false;
    delays_[delay] = *value;
  }
  return true;
}

// What OK and a change of tab ask of the page.
bool CVekCalDepDialog::LeavePage() {
  if (!Pull() || !ValidatePage()) return false;
  ChannelEdit& channel = current();
  if (channel.verticalPending || channel.horizontalPending) {
    const MapUse use = EditMap();
    if (!IsRecording(use)) return false;
    // The map as the host's editor left it says what is recorded.
    channel.table.options = static_cast<Word>((channel.table.options & ~kRecordings) | RecordingOption(use));
  } else if (!PassesConditionRule()) {
    return false;
  }
  ResetPrompt();
  return IsOpen();
}

bool CVekCalDepDialog::ValidatePage() {
  ChannelEdit& channel = current();
  ChannelTable& table = channel.table;
  table.options &= static_cast<Word>(~kRecordings);
  if (channel.vertical != kNoVariable) {
    if (const auto map = host_.ReadHostShortTable(channel.map)) {
      const MapUse use = ClassifyLimitsMap(*map, channel.horizontal);
      if (!IsRecording(use)) {
        ShowMessage(LoadTextW(IDS_MAP_UNUSABLE));
        Item(IDC_EDIT_MAP).Focus();
        return false;
      }
      table.options |= RecordingOption(use);
    }
  }
  table.options = static_cast<Word>(table.options & ~kAlarms);
  if (Item(IDC_IMMEDIATE_ALARM).IsChecked()) table.options |= kImmediateAlarm;
  if (Item(IDC_CUMULATIVE_ALARM).IsChecked()) table.options |= kCumulativeAlarm;

  for (std::size_t delay = 0; delay < kDelayCount; ++delay) {
    const Word alarm = delay == kImmediateDelay ? kImmediateAlarm : kCumulativeAlarm;
    if (!(table.options & alarm)) continue;
    if (delays_[delay] > kLongestDelay) {
      ShowMessage(LoadTextW(kDelayTooLong[delay]));
      Item(kDelayEditIds[delay]).Focus();
      return false;
    }
    table.delays[delay] = static_cast<Word>(delays_[delay]);
  }
  Item(IDOK).Focus();
  return true;
}

// A second condition needs data to record.
bool CVekCalDepDialog::PassesConditionRule() {
  ChannelEdit& channel = current();
  if (channel.vertical != kNoVariable || channel.horizontal == kNoVariable) return true;
  ShowMessage(LoadTextW(IDS_CONDITION_WITHOUT_DATA_CHOSEN));
  horizontal_.ChooseNone();
  channel.horizontal = kNoVariable;
  channel.horizontalPending = channel.horizontal != channel.baseHorizontal;
  Item(IDC_VERTICAL).Focus();
  return false;
}

// Lets the user edit the limits map in the host's editor, on the inputs chosen.
MapUse CVekCalDepDialog::EditMap() {
  if (!PassesConditionRule()) return MapUse::Unusable;
  ChannelEdit& channel = current();
  const bool onBaseInputs =
      channel.vertical == channel.baseVertical && channel.horizontal == channel.baseHorizontal;
  if (!onBaseInputs) {
    RebuildMap(channel, vertical_.name(), horizontal_.name());
  } else if (std::exchange(channel.rebuilt, false) && channel.mapReference) {
    host_.WriteHostShortTable(channel.map, *channel.mapReference);
  }

  EnableEditing(false);
  const bool taken =
      host_.ApplyHostMapInputs(channel.map, channel.vertical, channel.horizontal).value_or(0) != 0;
  if (!IsOpen()) return MapUse::Unusable;
  if (taken && onBaseInputs) {
    if (auto map = host_.ReadHostShortTable(channel.map)) channel.mapReference = std::move(map);
  }
  EnableEditing(true);
  if (taken) channel.verticalPending = channel.horizontalPending = false;

  if (channel.vertical == kNoVariable) return MapUse::Unusable;
  const auto map = host_.ReadHostShortTable(channel.map);
  if (!map) return MapUse::Unusable;
  const MapUse use = ClassifyLimitsMap(*map, channel.horizontal);
  if (!IsRecording(use)) ShowMessage(LoadTextW(IDS_MAP_UNUSABLE));
  return IsRecording(use) ? use : MapUse::Unusable;
}

// While the host's editor runs.
void CVekCalDepDialog::EnableEditing(bool enabled) {
  for (const int id : {IDC_TABS, IDC_VERTICAL, IDC_HORIZONTAL, IDC_EDIT_MAP, IDOK, IDCANCEL})
    Item(id).Enable(enabled);
}

// A recording of other data means nothing any more.
void CVekCalDepDialog::ResetPrompt() {
  const ChannelEdit& channel = current();
  if (channel.vertical == channel.baseVertical && channel.horizontal == channel.baseHorizontal) return;
  if (channel.table.HasResults() && !AskYesNo(LoadTextW(IDS_RESET_RECORDING_QUESTION))) return;
  if (IsOpen()) ResetRecording();
}

void CVekCalDepDialog::ResetRecording() {
  ChannelTable& table = current().table;
  ValueRange range{0, 0xFFFF};
  const std::string& name = vertical_.name();
  if (!name.empty() && host_.HostVariableExists(name))
    range = host_.ReadHostVariableRange(name).value_or(range);
  // A minimum recording starts from the top of the range, a maximum one from the bottom.
  table.ClearResults(static_cast<Word>(table.options & kRecordMinimum ? range.max : range.min));
  RefreshPage();
  Item(IDOK).Focus();
  Push();
}

void CVekCalDepDialog::OnVerticalChosen() {
  ChannelEdit& channel = current();
  channel.vertical = vertical_.id();
  channel.verticalPending = channel.vertical != channel.baseVertical;
  RefreshPage();
  Push();
  Item(IDC_VERTICAL).Focus();
}

void CVekCalDepDialog::OnHorizontalChosen() {
  ChannelEdit& channel = current();
  channel.horizontal = horizontal_.id();
  channel.horizontalPending = channel.horizontal != channel.baseHorizontal;
  Push();
  Item(IDC_HORIZONTAL).Focus();
}

void CVekCalDepDialog::OnTabSelected(int index) {
  const auto selected = static_cast<std::size_t>(index);
  if (selected == tab_ || selected >= channels_.size()) return;
  tab_ = selected;
  FillCombos();
  RefreshPage();
  Item(IDOK).Focus();
  Push();
}

void CVekCalDepDialog::OnOK() {
  if (!LeavePage()) return;
  outcome_.clear();
  for (const ChannelEdit& channel : channels_) {
    ChannelTable table = channel.table;
    table.recorded = IdPair::Of(channel.vertical);
    table.condition = IdPair::Of(channel.horizontal);
    const EcuTable words = table.ToTable();
    const auto map = host_.ReadHostShortTable(channel.map);
    outcome_.push_back({words, words != channel.atOpen, map == channel.mapBefore});
    if (!IsOpen()) return;
  }
  EndDialog(IDOK);
}

void CVekCalDepDialog::OnCancel() {
  EndDialog(IDCANCEL);
  RestoreMaps();
}

// Closed from outside: the maps go back as for Cancel, unless the configuration is gone.
void CVekCalDepDialog::OnDismiss() {
  if (machine_.IsLoaded()) RestoreMaps();
}

// Only a map that was read can be put back.
void CVekCalDepDialog::RestoreMaps() {
  for (const ChannelEdit& channel : channels_) {
    if (!channel.mapBefore) continue;
    if (host_.ReadHostShortTable(channel.map) != channel.mapBefore)
      host_.WriteHostShortTable(channel.map, *channel.mapBefore);
  }
}

}  // namespace orv::dep
