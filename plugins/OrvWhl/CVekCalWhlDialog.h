#pragma once

#include "WheelConfiguration.h"
#include "ui/ScrollingDialog.h"

namespace orv::whl {

// The user chooses the source of the driving and of the non-driving wheel speeds. Sources that were not
// measured when it opened cannot be chosen.
class CVekCalWhlDialog : public ScrollingDialog {
 public:
  CVekCalWhlDialog(Text title, int word, const MeasuredWheels& measured);

  int word() const { return word_; }

 private:
  void OnInitDialog() override;
  void Choose(int group, int source);
  void RefreshRadios();

  int word_;
  MeasuredWheels measured_;
};

}  // namespace orv::whl
