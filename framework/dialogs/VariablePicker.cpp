#include "dialogs/VariablePicker.h"

namespace orv {
namespace {

// The candidates follow it.
constexpr int kNoDataEntry = 0;

bool IsCandidate(Host& host, const std::string& name, const VariableFilter& filter) {
  return host.ReadHostVariableKind(name) == kSingleValueKind && host.ReadHostVariableFlag12(name) &&
         host.ReadHostVariableFlag10(name) && filter.Offers(host.ReadHostVariableClass(name).value_or(0));
}

}  // namespace

bool LocksVariable(Host& host, const VariableFilter& filter, const std::string& name, bool rightsFirst) {
  if (!filter.restricted || name.empty() || (rightsFirst && filter.fullRights)) return false;
  if (!host.ReadHostVariableFlag12(name) || filter.fullRights) return false;
  const auto classes = host.ReadHostVariableClass(name);
  return !classes || (*classes & *filter.restricted);
}

Names BuildCandidateList(Host& host, const VariableFilter& filter) {
  Names names = host.ReadAllVariableNames();
  std::erase_if(names, [&](const std::string& name) { return !IsCandidate(host, name, filter); });
  return names;
}

VariablePicker::VariablePicker(CDialog& dialog, int comboId, Host& host, TextId noData,
                               std::function<void()> onChosen, PickRules rules)
    : host_(host),
      noData_(noData),
      onChosen_(std::move(onChosen)),
      rules_(rules),
      combo_(dialog, comboId, [this](int entry) { Choose(entry); }) {}

void VariablePicker::Name(VariableId current) {
  name_ = host_.GetVariableName(current).value_or("");
  id_ = name_.empty() ? kNoVariable : current;
}

void VariablePicker::Fill(const Names& candidates, const VariableFilter& filter, VariableId current) {
  Name(current);
  Fill(candidates, filter);
}

void VariablePicker::Fill(const Names& candidates, const VariableFilter& filter) {
  candidates_ = candidates;
  locked_ = Locks(filter);
  kept_ = 0;
  if (locked_) return combo_.Fill({CaptionOf(name_)}, 0);

  std::vector<Text> entries{LoadTextW(noData_)};
  int selection = kNoDataEntry;
  for (const std::string& candidate : candidates) {
    if (candidate == name_) selection = static_cast<int>(entries.size());
    entries.push_back(CaptionOf(candidate));
  }
  kept_ = selection;
  combo_.Fill(entries, selection);
}

void VariablePicker::ShowFixed(const std::string& variable) {
  candidates_.clear();
  name_.clear();
  id_ = kNoVariable;
  locked_ = true;
  combo_.Fill({CaptionOf(variable)}, 0);
  combo_.Enable(false);
}

void VariablePicker::ChooseNone() {
  id_ = kNoVariable;
  name_.clear();
  kept_ = kNoDataEntry;
  // A locked list's only entry is the variable that it no longer holds.
  if (locked_) return combo_.Fill({LoadTextW(noData_)}, kNoDataEntry);
  combo_.Select(kNoDataEntry);
}

bool VariablePicker::Locks(const VariableFilter& filter) {
  return LocksVariable(host_, filter, name_, rules_.locksOnRightsFirst);
}

Text VariablePicker::CaptionOf(const std::string& name) {
  const auto caption = host_.ReadHostCaption(name);
  return caption ? *caption : LoadTextW(noData_);
}

void VariablePicker::Choose(int entry) {
  if (locked_) return;
  if (rules_.ignoresKeptEntry && entry == kept_) return;
  kept_ = entry;
  const auto name = NameToLookUp(entry);
  id_ = name ? host_.LookUpVariableId(*name).value_or(kNoVariable) : kNoVariable;
  name_ = id_ == kNoVariable ? "" : *name;
  if (onChosen_) onChosen_();
}

// The name of the variable that an entry may stand for; nothing for an entry that stands for none.
std::optional<std::string> VariablePicker::NameToLookUp(int entry) const {
  if (entry != kNoDataEntry) return candidates_.at(static_cast<std::size_t>(entry - 1));
  if (rules_.looksUpNoData) return LoadTextA(noData_);
  return std::nullopt;
}

}  // namespace orv
