#include "CVekCalWhlDialog.h"

#include "resource.h"

namespace orv::whl {
namespace {

struct Radio {
  int id;
  int group;
  int source;  // 0 for "do not exist".
};

constexpr Radio kRadios[] = {
    {IDC_NO_DRIVING, kDrivingSources, 0},
    {IDC_DRIVING_FRONT, kDrivingSources, kDrivingFront},
    {IDC_DRIVING_REAR, kDrivingSources, kDrivingRear},
    {IDC_DRIVING_FRONT_AND_REAR, kDrivingSources, kDrivingFrontAndRear},
    {IDC_DRIVING_VEHICLE_SPEED, kDrivingSources, kDrivingVehicleSpeed},
    {IDC_DRIVING_ENGINE_SPEED, kDrivingSources, kDrivingEngineSpeedAndGear},
    {IDC_NO_NON_DRIVING, kNonDrivingSources, 0},
    {IDC_NON_DRIVING_FRONT, kNonDrivingSources, kNonDrivingFront},
    {IDC_NON_DRIVING_REAR, kNonDrivingSources, kNonDrivingRear},
    {IDC_NON_DRIVING_VEHICLE_SPEED, kNonDrivingSources, kNonDrivingVehicleSpeed},
    {IDC_NON_DRIVING_CALCULATED, kNonDrivingSources, kNonDrivingCalculated},
};

}  // namespace

CVekCalWhlDialog::CVekCalWhlDialog(Text title, int word, const MeasuredWheels& measured)
    : ScrollingDialog(IDD_WHEELS, std::move(title)), word_(word), measured_(measured) {
  for (const Radio& radio : kRadios) {
    OnClick(radio.id, [this, radio] { Choose(radio.group, radio.source); });
  }
}

void CVekCalWhlDialog::OnInitDialog() {
  Item(IDC_NOTE).SetText(LoadTextW(IDS_NOTE));
  const auto disable = [this](std::initializer_list<int> ids) {
    for (const int id : ids) Item(id).Enable(false);
  };
  if (!measured_.front) disable({IDC_DRIVING_FRONT, IDC_DRIVING_FRONT_AND_REAR, IDC_NON_DRIVING_FRONT});
  if (!measured_.rear) disable({IDC_DRIVING_REAR, IDC_DRIVING_FRONT_AND_REAR, IDC_NON_DRIVING_REAR});
  if (!measured_.vehicleSpeed) disable({IDC_DRIVING_VEHICLE_SPEED, IDC_NON_DRIVING_VEHICLE_SPEED});
  // Windows gives the focus to the first tab stop: the checked choice of the first group that can take it.
  RefreshRadios();
}

void CVekCalWhlDialog::Choose(int group, int source) {
  word_ = ChooseSource(word_, group, source);
  RefreshRadios();
}

void CVekCalWhlDialog::RefreshRadios() {
  const bool hasDriving = word_ & kDrivingSources;
  if (!hasDriving) word_ &= ~kNonDrivingCalculated;
  Item(IDC_NON_DRIVING_CALCULATED).Enable(hasDriving);
  for (const Radio& radio : kRadios) {
    const bool checked = radio.source ? (word_ & radio.source) != 0 : !(word_ & radio.group);
    Item(radio.id).SetChecked(checked);
    Item(radio.id).SetTabStop(checked);
  }
}

}  // namespace orv::whl
