#include "FuelTable.h"

#include "dialogs/WordWindow.h"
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
    if (!WindowFits(table->resetMinimum, table->resetMaximum, *range)) findings.Add(IDS_RESET_LIMITS_WRONG);
  }
  return findings;
}

}  // namespace orv::ffl
