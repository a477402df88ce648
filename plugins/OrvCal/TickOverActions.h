#pragma once

#include "CVekCalTickOverDialog.h"
#include "plugin/EditAction.h"

namespace orv::cal {

// The tick-over calibrations edit plain variables, read afresh each time. They need no machine: without one
// the action ends once the values are written.
void EditTickOverReference(Host& host, EditAction& action);
void EditTickOverSetting(Host& host, EditAction& action, const TickOverSource& source);

extern const TickOverSource kPedalSource;
extern const TickOverSource kThrottleSource;

}  // namespace orv::cal
