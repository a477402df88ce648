#pragma once

#include "host/Host.h"
#include "ui/Slider.h"

namespace orv {

// The part of a variable's range that a table word can hold.
ValueRange WordRange(ValueRange range);

// One press of an up-down: `step` from `value`, up to the end of `range` that it moves towards. A value at
// or past that end stays where it is.
Word StepWord(Word value, int step, ValueRange range);

// A slider and its up-down, which together set one word of a table. The value changes only when the user
// moves one of them, or when a slider that follows its thumb is drawn. The slider puts it within the range;
// the up-down moves it by one step from where it is, up to the end of the range that it moves towards, so a
// value kept outside the range is never pulled in at a jump.
class WordSlider {
 public:
  WordSlider(CDialog& dialog, int sliderId, int spinId, std::function<void(Word value)> onChange);

  // Without `followsThumb`, for a range that could not be read, its paints leave the value where it is.
  void Show(Word value, ValueRange range, bool followsThumb = true);
  void Enable(bool enabled) const;
  // From then on the value is wherever the slider draws its thumb, and is told when a paint finds it moved:
  // once shown, a value outside the range is pulled to the end of it at the slider's first paint.
  void FollowThumb(CDialog& dialog);

 private:
  void Change(int value);
  void Step(int step);
  void Set(Word value);

  Slider slider_;
  Control spin_;
  std::function<void(Word value)> onChange_;
  ValueRange range_;
  Word value_ = 0;
  bool shown_ = false;
};

}  // namespace orv
