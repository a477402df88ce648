#pragma once

#include <algorithm>

#include "CanIds.h"
#include "ecu/EcuTable.h"
#include "ecu/Findings.h"

namespace orv::can {

// The bits of a frame table's CAN type word: a bit rate or a protocol, one at most of each.
namespace CanType {
constexpr Word k125Kbits = 0x0800;
constexpr Word k250Kbits = 0x1000;
constexpr Word k500Kbits = 0x2000;
constexpr Word k1Mbit = 0x4000;
constexpr Word kQintar = 0x8000;
constexpr Word kBrevix = 0x0200;
constexpr Word kExtension = 0x0400;
constexpr Word kReducedExtension = 0x0100;
}  // namespace CanType

struct CanTypeName {
  Word bit;
  TextId text;
};

// In the order of the full dialog's list, which starts with "Not activated".
constexpr CanTypeName kCanTypeNames[] = {
    {CanType::k125Kbits, IDS_125_KBITS},  {CanType::k250Kbits, IDS_250_KBITS},
    {CanType::k500Kbits, IDS_500_KBITS},  {CanType::k1Mbit, IDS_1_MBIT},
    {CanType::kQintar, IDS_QINTAR},       {CanType::kBrevix, IDS_BREVIX},
    {CanType::kExtension, IDS_EXTENSION}, {CanType::kReducedExtension, IDS_REDUCED_EXTENSION}};

// "Not activated" for a word that is no single type.
inline TextId NameOfType(Word type) {
  const auto found = std::ranges::find(kCanTypeNames, type, &CanTypeName::bit);
  return found == std::end(kCanTypeNames) ? IDS_NOT_ACTIVATED : found->text;
}

}  // namespace orv::can
