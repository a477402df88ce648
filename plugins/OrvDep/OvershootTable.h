#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "ecu/EcuTable.h"
#include "ecu/Findings.h"
#include "host/Encoding.h"

namespace orv::dep {

// The options word of a channel.
namespace Options {
constexpr Word kImmediateAlarm = 0x0001;   // Lit after one overshoot that lasts longer than a delay.
constexpr Word kCumulativeAlarm = 0x0002;  // Lit after a total time of overshoot.
constexpr Word kAlarms = kImmediateAlarm | kCumulativeAlarm;
constexpr Word kRecordMinimum = 0x4000;
constexpr Word kRecordMaximum = 0x8000;
constexpr Word kRecordings = kRecordMinimum | kRecordMaximum;
}  // namespace Options

enum Delay { kImmediateDelay, kCumulativeDelay, kSwitchOffDelay, kOvershootLimit, kDelayCount };
constexpr Word kLongestDelay = 60000;  // Of each delay, whether in milliseconds, in seconds or a count.

// The configuration table of one recording channel. The ECU writes its results into it.
struct ChannelTable {
  static constexpr std::size_t kWordCount = 21;

  static std::optional<ChannelTable> From(const EcuTable& words);
  // With the right directory, so an edit repairs a wrong one.
  EcuTable ToTable() const;

  std::uint32_t extremeTime() const;  // Milliseconds.
  std::uint32_t totalTime() const;    // Milliseconds.
  bool HasResults() const;            // Other than the extreme value, which starts from a limit.
  // Starts a new recording from `extreme`.
  void ClearResults(Word extreme);

  bool hasKnownDirectory = true;
  Word options = 0;
  std::array<Word, kDelayCount> delays{};
  IdPair recorded{};   // Also the vertical input of the limits map.
  IdPair condition{};  // A second condition, and the map's horizontal input.
  // The extreme value, the overshoot count, the time at the extreme and the total time, then two words that
  // only the ECU reads.
  std::array<Word, 8> results{};
};

// What a limits map says of its channel.
enum class MapUse { Unusable = -1, Empty = 0, Minimum = 1, Maximum = 2 };
MapUse ClassifyLimitsMap(const EcuTable& words, VariableId horizontal);

// What the check asks of the host about a channel.
struct ChannelLookup {
  Word alarmModes;  // That the ECU supports on this channel.
  std::function<bool(VariableId)> isNamed;
  // The limits map, when the host holds it; nothing otherwise.
  std::function<std::optional<EcuTable>()> readMap;
};

Findings CheckChannel(const EcuTable& words, const ChannelLookup& lookup);

// The limits map for new inputs: a single point when the recorded data changed, else the first column
// alone. Nothing for a map that is not well formed.
enum class Rebuild { SinglePoint, FirstColumn };
std::optional<EcuTable> RebuildLimitsMap(const EcuTable& old, Rebuild shape, Word verticalPoint,
                                         Word horizontalPoint);

Text FormatDuration(std::uint32_t milliseconds);

// The host's display of a recording state, or of a change of it.
std::string RecordingStateText(int value, bool difference);

}  // namespace orv::dep
