#pragma once

#include "OvershootTable.h"
#include "dialogs/CVekReport.h"
#include "dialogs/VariablePicker.h"
#include "plugin/MachineInstance.h"
#include "ui/IntegerEdit.h"
#include "ui/TabControl.h"

namespace orv::dep {

// Edits every recording channel, one tab each: the two inputs of its limits map, the map itself in the
// host's editor, its alarms and its results. As it opens it repairs each channel that breaks the rules, and
// says so in the report. The limits maps are written at once; the tables are handed back.
class CVekCalDepDialog : public CDialog {
 public:
  struct Channel {
    std::string map;
    EcuTable table;  // Well formed.
  };
  struct Outcome {
    EcuTable table;
    bool tableChanged;  // From the copy that the dialog was given.
    bool mapUnchanged;  // Since before the dialog opened.
  };

  CVekCalDepDialog(Host& host, const MachineInstance& machine, CVekReport& report,
                   const VariableFilter& filter, Text title, const std::vector<Channel>& channels);

  // Once confirmed, one for each channel.
  const std::vector<Outcome>& outcome() const { return outcome_; }

 private:
  struct ChannelEdit {
    std::string map;
    EcuTable atOpen;
    ChannelTable table;
    VariableId vertical = kNoVariable;
    VariableId horizontal = kNoVariable;
    // As the dialog opened, repaired; a change from them asks for a new map and a new recording.
    VariableId baseVertical = kNoVariable;
    VariableId baseHorizontal = kNoVariable;
    // The inputs differ from their base values and the host's editor has not yet taken them.
    bool verticalPending = false;
    bool horizontalPending = false;
    bool rebuilt = false;                    // The map was reshaped for pending inputs.
    std::optional<EcuTable> mapBefore{};     // As the dialog found it.
    std::optional<EcuTable> mapReference{};  // For the base inputs.
  };

  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnDismiss() override;
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  ChannelEdit& current() { return channels_.at(tab_); }
  void Repair(std::size_t line);
  void RebuildMap(ChannelEdit& channel, const std::string& verticalName, const std::string& horizontalName);
  Word AxisPoint(const std::string& input);
  void FillCombos();
  void RefreshPage();
  void ShowRecordingKind(MapUse use);
  void Push();
  bool Pull();
  bool LeavePage();
  bool ValidatePage();
  bool PassesConditionRule();
  MapUse EditMap();
  void EnableEditing(bool enabled);
  void ResetPrompt();
  void ResetRecording();
  void RestoreMaps();
  void OnVerticalChosen();
  void OnHorizontalChosen();
  void OnTabSelected(int index);

  Host& host_;
  const MachineInstance& machine_;
  CVekReport& report_;
  VariableFilter filter_;
  Names candidates_;
  std::vector<ChannelEdit> channels_;
  std::size_t tab_ = 0;
  std::vector<Outcome> outcome_;

  // What the page's fields show, until they are read back.
  std::array<std::int64_t, kDelayCount> delays_{};
  Text extremeText_, countText_, extremeTimeText_, totalTimeText_;

  TabControl tabs_;
  VariablePicker vertical_;
  VariablePicker horizontal_;
  std::array<IntegerEdit, kDelayCount> delayEdits_;
};

}  // namespace orv::dep
