#include "SpeedSourceDialog.h"

#include "resource.h"

namespace orv::ptl {

SpeedSourceDialog::SpeedSourceDialog(Text title, WheelSpeedWord wheels, Word source)
    : CDialog(IDD_SPEED_SOURCE, std::move(title)), wheels_(wheels), source_(source) {
  OnClick(IDC_NO_SPEED, [this] { Choose(0); });
  OnClick(IDC_NON_DRIVING_WHEELS, [this] { Choose(SpeedSource::kNonDrivingWheels); });
  OnClick(IDC_DRIVING_WHEELS, [this] { Choose(SpeedSource::kDrivingWheels); });
}

void SpeedSourceDialog::OnInitDialog() {
  Item(IDC_NOTE).SetText(LoadTextW(IDS_SPEED_SOURCE_NOTE));
  Item(IDC_NON_DRIVING_WHEELS).Enable(wheels_.nonDriving);
  Item(IDC_DRIVING_WHEELS).Enable(wheels_.driving);
  ShowChoice();
}

void SpeedSourceDialog::Choose(Word wheels) {
  source_ = static_cast<Word>((source_ & ~SpeedSource::kKnownBits) | wheels);
  ShowChoice();
}

void SpeedSourceDialog::ShowChoice() {
  Item(IDC_NO_SPEED).SetChecked((source_ & SpeedSource::kKnownBits) == 0);
  Item(IDC_NON_DRIVING_WHEELS).SetChecked(source_ & SpeedSource::kNonDrivingWheels);
  Item(IDC_DRIVING_WHEELS).SetChecked(source_ & SpeedSource::kDrivingWheels);
}

}  // namespace orv::ptl
