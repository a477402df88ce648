#include "FuelTable.h"

#include <algorithm>

#include "dialogs/WordSlider.h"
#include "resource.h"

namespace orv::ffl {
namespace {

constexpr Word kDirectory[] = {1, 2};
enum : std::size_t { kDirectoryWord = 1, kResetVariableWord = 3, kMinimumWord = 5, kMaximumWord, kFlowWord };

}  // namespace

std::optional<FuelTable> FuelTable::From(const EcuTable& words) {
  if (!HasWordCount(words, kWordCount)) return std::nullopt;
  return FuelTable{.directory = {words[kDirectoryWord], words[kDirectoryWord + 1]},
                   .resetVariable = IdPair::At(words, kResetVariableWord),
                   .resetMinimum = words[kMinimumWord],
                   .resetMaximum = words[kMaximumWord],
                   .injectorFlow = words[kFlowWord]};
}

EcuTable FuelTable::ToTable() const {
  EcuTable words = MakeTable(std::vector<Word>(kWordCount - 1));
  WriteDirectory(words, directory);
  resetVariable.WriteTo(words, kResetVariableWord);
  words[kMinimumWord] = resetMinimum;
  words[kMaximumWord] = resetMaximum;
  words[kFlowWord] = injectorFlow;
  return words;
}

Findings CheckConfiguration(const EcuTable& words, const ResetVariableLookup& lookup) {
  const auto table = FuelTable::From(words);
  if (!table) return Findings::Malformed(IDS_UNKNOWN_TABLE);

  Findings findings;
  if (!HasDirectory(words, kDirectory)) findings.Add(IDS_UNKNOWN_STRUCTURE);
  if (!table->HasResetVariable()) return findings;
  const auto name = lookup.name(table->resetVariable.raw());
  if (!name) {
    findings.Add(IDS_RESET_VARIABLE_UNKNOWN);
    return findings;
  }
  // A range that cannot be read lets any limits pass.
  if (const auto range = lookup.range(*name)) {
    const auto within = [&](Word value) { return value >= range->min && value <= range->max; };
    if (!within(table->resetMinimum) || !within(table->resetMaximum) ||
        table->resetMinimum > table->resetMaximum) {
      findings.Add(IDS_RESET_LIMITS_WRONG);
    }
  }
  return findings;
}

void FitLimits(Word& minimum, Word& maximum, ValueRange range) {
  const ValueRange words = WordRange(range);
  minimum = static_cast<Word>(std::clamp<int>(minimum, words.min, words.max));
  maximum = static_cast<Word>(std::max<int>(std::min<int>(maximum, words.max), minimum));
}

}  // namespace orv::ffl
