#include "ValueFormats.h"

#include "ui/Texts.h"

namespace orv::pil {
namespace {

constexpr long long kBias = 0x8000;

}  // namespace

std::string SignedText(long long value) { return Format("%+8lld", value - kBias); }

std::string UnsignedText(long long value) { return Format("%8llu", static_cast<unsigned long long>(value)); }

std::string HexadecimalText(long long value) {
  return Format("  0x%.4llX", static_cast<unsigned long long>(value));
}

std::string CoefficientText(long long value) {
  const auto word = static_cast<unsigned long long>(value);
  return Format("%2llu.%0.5llu", word / 1024, word % 1024 * 100000 / 1024);
}

std::string HundredthsText(long long value) {
  const auto word = static_cast<unsigned long long>(value);
  return Format("%4llu.%0.3llu", word / 100, word % 100 * 10);
}

std::string TimeText(long long value) { return HundredthsText(value - kBias); }

std::string TimeDifferenceText(long long value) {
  std::string text = Format("%+7.4lld", (value - kBias) * 10);
  constexpr std::size_t kPoint = 4;
  return text.insert(text.size() - 3 >= kPoint ? text.size() - 3 : kPoint, ".");
}

}  // namespace orv::pil
