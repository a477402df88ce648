#pragma once

#include "dialogs/UserAccess.h"
#include "ui/ComboBox.h"

namespace orv {

// The single values that the filter offers, in the host's order.
Names BuildCandidateList(Host& host, const VariableFilter& filter);

// True when a user whom `filter` restricts may not move an input away from the variable `name`. The host is
// asked whether the variable is usable before the user's rights count, or after with `rightsFirst`.
bool LocksVariable(Host& host, const VariableFilter& filter, const std::string& name,
                   bool rightsFirst = false);

// What choosing an entry asks of the host.
struct PickRules {
  // Choosing the "no data" entry asks the host for a variable of that name, and takes it if there is one.
  bool looksUpNoData = false;
  // Choosing again the entry that was last chosen, or shown at first, asks nothing and changes nothing.
  bool ignoresKeptEntry = false;
  // The lock test looks at the user's rights before it asks whether the current variable is usable.
  bool locksOnRightsFirst = false;
};

// A combo box in which the user chooses a variable, or none.
//
// A current variable that is no candidate shows as "no data", yet stays until the user chooses. One that the
// user may not move away from locks the list: it is then the only entry, and choosing it changes nothing.
class VariablePicker {
 public:
  VariablePicker(CDialog& dialog, int comboId, Host& host, TextId noData, std::function<void()> onChosen = {},
                 PickRules rules = {});

  // Names the variable that the list starts from, as the dialog is built. A `current` that the host cannot
  // name becomes no variable.
  void Name(VariableId current);
  // Fills the list for `current`, which is named again.
  void Fill(const Names& candidates, const VariableFilter& filter, VariableId current);
  // Fills the list for the variable last named.
  void Fill(const Names& candidates, const VariableFilter& filter);
  // For an axis whose input the ECU fixes: `variable` is the only entry, and the list is disabled.
  void ShowFixed(const std::string& variable);
  // Back to the first entry and no variable, asking the host nothing.
  void ChooseNone();

  VariableId id() const { return id_; }
  const std::string& name() const { return name_; }  // Empty for no variable.
  const ComboBox& combo() const { return combo_; }

 private:
  bool Locks(const VariableFilter& filter);
  Text CaptionOf(const std::string& name);
  void Choose(int entry);
  std::optional<std::string> NameToLookUp(int entry) const;

  Host& host_;
  TextId noData_;
  std::function<void()> onChosen_;
  PickRules rules_;
  ComboBox combo_;
  Names candidates_;
  VariableId id_ = kNoVariable;
  std::string name_;
  bool locked_ = false;
  int kept_ = ComboBox::kNoSelection;
};

}  // namespace orv
