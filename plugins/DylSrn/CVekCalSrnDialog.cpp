#include "CVekCalSrnDialog.h"

#include "resource.h"

namespace orv::srn {

CVekCalSrnDialog::CVekCalSrnDialog(Text title, const SensorEntry& sensor, Word type)
    : CDialog(IDD_SENSOR_TYPE, std::move(title)),
      sensor_(sensor),
      type_(NormalisedType(type, sensor.allowedTypes)),
      picture_(*this, IDC_PICTURE) {
  SetHelp({{IDC_INDUCTIVE, IDS_TYPE_HELP}, {IDC_HALL, IDS_TYPE_HELP}});
  OnClick(IDC_INDUCTIVE, [this] { KeepTabStopOnChoice(); });
  OnClick(IDC_HALL, [this] { KeepTabStopOnChoice(); });
}

void CVekCalSrnDialog::OnInitDialog() {
  picture_.ShrinkToPicture();
  Item(IDC_WARNING).SetText(LoadTextW(IDS_EDGES_WARNING));
  Item(IDC_TUNING)
      .SetText(LoadTextW(sensor_.input == kCrank ? IDS_CRANK_CONSEQUENCE : IDS_CAMSHAFT_CONSEQUENCE));

  Control inductive = Item(IDC_INDUCTIVE);
  Control hall = Item(IDC_HALL);
  inductive.Enable(sensor_.allowedTypes & kInductive);
  hall.Enable(sensor_.allowedTypes & kHall);
  const bool isInductive = type_ & kInductive;
  inductive.SetChecked(isInductive);
  hall.SetChecked(!isInductive && (type_ & kHall));
  KeepTabStopOnChoice();
  (isInductive ? inductive : hall).Focus();
}

void CVekCalSrnDialog::KeepTabStopOnChoice() {
  for (const int id : {IDC_INDUCTIVE, IDC_HALL}) Item(id).SetTabStop(Item(id).IsChecked());
}

void CVekCalSrnDialog::OnOK() {
  type_ = Item(IDC_INDUCTIVE).IsChecked() ? kInductive : kHall;
  CDialog::OnOK();
}

}  // namespace orv::srn
