#include "OvershootTable.h"

#include <algorithm>
#include <span>

#include "ecu/EcuMap.h"
#include "resource.h"
#include "ui/Texts.h"

namespace orv::dep {
namespace {

constexpr Word kDirectory[] = {2, 8, 10};
enum : std::size_t {
  kOptionsWord = 4,
  kDelaysWord = 5,
  kRecordedWord = 9,
  kConditionWord = 11,
  kResultsWord = 13,
};
enum : std::size_t { kExtreme, kCount, kExtremeTime, kTotalTime = 4 };

// The host marks a map that it lets us reshape; once reshaped it carries the second mark too.
constexpr Word kReshapableMap = 0x80;
constexpr Word kReshapedMap = 0x40;

std::uint32_t Join(Word low, Word high) { return std::uint32_t{high} << 16 | low; }

}  // namespace

std::optional<ChannelTable> ChannelTable::From(const EcuTable& words) {
  if (!HasWordCount(words, kWordCount)) return std::nullopt;
  ChannelTable table{.hasKnownDirectory = HasDirectory(words, kDirectory),
                     .options = words[kOptionsWord],
                     .recorded = IdPair::At(words, kRecordedWord),
                     .condition = IdPair::At(words, kConditionWord)};
  std::copy_n(words.begin() + kDelaysWord, kDelayCount, table.delays.begin());
  std::copy_n(words.begin() + kResultsWord, table.results.size(), table.results.begin());
  return table;
}

EcuTable ChannelTable::ToTable() const {
  EcuTable words = MakeTable(std::vector<Word>(kWordCount - 1));
  WriteDirectory(words, kDirectory);
  words[kOptionsWord] = options;
  std::ranges::copy(delays, words.begin() + kDelaysWord);
  recorded.WriteTo(words, kRecordedWord);
  condition.WriteTo(words, kConditionWord);
  std::ranges::copy(results, words.begin() + kResultsWord);
  return words;
}

std::uint32_t ChannelTable::extremeTime() const {
  return Join(results[kExtremeTime], results[kExtremeTime + 1]);
}

std::uint32_t ChannelTable::totalTime() const { return Join(results[kTotalTime], results[kTotalTime + 1]); }

bool ChannelTable::HasResults() const {
  return std::any_of(results.begin() + kCount, results.end(), [](Word word) { return word != 0; });
}

void ChannelTable::ClearResults(Word extreme) {
  results.fill(0);
  results[kExtreme] = extreme;
}

MapUse ClassifyLimitsMap(const EcuTable& words, VariableId horizontal) {
  const auto map = EcuMap::From(words);
  if (!map) return MapUse::Unusable;
  const auto isSet = [](Word value) { return value != 0; };
  if (map->lines() == 1) return std::ranges::none_of(map->cells, isSet) ? MapUse::Empty : MapUse::Unusable;
  if (map->lines() != 2) return MapUse::Unusable;
  // Line 0 holds the limits of a minimum recording, line 1 those of a maximum.
  const std::size_t columns = horizontal == kNoVariable ? 1 : map->columns();
  const std::span<const Word> cells(map->cells);
  const auto lower = std::ranges::count_if(cells.first(columns), isSet);
  const auto upper = std::ranges::count_if(cells.subspan(map->columns(), columns), isSet);
  if (lower > 0 && upper == 0) return MapUse::Minimum;
  if (lower == 0 && upper > 0) return MapUse::Maximum;
  return MapUse::Unusable;
}

Findings CheckChannel(const EcuTable& words, const ChannelLookup& lookup) {
  using namespace Options;
  const auto table = ChannelTable::From(words);
  if (!table) return Findings::Malformed(IDS_UNKNOWN_TABLE);

  Findings findings;
  const Word options = table->options;
  if (!table->hasKnownDirectory) findings.Add(IDS_UNKNOWN_STRUCTURE);
  if (options & ~(lookup.alarmModes | kRecordings)) findings.Add(IDS_UNKNOWN_MODE);
  if ((options & kRecordings) == kRecordings) findings.Add(IDS_MANY_RECORDINGS);

  const VariableId vertical = table->recorded.id();
  const VariableId horizontal = table->condition.id();
  if (vertical == kNoVariable) {
    if (horizontal != kNoVariable) findings.Add(IDS_CONDITION_WITHOUT_DATA);
    if (options & kRecordings) findings.Add(IDS_WRONG_RECORDING);
    if (options & kAlarms) findings.Add(IDS_WRONG_ALARM);
  } else {
    if (!lookup.isNamed(vertical)) findings.Add(IDS_VERTICAL_UNKNOWN);
    if (!(options & kRecordings)) {
      findings.Add(IDS_WRONG_RECORDING);
    } else if (const auto map = lookup.readMap()) {
      const MapUse use = ClassifyLimitsMap(*map, horizontal);
      if ((options & kRecordMinimum) && use != MapUse::Minimum) findings.Add(IDS_WRONG_MAP);
      if ((options & kRecordMaximum) && use != MapUse::Maximum) findings.Add(IDS_WRONG_MAP);
    }
  }
  if (horizontal != kNoVariable && !lookup.isNamed(horizontal)) findings.Add(IDS_HORIZONTAL_UNKNOWN);
  return findings;
}

std::optional<EcuTable> RebuildLimitsMap(const EcuTable& old, Rebuild shape, Word verticalPoint,
                                         Word horizontalPoint) {
  auto map = EcuMap::From(old);
  if (!map) return std::nullopt;
  if (map->axisFlags & kReshapableMap) map->axisFlags |= kReshapedMap;
  if (shape == Rebuild::SinglePoint) {
    map->vertical = {verticalPoint};
    map->cells = {0};
  } else {
    std::vector<Word> firstColumn;
    for (std::size_t line = 0; line < map->lines(); ++line) firstColumn.push_back(map->at(line, 0));
    map->cells = std::move(firstColumn);
  }
  map->horizontal = {horizontalPoint};
  return map->ToTable();
}

Text FormatDuration(std::uint32_t milliseconds) {
  constexpr std::uint32_t kHour = 3600000, kMinute = 60000, kSecond = 1000, kHundredth = 10;
  return Format(L"%1uh/%1umn/%1us/%1ucent", milliseconds / kHour, milliseconds % kHour / kMinute,
                milliseconds % kMinute / kSecond, milliseconds % kSecond / kHundredth);
}

std::string RecordingStateText(int value, bool difference) {
  constexpr int kUnchanged = 0x8000;  // A difference is biased by this.
  if (!difference) return LoadTextA(value == 0 ? IDS_STOPPED : IDS_RECORDING);
  if (value == kUnchanged) return LoadTextA(IDS_TO_STABLE);
  return LoadTextA(value < kUnchanged ? IDS_TO_STOPPED : IDS_TO_RECORDING);
}

}  // namespace orv::dep
