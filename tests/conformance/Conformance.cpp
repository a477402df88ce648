#include "conformance/Conformance.h"

#include <algorithm>

namespace orv::sim {

Payload Reshaped(const Payload& value, Reshaping way) {
  using enum Reshaping;
  if (value.len == kOneInteger) return way == Shorter ? 0 : way == Longer ? -1 : 0x10000;
  const EcuTable words = value.words();
  const std::vector<int> integers = value.integers();
  const bool isText = value.data && value.text().size() + 1 == value.data->size();
  if (!integers.empty() && integers.front() == value.len) {
    std::vector<int> body(integers.begin() + 1, integers.end());
    if (way == Shorter) body.resize(std::min<std::size_t>(body.size(), 1));
    if (way == Longer) body.resize(body.size() + 8, 0x7FFFFFFF);
    if (way == OtherWords) std::ranges::for_each(body, [](int& each) { each = ~each; });
    body.insert(body.begin(), static_cast<int>((body.size() + 1) * sizeof(int)));
    return Payload::Integers(body);
  }
  if (!isText && !words.empty() && words.front() == value.len) {
    std::vector<Word> body(words.begin() + 1, words.end());
    if (way == Shorter) body.resize(std::min<std::size_t>(body.size(), 1));
    if (way == Longer) body.resize(body.size() + 8, 0xFFFF);
    if (way == OtherWords) std::ranges::for_each(body, [](Word& each) { each = static_cast<Word>(~each); });
    return MakeTable(body);
  }
  const std::string text = value.text();
  if (way == Shorter) return "";
  if (way == Longer) return text + std::string(300, 'x');
  return std::string(text.size(), '?');
}

}  // namespace orv::sim
