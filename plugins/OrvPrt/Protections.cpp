#include "Protections.h"

#include <algorithm>
#include <span>

namespace orv::prt {
namespace {

// Command code 1 marks an unused entry of the command table.
constexpr Word kUnusedCommand = 1;

// A protection record's keys: first its inputs, then its commands.
constexpr std::size_t kInputKeys = 5;

template <class Set>
bool AnyNamedIsIn(std::span<const std::int32_t> keys, const Set& set) {
  const auto named = [](std::int32_t key) { return key != 0; };
  if (std::ranges::none_of(keys, named)) return true;
  return std::ranges::any_of(keys, [&](std::int32_t key) { return named(key) && set.contains(key); });
}

}  // namespace

MeasureSet MeasuredInputs(const SensorTable& sensors) {
  MeasureSet measures;
  for (const SensorRecord& record : sensors.records) {
    if (record.IsMeasured()) measures.insert(record.input);
  }
  return measures;
}

CommandSet PresentCommands(const CommandTable& commands) {
  CommandSet present;
  for (const Word code : commands.codes) {
    if (code != kUnusedCommand) present.insert(code);
  }
  return present;
}

bool IsAvailable(const RuleRecord& protection, const MeasureSet& measures, const CommandSet& commands) {
  const std::span<const std::int32_t> keys(protection.keys);
  return AnyNamedIsIn(keys.first(kInputKeys), measures) && AnyNamedIsIn(keys.subspan(kInputKeys), commands);
}

VariableId SelectMeasure(const RuleRecord& selection, const MeasureSet& measures) {
  for (const std::int32_t input : {selection.keys[0], selection.keys[1]}) {
    if (input != 0 && measures.contains(input)) return input;
  }
  return kNoVariable;
}

}  // namespace orv::prt
