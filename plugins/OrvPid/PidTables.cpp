#include "PidTables.h"

#include <algorithm>

#include "ecu/EcuMap.h"
#include "resource.h"

namespace orv::pid {
namespace {

// Eight identifiers, each at its position counted from word 1.
constexpr Word kDirectory[] = {8, 9, 11, 13, 15, 17, 19, 21, 23};

constexpr TextId kUnknownInput[kInputCount] = {IDS_TARGET_VERTICAL_UNKNOWN, IDS_TARGET_HORIZONTAL_UNKNOWN,
                                               IDS_PROPORTIONAL_UNKNOWN,    IDS_DIFFERENTIAL_UNKNOWN,
                                               IDS_INCREMENT_UNKNOWN,       IDS_RESET_VERTICAL_UNKNOWN,
                                               IDS_RESET_HORIZONTAL_UNKNOWN};

bool IsTargetMapInput(std::size_t input) { return input == kTargetVertical || input == kTargetHorizontal; }

}  // namespace

std::optional<PidConfigTable> PidConfigTable::From(const EcuTable& table) {
  if (!HasWordCount(table, kWordCount)) return std::nullopt;
  PidConfigTable config{.target = IdPair::At(table, kTargetWord),
                        .hasKnownDirectory = HasDirectory(table, kDirectory)};
  for (std::size_t input = 0; input < kInputCount; ++input)
    config.inputs[input] = IdPair::At(table, InputWord(input));
  return config;
}

EcuTable PidConfigTable::WithDirectory(EcuTable table) {
  WriteDirectory(table, kDirectory);
  return table;
}

Word PidConfigTable::TargetLowWord(const EcuTable& table) {
  return table.size() > kTargetWord ? table[kTargetWord] : Word{0};
}

PidCheck CheckPidConfiguration(const EcuTable& words, const InputClasses& allowed,
                               const ClassesOf& classesOf) {
  const auto table = PidConfigTable::From(words);
  if (!table) return {Findings::Malformed(IDS_UNKNOWN_TABLE)};
  if (!table->hasKnownDirectory) return {Findings::Malformed(IDS_UNKNOWN_STRUCTURE)};

  PidCheck check;
  if (!table->target.IsSet()) return check;
  const auto accepts = [&](IdPair variable, std::uint32_t classes) {
    const auto found = classesOf(variable.raw());
    return found && (*found & classes) != 0;
  };
  if (!accepts(table->target, allowed.target)) {
    check.findings.Add(IDS_TARGET_UNKNOWN);
    return check;
  }
  check.target = table->target.raw();
  for (std::size_t input = 0; input < kInputCount; ++input) {
    const IdPair variable = table->inputs[input];
    const std::uint32_t classes = IsTargetMapInput(input) ? allowed.target : allowed.target | allowed.other;
    if (variable.IsSet() && !accepts(variable, classes)) check.findings.Add(kUnknownInput[input]);
  }
  return check;
}

bool CheckPidMapShape(const EcuTable& map) {
  if (map.size() < EcuMap::kHeaderWords || map[0] / sizeof(Word) != map.size()) return false;
  const std::uint64_t lines = map[1];
  const std::uint64_t columns = map[2];
  return lines != 0 && columns != 0 && map.size() == columns * (lines + 1) + lines + EcuMap::kHeaderWords;
}

Findings CheckTargetMap(const EcuTable& map, std::optional<CellRange> range) {
  if (!CheckPidMapShape(map)) return Findings::Malformed(IDS_UNKNOWN_MAP_STRUCTURE);
  Findings findings;
  const auto cells = map.begin() + EcuMap::kHeaderWords + map[1] + map[2];
  const auto outside = [&](Word cell) { return cell < range->min || cell > range->max; };
  if (range && std::any_of(cells, map.end(), outside)) findings.Add(IDS_MAP_OUT_OF_LIMITS);
  return findings;
}

}  // namespace orv::pid
