#include "CVekCalVGDialog.h"

#include "resource.h"

namespace orv::cal {
namespace {

constexpr TravelLayout kLayout{IDD_SERVO, IDC_SERVO_PRESENT, IDC_SERVO_MINIMUM, IDC_SERVO_MAXIMUM};
constexpr TravelMessages kMessages{IDS_SERVO_NOT_MEASURED, IDS_SERVO_TOO_SHORT, IDS_SERVO_IMPRECISE};

}  // namespace

CVekCalVGDialog::CVekCalVGDialog(const Subject& subject, EditAction& action,
                                 const std::string& commandVariable)
    : DrivenDialog(subject, kLayout, kMessages, action, commandVariable,
                   ServoProcedure(!subject.linkedVariable)) {
  OnClick(IDC_SERVO_RUN, [this] { OnRunCalibration(); });
  OnClick(IDC_SOFT_COMMAND, [this] { Choose(kSoftCommand); });
  OnClick(IDC_STRONG_COMMAND, [this] { Choose(kStrongCommand); });
}

void CVekCalVGDialog::OnInitDialog() {
  Item(IDC_SERVO_HELP).SetText(LoadTextW(IDS_SERVO_HELP));
  Item(IDC_SERVO_RUN).Enable(false);
  for (const int button : {IDC_SOFT_COMMAND, IDC_STRONG_COMMAND}) Item(button).SetChecked(false);
}

void CVekCalVGDialog::ShowRunState() {
  for (const int button : {IDC_SOFT_COMMAND, IDC_STRONG_COMMAND}) Item(button).Enable(procedure_.MayChoose());
}

void CVekCalVGDialog::Choose(const ServoCommandType& type) {
  procedure_.Choose(type);
  Item(IDC_SOFT_COMMAND).SetChecked(type.soft);
  Item(IDC_STRONG_COMMAND).SetChecked(!type.soft);
  Item(IDC_SERVO_RUN).Enable(true);
}

}  // namespace orv::cal
