#include "TurboPackTable.h"

#include <array>
#include <stdexcept>

#include "resource.h"

namespace orv::tur {
namespace {

constexpr std::array<PackMap, kMapsPerPack> kTableOrder = {kModeMap, kResetMap, kRpmMap, kPressureMap,
                                                           kRcoMap};

constexpr ScaleInputTexts kInputTexts[] = {
    {IDS_MODE_VERTICAL_UNKNOWN, IDS_MODE_HORIZONTAL_UNKNOWN},
    {IDS_RESET_VERTICAL_UNKNOWN, IDS_RESET_HORIZONTAL_UNKNOWN},
    {IDS_RPM_VERTICAL_UNKNOWN, IDS_RPM_HORIZONTAL_UNKNOWN},
    {IDS_PRESSURE_VERTICAL_UNKNOWN, IDS_PRESSURE_HORIZONTAL_UNKNOWN},
    {IDS_RCO_VERTICAL_UNKNOWN, IDS_RCO_HORIZONTAL_UNKNOWN},
};

// The older layout: a directory of eight identifiers, then the inputs of the first four maps.
constexpr std::size_t kOlderWordCount = 26;
constexpr Word kOlderDirectory[] = {8, 9, 11, 13, 15, 17, 19, 21, 23};
constexpr std::size_t kOlderInputsWord = 10;
constexpr std::size_t kWordsPerMap = 4;

}  // namespace

std::size_t TableSlotOf(PackMap map) {
  for (std::size_t slot = 0; slot < kTableOrder.size(); ++slot) {
    if (kTableOrder[slot] == map) return slot;
  }
  throw std::out_of_range("no such map in a turbo pack");
}

PackMap MapInTableSlot(std::size_t slot) { return kTableOrder.at(slot); }

std::optional<EcuTable> UpgradePackTable(const EcuTable& older, const EcuTable& reference) {
  if (!HasWordCount(older, kOlderWordCount) || !HasDirectory(older, kOlderDirectory)) return std::nullopt;
  auto upgraded = TurboPackTable::From(reference);
  if (!upgraded) return std::nullopt;
  for (std::size_t slot = 0; slot < TableSlotOf(kRcoMap); ++slot) {
    upgraded->maps[slot] = ScaleInputs::At(older, kOlderInputsWord + slot * kWordsPerMap);
  }
  return upgraded->ToTable();
}

Findings CheckPackTable(const EcuTable& words, const InputTest& accepts) {
  return CheckMapInputsTable<TurboPackTable>(words, {IDS_UNKNOWN_TABLE, IDS_UNKNOWN_STRUCTURE}, kInputTexts,
                                             accepts);
}

}  // namespace orv::tur
