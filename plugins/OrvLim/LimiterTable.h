#pragma once

#include <array>
#include <optional>

#include "ecu/MapInputsTable.h"

namespace orv::lim {

// A limiter mode is a set of the engine commands that the limiter cuts.
namespace LimiterMode {
constexpr Word kInjectionCut = 0x1;
constexpr Word kIgnitionCut = 0x2;
constexpr Word kOneAfterTheOther = 0x4;  // The second one 100 rpm above the limit.
constexpr Word kAllBits = kInjectionCut | kIgnitionCut | kOneAfterTheOther;
}  // namespace LimiterMode

// A valid mode cuts injection, ignition or both, and never both one after the other.
constexpr bool IsValidMode(Word mode) {
  return (mode & (LimiterMode::kInjectionCut | LimiterMode::kIgnitionCut)) &&
         (mode & LimiterMode::kAllBits) != LimiterMode::kAllBits;
}

enum LimiterMap : std::size_t { kCutoffMap, kPermissionMap, kModificationMap, kSlidingSpeedMap, kMapCount };

// The limiter's settings, in the order of the table.
enum Setting : std::size_t {
  kRaceLimit,
  kLaunchLimit,
  kLaunchTime,        // Milliseconds.
  kLaunchDecay,       // Rpm.
  kReinitialisation,  // Rpm.
  kWaitingTime,       // Milliseconds.
  kHysteresis,        // Rpm.
  kSettingCount
};

// What the descriptor tells of the module.
struct LimiterDescriptor {
  static std::optional<LimiterDescriptor> From(const DescriptorTable& words);

  VariableId configTable = kNoVariable;
  std::array<VariableId, kMapCount> maps{};  // By LimiterMap.
  VariableId state = kNoVariable;            // Known to the host, though unused here.
  Word allowedModes = 0;                     // The modes that the ECU accepts: those of these bits.
};

// The configuration table: the mode, the settings, then the scale inputs of the maps. The cutoff map's
// vertical input is the distance to the limit: it has no words, and stays unset here.
struct LimiterTable {
  static constexpr std::size_t kWordCount = 31;

  static std::optional<LimiterTable> From(const EcuTable& words);
  // Always carries the right directory, so an edit repairs a wrong one.
  EcuTable ToTable() const;

  Word mode = LimiterMode::kIgnitionCut;
  std::array<Word, kSettingCount> settings{};
  std::array<ScaleInputs, kMapCount> maps{};
  bool hasKnownDirectory = true;
};

// The current form of a table of an older layout, which has neither the scale inputs nor, in its shortest
// form, the hysteresis. Nothing for any other content.
std::optional<EcuTable> UpgradeLimiterTable(const EcuTable& older, const EcuTable& reference);

// `isKnown` is asked about every input that is set.
Findings CheckLimiterTable(const EcuTable& words, Word allowedModes, const InputTest& isKnown);

}  // namespace orv::lim
