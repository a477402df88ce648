#include "RevAveragingTable.h"

#include "resource.h"

namespace orv::mrg {
namespace {

constexpr std::size_t kWordCount = 5;
constexpr Word kDirectory[] = {1, 2};
constexpr std::size_t kInputWord = 3;

}  // namespace

std::optional<RevAveragingTable> RevAveragingTable::From(const EcuTable& table) {
  if (!HasWordCount(table, kWordCount)) return std::nullopt;
  return RevAveragingTable{IdPair::At(table, kInputWord), HasDirectory(table, kDirectory)};
}

EcuTable RevAveragingTable::ToTable() const {
  EcuTable table = MakeTable(std::vector<Word>(kWordCount - 1));
  WriteDirectory(table, kDirectory);
  input.WriteTo(table, kInputWord);
  return table;
}

Findings CheckConfiguration(const EcuTable& words, const std::function<bool(IdPair)>& isKnownOrUnset) {
  const auto table = RevAveragingTable::From(words);
  if (!table) return Findings::Malformed(IDS_UNKNOWN_TABLE);

  Findings findings;
  if (!table->hasKnownDirectory) findings.Add(IDS_UNKNOWN_STRUCTURE);
  if (!isKnownOrUnset(table->input)) findings.Add(IDS_VERTICAL_UNKNOWN);
  return findings;
}

}  // namespace orv::mrg
