#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ecu/EcuTable.h"

namespace orv::can {

// A frame identifier as the frame table holds it: identifier words 1 and 2 as one number.
using FrameId = std::uint32_t;
constexpr FrameId kExtendedBit = 0x80000000;  // A 29-bit identifier; clear for 11 bits.
constexpr FrameId kEmissionBit = 0x40000000;  // Clear for a reception frame.
constexpr FrameId kIdentifierBits = 0x3FFFFFFF;
constexpr FrameId kLowestIdentifier = 0x007;
constexpr FrameId kHighestShortIdentifier = 0x7FF;
constexpr FrameId kHighestLongIdentifier = 0x1FFFFFFF;

constexpr std::size_t kMaxSlots = 8;
constexpr std::size_t kFrameWords = 4;  // Before the slots.
constexpr std::size_t kSlotWords = 4;

// The bytes of the frame's data that hold a slot's value: the least significant byte in the low half.
constexpr Word kUnplacedByte = 0xFF;
constexpr Word kUnplaced = 0xFFFF;
constexpr Word PositionsOf(Word lsb, Word msb) { return static_cast<Word>(msb << 8 | lsb); }
constexpr Word LsbOf(Word positions) { return positions & 0xFF; }
constexpr Word MsbOf(Word positions) { return positions >> 8; }
// Slot k of a standard frame carries data word k + 1 on bytes 2k and 2k + 1.
constexpr Word StandardPositions(std::size_t slot) {
  return slot < 4 ? static_cast<Word>(slot * 0x0202 + 0x0100) : kUnplaced;
}

// The four words that the descriptor sets for the bus: size, frames at most, allowed CAN types, mask type.
struct CanBusHeader {
  EcuTable ToTable() const { return {8, maxFrames, allowedTypes, maskType}; }

  Word maxFrames = 0;
  Word allowedTypes = 0;
  Word maskType = 0;  // 0 or kLongMasks.
};
constexpr Word kLongMasks = 0x2000;

struct CanSlot {
  bool operator==(const CanSlot&) const = default;

  IdPair variable{};  // No variable: a fixed value in emission, "NO DATA" in reception.
  Word value = 0;     // Emitted without a variable; taken before reception and on its timeout.
  Word positions = kUnplaced;
};

struct CanFrame {
  bool IsEmission() const { return id & kEmissionBit; }
  bool IsExtended() const { return id & kExtendedBit; }
  FrameId number() const { return id & kIdentifierBits; }
  bool operator==(const CanFrame&) const = default;

  Word period = 0;  // Milliseconds between emissions, or before a reception error; 0 for no error control.
  FrameId id = kHighestShortIdentifier;
  std::vector<CanSlot> slots{};
};

// The frames of one bus, with the directory of their variables and the masks of their receptions.
struct CanFrameTable {
  // Nothing unless every part lies within the table and the frames fill it to its last word.
  static std::optional<CanFrameTable> From(const EcuTable& words);
  // As read: a table that came from From comes back word for word.
  EcuTable ToTable() const;
  // With the directory and the masks that the frames call for.
  static CanFrameTable Build(Word maskType, Word canType, const std::vector<CanFrame>& frames,
                             const std::vector<CanFrame>& sensorFrames = {});

  Word sizeWord = 0;              // As read: it may count a byte more than the words hold.
  std::vector<Word> directory{};  // Where each variable lies, from word 1.
  Word maskType = 0;
  std::vector<FrameId> masks{};  // One for each reception frame, in order.
  Word canType = 0;
  std::vector<CanFrame> frames{};
};

// The table that replaces one that cannot be used: no frame, no bus.
EcuTable DefaultFrameTable(const CanBusHeader& header);

// PexNet sensor s is received in frame 0x5AFF00 + s, on bytes 0 and 1; the host names it 0x2FF00 + s.
constexpr int kSensorCount = 16;
constexpr FrameId kFirstSensorFrame = 0x805AFF00;
constexpr VariableId kFirstSensorVariable = 0x2FF00;
constexpr FrameId kSensorKeyBits = 0x3FFFF;
constexpr Word kSensorPeriod = 2000;
constexpr Word kSensorPositions = 0x0100;
CanFrame SensorFrame(int sensor);
// The sensor whose frame has this identifier.
std::optional<int> SensorNumberOf(FrameId id);

}  // namespace orv::can
