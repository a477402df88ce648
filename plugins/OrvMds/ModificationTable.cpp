#include "ModificationTable.h"

#include "resource.h"

namespace orv::mds {
namespace {

constexpr std::size_t kWordCount = 17;
constexpr Word kDirectory[] = {3, 4, 6, 8};
constexpr std::size_t kFirstVariableWord = 5;
constexpr std::size_t kFirstWindowWord = 11;

}  // namespace

ModificationTable::ModificationTable(EcuTable words) : words_(std::move(words)) {
  for (std::size_t g = 0; g < kGroupCount; ++g) {
    groups[g] = {IdPair::At(words_, kFirstVariableWord + 2 * g), words_[kFirstWindowWord + 2 * g],
                 words_[kFirstWindowWord + 2 * g + 1]};
  }
}

std::optional<ModificationTable> ModificationTable::From(const EcuTable& table) {
  if (!HasWordCount(table, kWordCount)) return std::nullopt;
  return ModificationTable(table);
}

ModificationTable ModificationTable::Empty() {
  EcuTable words = MakeTable(std::vector<Word>(kWordCount - 1));
  WriteDirectory(words, kDirectory);
  for (std::size_t g = 0; g < kGroupCount; ++g) IdPair{}.WriteTo(words, kFirstVariableWord + 2 * g);
  return ModificationTable(std::move(words));
}

EcuTable ModificationTable::ToTable() const {
  EcuTable words = words_;
  for (std::size_t g = 0; g < kGroupCount; ++g) {
    groups[g].variable.WriteTo(words, kFirstVariableWord + 2 * g);
    words[kFirstWindowWord + 2 * g] = groups[g].minimum;
    words[kFirstWindowWord + 2 * g + 1] = groups[g].maximum;
  }
  return words;
}

bool ModificationTable::hasKnownDirectory() const { return HasDirectory(words_, kDirectory); }

Findings ModificationCheck::All() const {
  Findings all = table;
  for (const Findings& group : groups.value_or(std::array<Findings, kGroupCount>{})) {
    for (const TextId text : group.texts()) all.Add(text);
  }
  return all;
}

ModificationCheck CheckModifications(const EcuTable& words, const std::function<Activation(IdPair)>& lookUp) {
  const auto table = ModificationTable::From(words);
  if (!table) return {Findings::Malformed(IDS_UNKNOWN_TABLE), std::nullopt};
  if (!table->hasKnownDirectory()) {
    Findings findings;
    findings.Add(IDS_UNKNOWN_STRUCTURE);
    return {findings, std::nullopt};
  }
  std::array<Findings, kGroupCount> groups;
  for (std::size_t g = 0; g < kGroupCount; ++g) {
    const ModificationGroup& group = table->groups[g];
    if (!group.IsEnabled()) continue;
    const Activation activation = lookUp(group.variable);
    if (!activation.known) {
      groups[g].Add(IDS_VARIABLE_UNKNOWN);
    } else if (activation.range && !group.FitsIn(*activation.range)) {
      groups[g].Add(IDS_WINDOW_OUT_OF_RANGE);
    }
  }
  return {{}, groups};
}

}  // namespace orv::mds
