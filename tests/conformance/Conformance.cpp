#include "conformance/Conformance.h"

#include <algorithm>

namespace orv::sim {

namespace {

constexpr Exempt kNoSecondActionRows[] = {
    {"OrvKnk", "a second action is refused while the first runs"},
    {"OrvCnv", "its imports open the system's file dialog, and none of its own"},
    {"DylLoad", "it has no action"},
    {"R52Disp", "its display actions open no dialog and write nothing"},
    {"OrvPrt", "it has no action"},
};

template <class Element>
std::vector<Element> ReshapedBody(std::vector<Element> body, Reshaping way, Element added) {
  using enum Reshaping;
  if (way == Shorter) body.resize(body.size() > 1 ? 1 : 0);
  if (way == Longer) body.resize(body.size() + 8, added);
  if (way == OtherWords)
    std::ranges::for_each(body, [](Element& each) { each = static_cast<Element>(~each); });
  if (way == OtherWords && body.empty()) body.push_back(added);
  return body;
}

}  // namespace

const std::span<const Exempt> kNoSecondAction = kNoSecondActionRows;

const Exempt* FindExempt(std::span<const Exempt> rows) {
  const auto found = std::ranges::find(rows, TheSample().name, &Exempt::plugin);
  return found == rows.end() ? nullptr : &*found;
}

void ExpectCases(int exercised, const Exempt* declared, const char* what) {
  if (declared) {
    EXPECT_EQ(exercised, 0) << "declared without a case, for " << declared->reason;
  } else {
    EXPECT_GT(exercised, 0) << "no " << what;
  }
}

Payload Reshaped(const Variable& variable, Reshaping way) {
  using enum Reshaping;
  const Payload& value = variable.value;
  if (value.len == kOneInteger) {
    const int number = value.integer();
    // Each a neighbour of its usual value when the number already has it.
    const int reshaped = way == Shorter ? 0 : way == Longer ? -1 : 0x10000;
    return number == reshaped ? reshaped + 1 : reshaped;
  }
  const bool isText = value.data && value.text().size() + 1 == value.data->size();
  const std::vector<int> integers = value.integers();
  if (variable.elementSize == sizeof(int) && !integers.empty() && integers.front() == value.len) {
    std::vector<int> body =
        ReshapedBody(std::vector<int>(integers.begin() + 1, integers.end()), way, 0x7FFFFFFF);
    body.insert(body.begin(), static_cast<int>((body.size() + 1) * sizeof(int)));
    return Payload::Integers(body);
  }
  const EcuTable words = value.words();
  if (!isText && !words.empty() && words.front() == value.len) {
    return MakeTable(ReshapedBody(std::vector<Word>(words.begin() + 1, words.end()), way, Word{0xFFFF}));
  }
  const std::string text = value.text();
  if (way == Shorter) return text.empty() ? "x" : "";
  if (way == Longer) return text + std::string(300, 'x');
  const bool marked = !text.empty() && text.find_first_not_of('?') == std::string::npos;
  return std::string(std::max<std::size_t>(text.size(), 1), marked ? '!' : '?');
}

}  // namespace orv::sim
