#pragma once

#include "TravelDialog.h"

namespace orv::cal {

enum class ManualForm { Pedal, Throttle };

// The user moves the pedal or the throttle to each end, and records the tension there.
class CVekCalManualDialog : public TravelDialog {
 public:
  CVekCalManualDialog(const Subject& subject, ManualForm form);

 private:
  void OnInitDialog() override;
  Travel travel() const override { return recorded_; }
  void OnRecordMini();
  void OnRecordMaxi();

  ManualForm form_;
  Travel recorded_;
};

}  // namespace orv::cal
