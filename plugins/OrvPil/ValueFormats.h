#pragma once

#include <string>

namespace orv::pil {

// The eight-character texts of pilot values, from the host's 32-bit value. Differences and signed values
// are biased by 0x8000; the unsigned texts read the value as the host's unsigned 32 bits.
std::string SignedText(int value);
std::string UnsignedText(int value);
std::string HexadecimalText(int value);
std::string CoefficientText(int value);  // In 1/1024.
std::string HundredthsText(int value);
std::string TimeText(int value);  // Hundredths of a second.
std::string TimeDifferenceText(int value);

}  // namespace orv::pil
