#include "ecu/Numbers.h"

namespace orv {
namespace {

constexpr std::uint32_t kNotADigit = 16;

std::uint32_t DigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
  return kNotADigit;
}

std::optional<std::int32_t> ParseDigits(std::string_view text, std::uint32_t base, bool negative = false) {
  if (text.empty() || DigitValue(text.front()) >= base) return std::nullopt;
  std::uint32_t value = 0;
  for (; !text.empty() && DigitValue(text.front()) < base; text.remove_prefix(1)) {
    value = value * base + DigitValue(text.front());
  }
  return static_cast<std::int32_t>(negative ? 0 - value : value);
}

// The hexadecimal number after the underscore at `underscore`, if there is one.
std::optional<std::int32_t> HexadecimalAfter(std::string_view name, std::size_t underscore) {
  if (underscore == std::string_view::npos) return std::nullopt;
  return ParseDigits(name.substr(underscore + 1), 16);
}

}  // namespace

std::optional<std::int32_t> ParseLeadingNumber(std::string_view text) {
  while (text.starts_with(' ') || text.starts_with('\t') || text.starts_with('\n')) text.remove_prefix(1);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  if (text.starts_with("0x") || text.starts_with("0X")) return ParseDigits(text.substr(2), 16);
  return ParseDigits(text, 10, negative);
}

std::optional<std::int32_t> InstanceNumberOf(std::string_view name) {
  return HexadecimalAfter(name, name.find('_'));
}

std::optional<std::int32_t> SuffixNumberOf(std::string_view name) {
  return HexadecimalAfter(name, name.rfind('_'));
}

}  // namespace orv
