#pragma once

#include "host/Host.h"

namespace orv {

// A window of a variable's raw values, [minimum, maximum], that two table words hold.

// Both ends lie within `range`, and the minimum is not above the maximum.
bool WindowFits(Word minimum, Word maximum, ValueRange range);
// Brings the window within the part of `range` that a word can hold: the minimum first, then the maximum,
// which never falls below it.
void FitWindow(Word& minimum, Word& maximum, ValueRange range);

}  // namespace orv
