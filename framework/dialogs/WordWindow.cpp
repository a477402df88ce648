#include "dialogs/WordWindow.h"

#include <algorithm>

#include "dialogs/WordSlider.h"

namespace orv {

bool WindowFits(Word minimum, Word maximum, ValueRange range) {
  const auto within = [&](Word value) { return value >= range.min && value <= range.max; };
  return within(minimum) && within(maximum) && minimum <= maximum;
}

void FitWindow(Word& minimum, Word& maximum, ValueRange range) {
  const ValueRange words = WordRange(range);
  minimum = static_cast<Word>(std::clamp<int>(minimum, words.min, words.max));
  maximum = static_cast<Word>(std::max<int>(std::min<int>(maximum, words.max), minimum));
}

}  // namespace orv
