#include "TuningWindows.h"

#include <commctrl.h>

#include <cstdlib>

#include "SensorMachine.h"
#include "resource.h"

namespace orv::srn {
namespace {

constexpr int kCycle = static_cast<int>(kCentidegreesPerCycle);
constexpr int kDegreesPerCycle = kCycle / 100;
constexpr int kStrongStep = 100;
constexpr int kWeakStep = 10;
constexpr int kSliderTicks = 10;

// The fixed advance goes by whole degrees, as an EcuSignedAngle: 360 is no advance.
constexpr int kNoAdvance = 360;
constexpr Word kFreeMinimum = 0;
constexpr Word kFreeMaximum = 0xFFFF;

constexpr TuningLayout kCamshaft{IDD_CAMSHAFT_TUNING,     IDC_CAMSHAFT_SLIDER, IDC_CAMSHAFT_DEGREES,
                                 IDC_CAMSHAFT_HUNDREDTHS, IDC_CAMSHAFT_STRONG, IDC_CAMSHAFT_WEAK};
constexpr TuningLayout kTdc{IDD_TDC_TUNING,     IDC_TDC_SLIDER, IDC_TDC_DEGREES,
                            IDC_TDC_HUNDREDTHS, IDC_TDC_STRONG, IDC_TDC_WEAK};

int Wrap(int value, int cycle) { return (value % cycle + cycle) % cycle; }

}  // namespace

TuningWindow::TuningWindow(SensorMachine& owner, const TuningLayout& layout, Text title, EcuAngle initial)
    : CDialog(layout.dialog, std::move(title)),
      owner_(owner),
      initial_(initial),
      layout_(layout),
      current_(initial),
      slider_(*this, layout.slider, [this](int degrees) { OnSlide(degrees); }),
      degrees_(*this, layout.degrees),
      hundredths_(*this, layout.hundredths) {
  OnSpin(layout.strongSpin, [this](int step) { StepStrong(step); });
  OnSpin(layout.weakSpin, [this](int step) { StepWeak(step); });
}

void TuningWindow::OnInitDialog() {
  slider_.SetRange(0, kDegreesPerCycle);
  Item(layout_.slider).Send(TBM_SETTICFREQ, kSliderTicks);
  slider_.SetPosition(EcuAngleToCentidegrees(current_) / 100);
  ShowAngle();
}

void TuningWindow::OnSlide(int degrees) {
  SetAngle(CentidegreesToEcuAngle(Wrap(degrees, kDegreesPerCycle) * 100));
}

// Up to the next whole degree, or down to the last.
void TuningWindow::StepStrong(int step) {
  const int shown = EcuAngleToCentidegrees(current_);
  const int whole = shown / kStrongStep * kStrongStep;
  if (step > 0) return MoveTo(whole + kStrongStep);
  MoveTo(whole == shown ? shown - kStrongStep : whole);
}

void TuningWindow::StepWeak(int step) { MoveTo(EcuAngleToCentidegrees(current_) + step * kWeakStep); }

void TuningWindow::MoveTo(int centidegrees) {
  centidegrees = Wrap(centidegrees, kCycle);
  slider_.SetPosition(centidegrees / 100);
  SetAngle(CentidegreesToEcuAngle(centidegrees));
}

void TuningWindow::SetAngle(EcuAngle angle) {
  if (angle == current_) return;
  current_ = angle;
  owner_.WriteAngleLive(angle);
  ShowAngle();
}

void TuningWindow::ShowAngle() const {
  const int shown = EcuAngleToCentidegrees(current_);
  degrees_.SetText(Format(L"%4u", shown / 100));
  hundredths_.SetText(Format(L"%.2u", shown % 100));
}

CVekCalPhaDialog::CVekCalPhaDialog(SensorMachine& owner, Text title, EcuAngle initial)
    : TuningWindow(owner, kCamshaft, std::move(title), initial) {
  SetHelp({{IDC_CAMSHAFT_FRAME, IDS_CAMSHAFT_HELP},
           {IDC_CAMSHAFT_SLIDER, IDS_CAMSHAFT_HELP},
           {IDC_CAMSHAFT_STRONG, IDS_CAMSHAFT_HELP},
           {IDC_CAMSHAFT_WEAK, IDS_CAMSHAFT_HELP}});
}

void CVekCalPhaDialog::OnOK() { owner_.EndAngleAction(); }

void CVekCalPhaDialog::OnCancel() { owner_.WriteAngleFinal(initial_); }

CVekCalPmhDialog::CVekCalPmhDialog(SensorMachine& owner, Text title, EcuAngle initial)
    : TuningWindow(owner, kTdc, std::move(title), initial), advanceText_(*this, IDC_ADVANCE) {
  OnSpin(IDC_ADVANCE_SPIN, [this](int step) { StepAdvance(step); });
  SetHelp({{IDC_TDC_FRAME, IDS_TDC_HELP},
           {IDC_TDC_STRONG, IDS_TDC_HELP},
           {IDC_TDC_WEAK, IDS_TDC_HELP},
           {IDC_TDC_SLIDER, IDS_TDC_HELP},
           {IDC_ADVANCE_FRAME, IDS_ADVANCE_HELP},
           {IDC_ADVANCE, IDS_ADVANCE_HELP},
           {IDC_ADVANCE_SPIN, IDS_ADVANCE_HELP},
           {IDC_ADVANCE_NOTE, IDS_ADVANCE_HELP}});
}

// The advance is freed even when it was never forced.
void CVekCalPmhDialog::OnOK() {
  owner_.WriteFixedAdvance(kFreeMinimum, kFreeMaximum);
  owner_.EndAngleAction();
}

void CVekCalPmhDialog::OnCancel() {
  owner_.WriteFixedAdvance(kFreeMinimum, kFreeMaximum);
  owner_.WriteAngleFinal(initial_);
}

// The engine must not stay on a forced advance once the window has gone.
void CVekCalPmhDialog::OnDismiss() { owner_.ReleaseForcedAdvance(); }

// The first press forces no advance at all, whichever way it goes.
void CVekCalPmhDialog::StepAdvance(int step) {
  advance_ = advance_ == kNotForced ? kNoAdvance : Wrap(advance_ + step, kDegreesPerCycle);
  const EcuAngle forced = CentidegreesToEcuAngle(advance_ * 100);
  owner_.WriteFixedAdvance(forced, forced);
  ShowAdvance();
}

void CVekCalPmhDialog::ShowAdvance() const {
  const int degrees = advance_ - kNoAdvance;
  advanceText_.SetText(Format(degrees < 0 ? L"-%3u" : L"+%3u", static_cast<unsigned>(std::abs(degrees))));
}

}  // namespace orv::srn
