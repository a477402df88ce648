#pragma once

#include <string>

#include "ecu/MapInputsTable.h"

namespace orv::vit {

// The configuration table of one speed measurement: the scale inputs of its minimum and of its maximum speed
// limit map, then its five parameters.
enum SpeedLimitMap { kMinimumMap, kMaximumMap, kSpeedLimitMaps };
enum Parameter { kDcm, kAcm, kTvd, kTmd, kTvf, kParameters };
using SpeedConfigRecord = MapInputsTable<kSpeedLimitMaps, kParameters>;

Findings CheckConfiguration(const EcuTable& words, const InputTest& accepts);

// The time values that the host shows, in hundredths of a second. A difference has no special values.
std::string FormatErrorTime(int value, bool difference);  // 0xFFFF: never.
std::string FormatModeTime(int value, bool difference);   // 0: disabled.
std::string FormatTimeout(int value, bool difference);    // Both.

}  // namespace orv::vit
