#include "CVekCalManualDialog.h"

#include "resource.h"

namespace orv::cal {
namespace {

constexpr TravelLayout kLayout{IDD_MANUAL, IDC_MANUAL_PRESENT, IDC_MANUAL_MINIMUM, IDC_MANUAL_MAXIMUM};

struct Wording {
  TextId present, minimum, maximum, help;
  TravelMessages messages;
};
constexpr Wording kPedal{IDS_PEDAL_PRESENT,
                         IDS_PEDAL_MINIMUM,
                         IDS_PEDAL_MAXIMUM,
                         IDS_PEDAL_HELP,
                         {IDS_PEDAL_NOT_MEASURED, IDS_PEDAL_TOO_SHORT, IDS_PEDAL_IMPRECISE}};
constexpr Wording kThrottle{IDS_THROTTLE_PRESENT,
                            IDS_THROTTLE_MINIMUM,
                            IDS_THROTTLE_MAXIMUM,
                            IDS_THROTTLE_HELP,
                            {IDS_THROTTLE_NOT_MEASURED, IDS_THROTTLE_TOO_SHORT, IDS_THROTTLE_IMPRECISE}};

const Wording& WordingOf(ManualForm form) { return form == ManualForm::Pedal ? kPedal : kThrottle; }

}  // namespace

CVekCalManualDialog::CVekCalManualDialog(const Subject& subject, ManualForm form)
    : TravelDialog(subject, kLayout, WordingOf(form).messages), form_(form) {
  OnClick(IDC_RECORD_MINI, [this] { OnRecordMini(); });
  OnClick(IDC_RECORD_MAXI, [this] { OnRecordMaxi(); });
}

void CVekCalManualDialog::OnInitDialog() {
  const Wording& wording = WordingOf(form_);
  Item(IDC_MANUAL_PRESENT_LABEL).SetText(LoadTextW(wording.present));
  Item(IDC_MANUAL_MINIMUM_LABEL).SetText(LoadTextW(wording.minimum));
  Item(IDC_MANUAL_MAXIMUM_LABEL).SetText(LoadTextW(wording.maximum));
  Item(IDC_MANUAL_HELP).SetText(LoadTextW(wording.help));
  Item(IDC_RECORD_MINI).Focus();
}

// The focus follows the steps, so that the space bar is all that a user in the driver's seat needs.
void CVekCalManualDialog::OnRecordMini() {
  if (presentTension() == kNoTension) return;
  recorded_.minimum = presentTension();
  ShowMinimumValue();
  Item(IDC_RECORD_MAXI).Focus();
}

void CVekCalManualDialog::OnRecordMaxi() {
  if (presentTension() == kNoTension) return;
  recorded_.maximum = presentTension();
  ShowMaximumValue();
  Item(IDOK).Focus();
}

}  // namespace orv::cal
