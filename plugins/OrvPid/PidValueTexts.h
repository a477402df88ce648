#pragma once

#include <string>

namespace orv::pid {

// Whether the integral part of a regulator is reset, or how that changes.
std::string FormatIntegralReset(int value, bool difference);

}  // namespace orv::pid
