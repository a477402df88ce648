#include "PidInputDialog.h"

#include <algorithm>

#include "resource.h"

namespace orv::pmf {

PidInputDialog::PidInputDialog(Host& host, Text title, std::array<Candidate, 2> candidates,
                               VariableId selected)
    : CDialog(IDD_SCALE_INPUTS, std::move(title)),
      host_(host),
      candidates_(std::move(candidates)),
      selected_(selected),
      horizontal_(*this, IDC_HORIZONTAL, [this](int entry) { Choose(entry); }) {}

// The entry named by the host, or else the one that OK keeps: the list never shows another input.
void PidInputDialog::OnInitDialog() {
  Item(IDC_VERTICAL).Enable(false);
  const std::optional<std::string> current = host_.GetVariableName(selected_);
  std::vector<Text> entries;
  for (const Candidate& candidate : candidates_)
    entries.push_back(host_.ReadHostCaption(candidate.name).value_or(Widen(candidate.name)));
  const auto named = std::ranges::find(candidates_, current.value_or(""), &Candidate::name);
  horizontal_.Fill(entries,
                   named == candidates_.end() ? EntryKept() : static_cast<int>(named - candidates_.begin()));
}

// Without an identifier from the host no input is chosen, and the map keeps its default one.
void PidInputDialog::Choose(int entry) {
  const std::string& name = candidates_[static_cast<std::size_t>(entry)].name;
  const auto id = host_.HostVariableExists(name) ? host_.ReadHostVariableId(name) : std::nullopt;
  selected_ = id.value_or(kNoVariable);
  if (EntryKept() != entry) horizontal_.Select(EntryKept());
}

// Only the engine speed is stored as itself; anything else leaves the pressure difference.
int PidInputDialog::EntryKept() const { return selected_ == candidates_[kEngineSpeed].id ? kEngineSpeed : 0; }

}  // namespace orv::pmf
