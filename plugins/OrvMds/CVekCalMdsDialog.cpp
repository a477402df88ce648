#include "CVekCalMdsDialog.h"

#include "resource.h"
#include "ui/MessageBoxes.h"

namespace orv::mds {

CVekCalMdsDialog::CVekCalMdsDialog(Host& host, Text title, const VariableFilter& filter,
                                   const ModificationTable& table)
    : CDialog(IDD_ACTIVATION, std::move(title)),
      host_(host),
      filter_(filter),
      table_(table),
      tabs_(*this, IDC_GROUPS),
      variable_(*this, IDC_VARIABLE, host, IDS_NOT_ENABLED, [this] { OnVariableChosen(); },
                {.ignoresKeptEntry = true}),
      sameForAll_(*this, IDC_SAME_FOR_ALL),
      minimum_(*this, IDC_MINIMUM, IDC_MINIMUM_SPIN,
               [this](Word value) {
                 group().minimum = value;
                 ShowBound(minimumText_, value);
               }),
      maximum_(*this, IDC_MAXIMUM, IDC_MAXIMUM_SPIN,
               [this](Word value) {
                 group().maximum = value;
                 ShowBound(maximumText_, value);
               }),
      minimumText_(*this, IDC_MINIMUM_TEXT),
      maximumText_(*this, IDC_MAXIMUM_TEXT) {
  // The bounds are where the sliders draw them, as long as the range is known.
  minimum_.FollowThumb(*this);
  maximum_.FollowThumb(*this);
  OnClick(IDC_SAME_FOR_ALL, [this] { OnSameForAll(); });
  tabs_.OnLeaving([this] { return MayLeaveGroup(); });
  tabs_.OnSelected([this](int index) {
    if (index != group_) ShowGroup(index);
  });
  std::map<int, TextId> help;
  for (const int id : {IDC_VARIABLE, IDC_VARIABLE_LABEL, IDC_GROUPS}) help[id] = IDS_VARIABLE_HELP;
  for (const int id : {IDC_SAME_FOR_ALL, IDC_SAME_FOR_ALL_LABEL}) help[id] = IDS_SAME_FOR_ALL_HELP;
  for (int id = IDC_MINIMUM_FRAME; id <= IDC_MINIMUM; ++id) help[id] = IDS_WINDOW_HELP;
  for (int id = IDC_MAXIMUM_FRAME; id <= IDC_MAXIMUM; ++id) help[id] = IDS_WINDOW_HELP;
  SetHelp(help);
}

void CVekCalMdsDialog::OnInitDialog() {
  Item(IDC_NOTE).SetText(LoadTextW(IDS_DIALOG_NOTE));
  candidates_ = BuildCandidateList(host_, filter_);
  for (std::size_t g = 0; g < kGroupCount; ++g) {
    locked_[g] = LocksVariable(host_, filter_, NameOf(table_.groups[g]).value_or(""));
  }
  std::vector<Text> tabs;
  for (std::size_t g = 1; g <= kGroupCount; ++g)
    tabs.push_back(LoadTextW(IDS_GROUP_TAB) + L"  " + std::to_wstring(g));
  tabs_.SetTabs(tabs);
  const auto& groups = table_.groups;
  sameForAll_.SetChecked(groups[0].IsEnabled() && groups[0].variable == groups[1].variable &&
                         groups[1].variable == groups[2].variable);
  ShowGroup(0);
}

void CVekCalMdsDialog::OnOK() {
  for (int g = 0; g < static_cast<int>(kGroupCount); ++g) {
    if (!table_.groups[static_cast<std::size_t>(g)].IsInverted()) continue;
    tabs_.Select(g);
    ShowGroup(g);
    return ShowMessage(LoadTextW(IDS_INVERTED_WINDOW));
  }
  EndDialog(IDOK);
}

std::optional<std::string> CVekCalMdsDialog::NameOf(const ModificationGroup& group) {
  return group.IsEnabled() ? host_.GetVariableName(group.variable.raw()) : std::nullopt;
}

void CVekCalMdsDialog::ShowGroup(int group) {
  group_ = group;
  RefreshGroup();
}

// A range that cannot be read leaves the sliders without room, yet the window stays as it is stored: their
// thumbs, drawn at 0, do not pull it there.
void CVekCalMdsDialog::RefreshGroup() {
  const ModificationGroup& shown = group();
  variable_.Fill(candidates_, filter_, shown.IsEnabled() ? shown.variable.raw() : kNoVariable);
  keptEntry_ = variable_.combo().selection();
  const auto name = NameOf(shown);
  const auto range = name ? host_.ReadHostVariableRange(*name) : std::nullopt;
  range_ = range ? WordRange(*range) : ValueRange{};
  rangeKnown_ = range.has_value();
  ShowWindow();
  // Neither a group that is not enabled nor one that this user may not change has a window to set.
  const bool changeable = keptEntry_ != 0;
  minimum_.Enable(changeable);
  maximum_.Enable(changeable);
  sameForAll_.Enable(changeable);
}

void CVekCalMdsDialog::ShowWindow() {
  const ModificationGroup& shown = group();
  minimum_.Show(shown.IsEnabled() ? shown.minimum : 0, range_, rangeKnown_);
  maximum_.Show(shown.IsEnabled() ? shown.maximum : 0, range_, rangeKnown_);
  ShowBound(minimumText_, shown.minimum);
  ShowBound(maximumText_, shown.maximum);
}

void CVekCalMdsDialog::ShowBound(const Control& field, Word bound) {
  const auto name = NameOf(group());
  field.SetText(name ? host_.ReadHostValueTextW(*name, bound).value_or(Text()) : Text());
}

void CVekCalMdsDialog::OnVariableChosen() {
  const int entry = variable_.combo().selection();
  if (entry == keptEntry_) return;
  keptEntry_ = entry;
  const VariableId id = variable_.id();
  if (id == kNoVariable) {
    range_ = {};
    for (ModificationGroup* changed : AffectedGroups()) *changed = {};
  } else {
    if (const auto range = host_.ReadHostVariableRange(variable_.name())) range_ = WordRange(*range);
    for (ModificationGroup* changed : AffectedGroups()) {
      changed->variable = IdPair::Of(id);
      changed->Clamp(range_);
    }
  }
  RefreshGroup();
  variable_.combo().Focus();
}

void CVekCalMdsDialog::OnSameForAll() {
  if (!sameForAll_.IsChecked()) return;
  const IdPair shared = group().variable;
  // Windows are brought into the range only when the host gave it: a range that could not be read says
  // nothing of them, and they stay as they are stored.
  for (ModificationGroup* changed : AffectedGroups()) {
    changed->variable = shared.IsSet() && shared.raw() != kNoVariable ? shared : IdPair{};
    if (!changed->IsEnabled()) {
      changed->minimum = static_cast<Word>(range_.min);
      changed->maximum = static_cast<Word>(range_.max);
    } else if (rangeKnown_) {
      changed->Clamp(range_);
    }
  }
  ShowWindow();
}

bool CVekCalMdsDialog::MayLeaveGroup() {
  if (!group().IsEnabled() || !group().IsInverted()) return true;
  ShowMessage(LoadTextW(IDS_INVERTED_WINDOW));
  return false;
}

std::vector<ModificationGroup*> CVekCalMdsDialog::AffectedGroups() {
  if (!sameForAll_.IsChecked()) return {&group()};
  std::vector<ModificationGroup*> groups;
  for (std::size_t g = 0; g < kGroupCount; ++g) {
    if (!locked_[g] || static_cast<int>(g) == group_) groups.push_back(&table_.groups[g]);
  }
  return groups;
}

}  // namespace orv::mds
