#include "dialogs/WordSlider.h"

#include <commctrl.h>

#include <algorithm>

namespace orv {

ValueRange WordRange(ValueRange range) {
  constexpr int kLargestWord = 0xFFFF;
  const int min = std::clamp(range.min, 0, kLargestWord);
  return {min, std::clamp(range.max, min, kLargestWord)};
}

Word StepWord(Word value, int step, ValueRange range) {
  if (step > 0 && value < range.max) return static_cast<Word>(std::min(value + step, range.max));
  if (step < 0 && value > range.min) return static_cast<Word>(std::max(value + step, range.min));
  return value;
}

WordSlider::WordSlider(CDialog& dialog, int sliderId, int spinId, std::function<void(Word value)> onChange)
    : slider_(dialog, sliderId, [this](int position) { Change(position); }),
      spin_(dialog, spinId),
      onChange_(std::move(onChange)) {
  dialog.OnSpin(spinId, [this](int step) { Step(step); });
}

void WordSlider::Show(Word value, ValueRange range, bool followsThumb) {
  // A redraw while the range and the position are being set must not change the value.
  shown_ = false;
  value_ = value;
  range_ = WordRange(range);
  slider_.SetRange(range_.min, range_.max);
  slider_.SetPosition(value);
  shown_ = followsThumb;
}

// A paint tells only a value that moved: the slider is drawn again whenever anything passes over it, a box
// that the change opens among them.
void WordSlider::FollowThumb(CDialog& dialog) {
  dialog.OnNotify(slider_.id(), NM_CUSTOMDRAW, [this](NMHDR&) -> LRESULT {
    if (shown_) {
      const auto drawn = static_cast<Word>(slider_.ReadPosition());
      if (drawn != value_) onChange_(value_ = drawn);
    }
    return CDRF_DODEFAULT;
  });
}

void WordSlider::Enable(bool enabled) const {
  slider_.Enable(enabled);
  spin_.Enable(enabled);
}

void WordSlider::Change(int value) { Set(static_cast<Word>(std::clamp(value, range_.min, range_.max))); }

void WordSlider::Step(int step) {
  if (const Word stepped = StepWord(value_, step, range_); stepped != value_) Set(stepped);
}

void WordSlider::Set(Word value) {
  value_ = value;
  slider_.SetPosition(value_);
  onChange_(value_);
}

}  // namespace orv
