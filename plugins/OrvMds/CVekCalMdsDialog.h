#pragma once

#include "ModificationTable.h"
#include "dialogs/VariablePicker.h"
#include "dialogs/WordSlider.h"
#include "ui/CColorStatic.h"
#include "ui/TabControl.h"

namespace orv::mds {

// One tab for each group: its activation variable, and the window in which that variable activates it.
class CVekCalMdsDialog : public CDialog {
 public:
  CVekCalMdsDialog(Host& host, Text title, const VariableFilter& filter, const ModificationTable& table);

  const ModificationTable& table() const { return table_; }

 private:
  void OnInitDialog() override;
  void OnOK() override;

  ModificationGroup& group() { return table_.groups[static_cast<std::size_t>(group_)]; }
  std::optional<std::string> NameOf(const ModificationGroup& group);
  void ShowGroup(int group);
  void RefreshGroup();
  void ShowWindow();
  void ShowBound(const Control& field, Word bound);
  void OnVariableChosen();
  void OnSameForAll();
  bool MayLeaveGroup();
  // The groups that one choice changes: all that this user may change, when they share their variable.
  std::vector<ModificationGroup*> AffectedGroups();

  Host& host_;
  VariableFilter filter_;
  ModificationTable table_;
  std::array<bool, kGroupCount> locked_{};
  Names candidates_;
  int group_ = 0;
  int keptEntry_ = 0;
  ValueRange range_{};
  bool rangeKnown_ = false;  // Whether the host gave the shown variable's range.
  TabControl tabs_;
  VariablePicker variable_;
  Control sameForAll_;
  WordSlider minimum_;
  WordSlider maximum_;
  CColorStatic minimumText_;
  CColorStatic maximumText_;
};

}  // namespace orv::mds
