#pragma once

#include "SpeedControlTable.h"
#include "ui/CDialog.h"

namespace orv::ptl {

// Says which wheels measure the vehicle speed to be limited. A wheel speed that the ECU does not measure
// cannot be chosen.
class SpeedSourceDialog : public CDialog {
 public:
  SpeedSourceDialog(Text title, WheelSpeedWord wheels, Word source);

  // Bits of the word that the dialog does not know are kept.
  Word source() const { return source_; }

 private:
  void OnInitDialog() override;
  void Choose(Word wheels);
  void ShowChoice();

  WheelSpeedWord wheels_;
  Word source_;
};

}  // namespace orv::ptl
