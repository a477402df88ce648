#pragma once

#include "Actuator.h"
#include "TravelDialog.h"
#include "plugin/EditAction.h"

namespace orv::cal {

// A dialog that runs a timed procedure on an actuator. However a run stops, the actuator is released, and
// that comes before the table is written and before the action is ended.
template <class TimedProcedure>
class DrivenDialog : public TravelDialog {
 protected:
  DrivenDialog(const Subject& subject, const TravelLayout& layout, const TravelMessages& messages,
               EditAction& action, const std::string& commandVariable, const TimedProcedure& procedure)
      : TravelDialog(subject, layout, messages),
        procedure_(procedure),
        action_(action),
        actuator_(subject.host, commandVariable) {}

  void OnRunCalibration() {
    procedure_.Start();
    ClearValues();
    ShowRunState();
  }
  virtual void ShowRunState() {}

  TimedProcedure procedure_;

 private:
  Travel travel() const final { return procedure_.travel(); }

  void OnHostTick() final {
    if (!procedure_.IsRunning()) return;
    const auto now = host().ReadHostTime();
    if (!now) return Interrupt();

    const TimedProcedure before = procedure_;
    const TickResult result = procedure_.Tick(static_cast<Milliseconds>(*now), presentTension());
    if (result.command && !actuator_.WriteCalibrationCommand(*result.command)) {
      procedure_ = before;  // What this tick measured does not count.
      StopRun();
      return EndAction();
    }
    if (IsOpen()) return ShowTick(result);
    StopRun();  // The dialog was closed from inside the command.
  }

  void ShowTick(const TickResult& result) {
    if (result.newMinimum) ShowMinimumValue();
    if (result.newMaximum) ShowMaximumValue();
    ShowRunState();
    if (result.command == kRelease) Item(IDOK).Focus();
  }

  void OnOK() final {
    Interrupt();
    if (IsOpen()) TravelDialog::OnOK();
  }

  void OnCancel() final {
    StopRun();
    TravelDialog::OnCancel();
  }

  void OnDismiss() final { StopRun(); }
  void StopDriving() final {
    if (!procedure_.IsRunning()) return;
    stoppedDriving_ = true;
    StopRun();
  }
  bool HasStoppedDriving() const final { return stoppedDriving_; }

  // False when the host refused the release.
  bool StopRun() {
    procedure_.Stop();
    ShowRunState();
    return actuator_.Release();
  }

  void Interrupt() {
    if (!StopRun()) EndAction();
  }

  // The dialog stays open until the host's RST. One that is closing ends the action anyway.
  void EndAction() {
    if (IsOpen()) action_.End();
  }

  EditAction& action_;
  Actuator actuator_;
  bool stoppedDriving_ = false;
};

}  // namespace orv::cal
