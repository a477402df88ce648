#include "ValueFormats.h"

#include <cstdint>

#include "ui/Texts.h"

namespace orv::pil {
namespace {

constexpr long long kBias = 0x8000;

// Wide enough that no value of the host overflows once unbiased, or ten times that.
long long Unbiased(int value) { return value - kBias; }

unsigned Unsigned(long long value) { return static_cast<std::uint32_t>(value); }

std::string Hundredths(unsigned word) { return Format("%4u.%0.3u", word / 100, word % 100 * 10); }

}  // namespace

std::string SignedText(int value) { return Format("%+8lld", Unbiased(value)); }

std::string UnsignedText(int value) { return Format("%8u", Unsigned(value)); }

std::string HexadecimalText(int value) { return Format("  0x%.4X", Unsigned(value)); }

std::string CoefficientText(int value) {
  const unsigned word = Unsigned(value);
  return Format("%2u.%0.5u", word / 1024, word % 1024 * 100000 / 1024);
}

std::string HundredthsText(int value) { return Hundredths(Unsigned(value)); }

std::string TimeText(int value) { return Hundredths(Unsigned(Unbiased(value))); }

// The thousandths are the last three digits, however many there are before them.
std::string TimeDifferenceText(int value) {
  std::string text = Format("%+7.4lld", Unbiased(value) * 10);
  constexpr std::size_t kPoint = 4;
  return text.insert(text.size() - 3 >= kPoint ? text.size() - 3 : kPoint, ".");
}

}  // namespace orv::pil
