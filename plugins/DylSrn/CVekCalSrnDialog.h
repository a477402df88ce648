#pragma once

#include "SensorTables.h"
#include "ui/CPictureCtrl.h"

namespace orv::srn {

// The user chooses between an inductive and a Hall effect sensor, among the types that the ECU allows.
class CVekCalSrnDialog : public CDialog {
 public:
  CVekCalSrnDialog(Text title, const SensorEntry& sensor, Word type);

  Word type() const { return type_; }

 private:
  void OnInitDialog() override;
  void OnOK() override;
  void KeepTabStopOnChoice();

  SensorEntry sensor_;
  Word type_;
  CPictureCtrl picture_;
};

}  // namespace orv::srn
