#include "LearningDialog.h"

#include <algorithm>

#include "LearningMachine.h"
#include "ecu/EcuMap.h"
#include "resource.h"
#include "ui/MessageBoxes.h"

namespace orv::apr {
namespace {

enum LearningState { kStateOff, kStateWaiting, kStateActive, kStateRecord };

}  // namespace

LearningDialog::LearningDialog(LearningMachine& machine, Text title)
    : CDialog(IDD_LEARNING, std::move(title)), machine_(machine), state_(*this, IDC_STATE) {
  OnClick(IDC_START_LEARNING, [this] { OnStartLearning(); });
  OnClick(IDC_CONTINUE_LEARNING, [this] { OnContinueLearning(); });
}

void LearningDialog::OnInitDialog() {
  Item(IDC_NOTE).SetText(LoadTextW(IDS_LEARNING_NOTE));
  Item(IDC_CONTINUE_LEARNING).Enable(LoadCopies() == MapsFit::Compatible);
}

MapsFit LearningDialog::LoadCopies() {
  times_ = machine_.times();
  qualities_ = machine_.qualities();
  return CompareMaps(times_, qualities_);
}

// The quality map takes the axes of the injection time map, whose shape it has.
void LearningDialog::CopyAxes() {
  const std::size_t axes = std::size_t{times_[1]} + times_[2];
  std::copy_n(times_.begin() + EcuMap::kHeaderWords, axes, qualities_.begin() + EcuMap::kHeaderWords);
}

void LearningDialog::OnStartLearning() {
  if (LoadCopies() == MapsFit::Compatible) {
    const auto qualities = EcuMap::From(qualities_);
    const bool learned = std::ranges::any_of(qualities->cells, [](Word quality) { return quality != 0; });
    if (learned &&
        ShowMessageBox(LoadTextW(IDS_RESET_LEARNING), MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
      return;
    if (!IsOpen()) return;
  }
  fromScratch_ = true;
  machine_.SendLearningCommand();
}

void LearningDialog::OnContinueLearning() {
  fromScratch_ = false;
  machine_.SendLearningCommand();
}

void LearningDialog::OnCancel() {
  running_ = false;
  machine_.EndLearning();
}

void LearningDialog::StartRun() {
  if (running_) return;
  Item(IDC_CONTINUE_LEARNING).Enable(false);
  Item(IDC_START_LEARNING).Enable(false);
  stateSeen_ = recordFetched_ = false;
  const MapsFit fit = LoadCopies();
  if (fit == MapsFit::Malformed) return machine_.EndLearning();
  if (fromScratch_) {
    // Only the learning qualities are reset; the injection times stay as they are.
    qualities_ = times_;
    std::fill(qualities_.begin() + EcuMap::kHeaderWords + times_[1] + times_[2], qualities_.end(), Word{0});
  } else {
    if (fit == MapsFit::Incompatible) return machine_.EndLearning();
    CopyAxes();
  }
  machine_.SendQualityMap(qualities_);
  if (!IsOpen()) return;
  machine_.NoteRunStarted();
  running_ = true;
  sentQualities_ = qualities_;
  FindGoodColumns(qualities_, progress_);
}

void LearningDialog::RefreshState() {
  state_.SetText(machine_.host().ReadHostCurrentValueText(machine_.stateVariable(), 0, 0).value_or(Text()));
  if (!IsOpen() || !running_) return;
  switch (machine_.state()) {
    case kStateOff:
      // The first OFF may come before the ECU has taken the command.
      if (stateSeen_) {
        ShowMachineMessage(machine_.host(), IDS_DATA_LOST);
        if (!IsOpen()) return;
        machine_.EndLearning();
      }
      break;
    case kStateRecord:
      if (!recordFetched_) {
        recordFetched_ = true;
        machine_.RequestDataRecord();
      }
      break;
    default: recordFetched_ = false; break;
  }
  stateSeen_ = true;
}

void LearningDialog::ForgetStateSeen() { stateSeen_ = false; }

void LearningDialog::Learn() {
  if (!running_ || LoadCopies() != MapsFit::Compatible) return;
  const auto record = LearningRecord::From(machine_.record());
  if (!record) return;
  CopyAxes();
  if (qualities_ != sentQualities_) FindGoodColumns(qualities_, progress_);
  LearningStep(times_, qualities_, *record, progress_);
  machine_.SendQualityMap(qualities_);
  if (!IsOpen()) return;
  machine_.SendInjectionTimeMap(times_);
  sentQualities_ = qualities_;
}

}  // namespace orv::apr
