#include "RaceSwitchLevels.h"

#include <algorithm>

#include "resource.h"

namespace orv::rsw {
namespace {

constexpr std::size_t kWordCount = 3;
constexpr std::size_t kOnWord = 1;
constexpr std::size_t kOffWord = 2;

Word Clamp(Word level, ValueRange range) {
  return static_cast<Word>(std::clamp(static_cast<int>(level), range.min, std::max(range.min, range.max)));
}

bool IsWithin(Word level, ValueRange range) { return level >= range.min && level <= range.max; }

}  // namespace

std::optional<RaceSwitchLevels> RaceSwitchLevels::From(const EcuTable& table) {
  if (!HasWordCount(table, kWordCount)) return std::nullopt;
  return RaceSwitchLevels{table[kOnWord], table[kOffWord]};
}

EcuTable RaceSwitchLevels::ToTable() const { return MakeTable({on, off}); }

RaceSwitchLevels RaceSwitchLevels::ClampedTo(ValueRange range) const {
  return {Clamp(on, range), Clamp(off, range)};
}

Findings CheckLevels(const EcuTable& words, ValueRange range) {
  const auto levels = RaceSwitchLevels::From(words);
  if (!levels) return Findings::Malformed(IDS_UNKNOWN_TABLE);
  Findings findings;
  if (!IsWithin(levels->on, range) || !IsWithin(levels->off, range)) findings.Add(IDS_OUT_OF_RANGE);
  return findings;
}

}  // namespace orv::rsw
