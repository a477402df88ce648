#pragma once

#include "LimiterTable.h"
#include "ui/ComboBox.h"
#include "ui/IntegerEdit.h"

namespace orv::lim {

// Edits the limiter's mode, among those that the ECU accepts, and its settings.
class LimiterDialog : public CDialog {
 public:
  LimiterDialog(Text title, Word allowedModes, const LimiterTable& table);

  // The table with the user's choices, once confirmed.
  const LimiterTable& edited() const { return edited_; }

 private:
  void OnInitDialog() override;
  void OnOK() override;

  std::vector<Word> offered_;  // The modes of the list's entries.
  int initialEntry_ = 0;
  ComboBox mode_;
  std::vector<IntegerEdit> settings_;  // By Setting.
  LimiterTable edited_;
};

}  // namespace orv::lim
