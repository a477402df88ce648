#include "ecu/RulesTextReader.h"

#include <algorithm>

namespace orv {
namespace {

constexpr char kQuote = '"';

bool IsSign(char c) { return std::string_view("(),=[]{}").find(c) != std::string_view::npos; }

bool IsWordCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '&' ||
         c == '|';
}

}  // namespace

std::optional<std::string_view> RulesTextReader::ReadToken() {
  for (; !rest_.empty(); Take(1)) {
    const char first = rest_.front();
    if (IsSign(first)) return Take(1);
    if (IsWordCharacter(first)) {
      return Take(static_cast<std::size_t>(std::ranges::find_if_not(rest_, IsWordCharacter) - rest_.begin()));
    }
    if (first == kQuote) {
      Take(1);
      const std::string_view quoted = Take(rest_.find(kQuote));
      Take(1);
      return quoted;
    }
  }
  return std::nullopt;
}

std::string_view RulesTextReader::Take(std::size_t length) {
  const std::string_view taken = rest_.substr(0, length);
  rest_.remove_prefix(taken.size());
  return taken;
}

}  // namespace orv
