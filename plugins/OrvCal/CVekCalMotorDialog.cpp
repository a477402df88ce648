#include "CVekCalMotorDialog.h"

#include "resource.h"

namespace orv::cal {
namespace {

constexpr TravelLayout kLayout{IDD_MOTOR, IDC_MOTOR_PRESENT, IDC_MOTOR_MINIMUM, IDC_MOTOR_MAXIMUM};
constexpr TravelMessages kMotorMessages{IDS_MOTOR_NOT_MEASURED, IDS_MOTOR_TOO_SHORT, IDS_MOTOR_IMPRECISE};
constexpr TravelMessages kThrottleMessages{IDS_MOTORISED_NOT_MEASURED, IDS_MOTORISED_TOO_SHORT,
                                           IDS_MOTORISED_IMPRECISE};

}  // namespace

CVekCalMotorDialog::CVekCalMotorDialog(const Subject& subject, EditAction& action,
                                       const std::string& commandVariable, MotorForm form)
    : DrivenDialog(subject, kLayout, form == MotorForm::Motor ? kMotorMessages : kThrottleMessages, action,
                   commandVariable, MotorProcedure(form)),
      form_(form),
      strength_(*this, IDC_STRENGTH) {
  OnClick(IDC_MOTOR_RUN, [this] { OnRunCalibration(); });
  OnSpin(IDC_STRENGTH_SPIN, [this](int step) {
    if (procedure_.ChangeStrength(step)) ShowStrength();
  });
  OnSpin(IDC_MINIMUM_SPIN, [this](int step) {
    if (procedure_.MoveMinimum(step)) ShowMinimumValue();
  });
  OnSpin(IDC_MAXIMUM_SPIN, [this](int step) {
    if (procedure_.MoveMaximum(step)) ShowMaximumValue();
  });
}

void CVekCalMotorDialog::OnInitDialog() {
  const bool isThrottle = form_ == MotorForm::Throttle;
  if (isThrottle) {
    Item(IDC_MOTOR_PRESENT_LABEL).SetText(LoadTextW(IDS_THROTTLE_PRESENT));
    Item(IDC_MOTOR_MINIMUM_LABEL).SetText(LoadTextW(IDS_THROTTLE_MINIMUM));
    Item(IDC_MOTOR_MAXIMUM_LABEL).SetText(LoadTextW(IDS_THROTTLE_MAXIMUM));
    Item(IDC_STRENGTH_LABEL).SetText(LoadTextW(IDS_THROTTLE_STRENGTH));
  }
  Item(IDC_MOTOR_HELP).SetText(LoadTextW(isThrottle ? IDS_MOTORISED_HELP : IDS_MOTOR_HELP));
  ShowStrength();
  Item(IDC_MOTOR_RUN).Focus();
}

Travel CVekCalMotorDialog::CalibrationPoints() const {
  return IsRawTension() ? procedure_.TravelWithMargin() : procedure_.travel();
}

void CVekCalMotorDialog::ShowStrength() const {
  strength_.SetText(std::to_wstring(procedure_.strengthPercent()));
}

}  // namespace orv::cal
