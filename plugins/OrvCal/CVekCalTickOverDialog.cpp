#include "CVekCalTickOverDialog.h"

#include "dialogs/MachineMessages.h"
#include "resource.h"

namespace orv::cal {
namespace {

constexpr int kHighestRpm = 0xFFFF;
constexpr int kFullTravel = 1000;
constexpr Milliseconds kRecordingTime = 5000;

bool ReadInto(int& value, const IntegerEdit& edit, int max) {
  const auto entry = edit.ReadBetween(0, max);
  if (entry) value = *entry;
  return entry.has_value();
}

}  // namespace

CVekCalTickOverDialog::CVekCalTickOverDialog(Host& host, const TickOverSource& source,
                                             const TickOverSetting& setting, Commit commit)
    : CalibrationDialog(IDD_SETTING, MachineTitle(host, LoadTextW(source.caption))),
      host_(host),
      source_(source),
      setting_(setting),
      commit_(std::move(commit)),
      presentPosition_(host.ReadHostInt(source.positionVariable).value_or(0)),
      rpmTarget_(*this, IDC_RPM_TARGET),
      cutoffOffset_(*this, IDC_CUTOFF_OFFSET),
      positionTarget_(*this, IDC_POSITION_TARGET),
      present_(*this, IDC_POSITION),
      progress_(*this, IDC_RECORD_PROGRESS) {
  OnClick(IDC_RECORD, [this] { OnRecord(); });
}

void CVekCalTickOverDialog::OnInitDialog() {
  rpmTarget_.SetValue(setting_.rpmTarget);
  cutoffOffset_.SetValue(setting_.cutoffOffset);
  positionTarget_.SetValue(setting_.positionTarget);
  present_.SetText(std::to_wstring(presentPosition_));
  progress_.SetRange(0, kRecordingTime);

  Item(IDC_POSITION_FRAME).SetText(LoadTextW(source_.frame));
  Item(IDC_POSITION_LABEL).SetText(LoadTextW(source_.presentLabel));
  Item(IDC_POSITION_TARGET_LABEL).SetText(LoadTextW(source_.targetLabel));
  Item(IDC_RECORD_LABEL).SetText(LoadTextW(source_.recordLabel));
  Item(IDC_SETTING_HELP).SetText(LoadTextW(source_.help));
}

void CVekCalTickOverDialog::OnOK() {
  const bool areIntegers = rpmTarget_.Read() && cutoffOffset_.Read() && positionTarget_.Read();
  if (areIntegers && ReadInto(setting_.rpmTarget, rpmTarget_, kHighestRpm) &&
      ReadInto(setting_.cutoffOffset, cutoffOffset_, kHighestRpm) &&
      ReadInto(setting_.positionTarget, positionTarget_, kFullTravel)) {
    commit_(setting_);
    EndDialog(IDOK);
  }
}

void CVekCalTickOverDialog::ShowPresentValue(int position) {
  presentPosition_ = position;
  present_.SetText(host_.ReadHostValueTextW(source_.positionVariable, position).value_or(Text()));
}

void CVekCalTickOverDialog::OnRecord() {
  if (!host_.IsConnected()) return;
  recording_ = Recording{Now()};
  positionTarget_.SetValue(0);
}

void CVekCalTickOverDialog::OnHostTick() {
  if (!recording_) return;
  if (presentPosition_ > recording_->highest) {
    recording_->highest = presentPosition_;
    positionTarget_.SetValue(presentPosition_);
  }
  const Milliseconds start = recording_->start;
  const Milliseconds elapsed = Now() - start;
  if (elapsed >= kRecordingTime) recording_.reset();
  progress_.SetPosition(recording_ ? static_cast<int>(elapsed) : 0);
}

Milliseconds CVekCalTickOverDialog::Now() const {
  return static_cast<Milliseconds>(host_.ReadHostTime().value_or(0));
}

}  // namespace orv::cal
