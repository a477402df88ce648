#pragma once

#include "ui/CDialog.h"

namespace orv::cal {

// A dialog that the host feeds with live values and ticks while it is open.
class CalibrationDialog : public CDialog {
 public:
  using CDialog::CDialog;

  virtual void ShowPresentValue(int value) = 0;
  // The machine did not get a command, or cannot hear any more: whatever the dialog drives stops and is
  // released, as after a refusal.
  virtual void StopDriving() {}
  // Since StopDriving: what fails now is the release, which the slot sends again, and the user was told.
  virtual bool HasStoppedDriving() const { return false; }

  // The host goes on ticking under a message box: a tick that finds another still at work is dropped.
  void Tick() {
    if (std::exchange(ticking_, true)) return;
    OnHostTick();
    ticking_ = false;
  }

 protected:
  virtual void OnHostTick() {}

 private:
  bool ticking_ = false;
};

}  // namespace orv::cal
