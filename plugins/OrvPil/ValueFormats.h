#pragma once

#include <string>

namespace orv::pil {

// The eight-character texts of pilot values. Differences and signed values are biased by 0x8000.
std::string SignedText(long long value);
std::string UnsignedText(long long value);
std::string HexadecimalText(long long value);
std::string CoefficientText(long long value);  // In 1/1024.
std::string HundredthsText(long long value);
std::string TimeText(long long value);  // Hundredths of a second.
std::string TimeDifferenceText(long long value);

}  // namespace orv::pil
