#pragma once

#include "ecu/EcuAngle.h"
#include "ui/CColorStatic.h"
#include "ui/Slider.h"

namespace orv::srn {

class SensorMachine;

// The controls of a window that tunes a reference angle.
struct TuningLayout {
  int dialog;
  int slider;
  int degrees;
  int hundredths;
  int strongSpin;
  int weakSpin;
};

// A modeless window in which the user moves a reference angle on the running engine: a slider by degrees,
// a strong up-down that goes to the next whole degree and a weak one by a tenth. Every change is written at
// once. OK and Cancel leave the window open; the host's RST closes it.
class TuningWindow : public CDialog {
 public:
  TuningWindow(SensorMachine& owner, const TuningLayout& layout, Text title, EcuAngle initial);

 protected:
  void OnInitDialog() override;

  SensorMachine& owner_;
  const EcuAngle initial_;

 private:
  void OnSlide(int degrees);
  void StepStrong(int step);
  void StepWeak(int step);
  void MoveTo(int centidegrees);
  void SetAngle(EcuAngle angle);
  void ShowAngle() const;

  TuningLayout layout_;
  EcuAngle current_;
  Slider slider_;
  CColorStatic degrees_;
  CColorStatic hundredths_;
};

// A camshaft mark against the phase reference.
class CVekCalPhaDialog : public TuningWindow {
 public:
  CVekCalPhaDialog(SensorMachine& owner, Text title, EcuAngle initial);

 private:
  void OnOK() override;
  void OnCancel() override;
};

// The flywheel's TDC mark against the engine's, with a fixed ignition advance to verify it by.
class CVekCalPmhDialog : public TuningWindow {
 public:
  CVekCalPmhDialog(SensorMachine& owner, Text title, EcuAngle initial);

 private:
  void OnOK() override;
  void OnCancel() override;
  void OnDismiss() override;
  void StepAdvance(int step);
  void ShowAdvance() const;

  int advance_ = kNotForced;  // In degrees, 360 for none.
  CColorStatic advanceText_;

  static constexpr int kNotForced = -1;
};

}  // namespace orv::srn
