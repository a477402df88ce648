#include "LimiterTable.h"

#include <algorithm>

#include "resource.h"

namespace orv::lim {
namespace {

enum Descriptor : std::size_t {
  kConfigTable = 1,
  kFirstMap,
  kStateVariable = kFirstMap + kMapCount,
  kAllowedModes,
  kDescriptorSize
};

constexpr Word kDirectory[] = {7, 16, 18, 20, 22, 24, 26, 28};
constexpr std::size_t kModeWord = 9;
constexpr std::size_t kSettingsWord = 10;
constexpr std::size_t kCutoffInputWord = 17;  // Its horizontal input alone.
constexpr std::size_t kMapsWord = 19;         // The other maps', both inputs each.
constexpr std::size_t kWordsPerMap = 4;

constexpr ScaleInputTexts kInputTexts[] = {
    {0, IDS_CUTOFF_HORIZONTAL_UNKNOWN},  // The cutoff map's vertical input is never set.
    {IDS_PERMISSION_VERTICAL_UNKNOWN, IDS_PERMISSION_HORIZONTAL_UNKNOWN},
    {IDS_MODIFICATION_VERTICAL_UNKNOWN, IDS_MODIFICATION_HORIZONTAL_UNKNOWN},
    {IDS_SLIDING_VERTICAL_UNKNOWN, IDS_SLIDING_HORIZONTAL_UNKNOWN},
};

// The older layouts: {size, 1, 9, mode, the first six settings, an identifier}, then the hysteresis in the
// longer one.
constexpr Word kOlderDirectory[] = {1, 9};
constexpr std::size_t kShortestWordCount = 12;
constexpr std::size_t kOlderWordCount = 13;
constexpr std::size_t kOlderModeWord = 3;
constexpr std::size_t kOlderHysteresisWord = 12;
constexpr Word kDefaultHysteresis = 500;

bool HasOlderLayout(const EcuTable& table, std::size_t words) {
  return HasWordCount(table, words) && HasDirectory(table, kOlderDirectory);
}

}  // namespace

std::optional<LimiterDescriptor> LimiterDescriptor::From(const DescriptorTable& words) {
  if (words.size() != kDescriptorSize) return std::nullopt;
  LimiterDescriptor descriptor{.configTable = words[kConfigTable],
                               .state = words[kStateVariable],
                               .allowedModes = static_cast<Word>(words[kAllowedModes])};
  std::copy_n(words.begin() + kFirstMap, kMapCount, descriptor.maps.begin());
  const bool known = (descriptor.allowedModes & ~LimiterMode::kAllBits) == 0;
  const bool cuts = descriptor.allowedModes & (LimiterMode::kInjectionCut | LimiterMode::kIgnitionCut);
  if (!known || !cuts) return std::nullopt;
  return descriptor;
}

std::optional<LimiterTable> LimiterTable::From(const EcuTable& words) {
  if (!HasWordCount(words, kWordCount)) return std::nullopt;
  LimiterTable table{.mode = words[kModeWord], .hasKnownDirectory = HasDirectory(words, kDirectory)};
  std::copy_n(words.begin() + kSettingsWord, kSettingCount, table.settings.begin());
  table.maps[kCutoffMap].horizontal = IdPair::At(words, kCutoffInputWord);
  for (std::size_t map = kPermissionMap; map < kMapCount; ++map) {
    table.maps[map] = ScaleInputs::At(words, kMapsWord + (map - kPermissionMap) * kWordsPerMap);
  }
  return table;
}

EcuTable LimiterTable::ToTable() const {
  EcuTable words = MakeTable(std::vector<Word>(kWordCount - 1));
  WriteDirectory(words, kDirectory);
  words[kModeWord] = mode;
  std::ranges::copy(settings, words.begin() + kSettingsWord);
  maps[kCutoffMap].horizontal.WriteTo(words, kCutoffInputWord);
  for (std::size_t map = kPermissionMap; map < kMapCount; ++map) {
    maps[map].WriteTo(words, kMapsWord + (map - kPermissionMap) * kWordsPerMap);
  }
  return words;
}

std::optional<EcuTable> UpgradeLimiterTable(const EcuTable& older, const EcuTable&) {
  EcuTable table = older;
  if (HasOlderLayout(table, kShortestWordCount)) {
    table.push_back(kDefaultHysteresis);
    table[0] = static_cast<Word>(table.size() * sizeof(Word));
  }
  if (!HasOlderLayout(table, kOlderWordCount)) return std::nullopt;
  LimiterTable upgraded{.mode = table[kOlderModeWord]};
  // Every setting but the hysteresis follows the mode, as it does in the current layout.
  std::copy_n(table.begin() + kOlderModeWord + 1, kHysteresis, upgraded.settings.begin());
  upgraded.settings[kHysteresis] = table[kOlderHysteresisWord];
  return upgraded.ToTable();
}

Findings CheckLimiterTable(const EcuTable& words, Word allowedModes, const InputTest& isKnown) {
  const auto table = LimiterTable::From(words);
  if (!table) return Findings::Malformed(IDS_UNKNOWN_TABLE);
  Findings findings;
  if (!table->hasKnownDirectory) findings.Add(IDS_UNKNOWN_STRUCTURE);
  if (table->mode & ~allowedModes) findings.Add(IDS_UNKNOWN_MODE);
  if (!IsValidMode(table->mode)) findings.Add(IDS_WRONG_MODE);
  CheckScaleInputs(table->maps, kInputTexts, isKnown, findings);
  return findings;
}

}  // namespace orv::lim
