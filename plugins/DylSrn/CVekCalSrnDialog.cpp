#include "CVekCalSrnDialog.h"

#include "resource.h"

namespace orv::srn {

CVekCalSrnDialog::CVekCalSrnDialog(Text title, const SensorEntry& sensor, Word type)
    : CDialog(IDD_SENSOR_TYPE, std::move(title)),
      sensor_(sensor),
      type_(NormalisedType(type, sensor.allowedTypes)),
      picture_(*this, IDC_PICTURE) {
  SetHelp({{IDC_INDUCTIVE, IDS_TYPE_HELP}, {IDC_HALL, IDS_TYPE_HELP}});
}

void CVekCalSrnDialog::OnInitDialog() {
  picture_.SizeToPicture();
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
  // A radio button that takes the focus unchecked clicks itself.
  (isInductive ? inductive : hall).Focus();
}

void CVekCalSrnDialog::OnOK() {
  type_ = Item(IDC_INDUCTIVE).IsChecked() ? kInductive : kHall;
  CDialog::OnOK();
}

}  // namespace orv::srn
