#include "CanTables.h"

namespace orv::can {
namespace {

FrameId IdAt(std::span<const Word> words, std::size_t position) {
  return static_cast<FrameId>(IdPair::At(words, position).raw());
}

void AppendId(EcuTable& table, FrameId id) {
  table.push_back(static_cast<Word>(id));
  table.push_back(static_cast<Word>(id >> 16));
}

void AppendFrame(EcuTable& table, const CanFrame& frame) {
  table.push_back(frame.period);
  AppendId(table, frame.id);
  table.push_back(static_cast<Word>(frame.slots.size()));
  for (const CanSlot& slot : frame.slots) {
    table.push_back(slot.variable.low);
    table.push_back(slot.variable.high);
    table.push_back(slot.value);
    table.push_back(slot.positions);
  }
}

}  // namespace

std::optional<CanFrameTable> CanFrameTable::From(const EcuTable& words) {
  const std::size_t n = words.size();
  if (n < 2 || !HasWordCount(words, n)) return std::nullopt;
  CanFrameTable table;
  table.sizeWord = words[0];
  const std::size_t entries = words[1];
  std::size_t at = 2;
  // The directory, the mask type and the mask count.
  if (n < at + entries + 2) return std::nullopt;
  table.directory.assign(words.begin() + 2, words.begin() + static_cast<std::ptrdiff_t>(at + entries));
  at += entries;
  table.maskType = words[at++];
  const std::size_t masks = words[at++];
  // The masks and the CAN type.
  if (n < at + 2 * masks + 1) return std::nullopt;
  for (std::size_t mask = 0; mask < masks; ++mask, at += 2) table.masks.push_back(IdAt(words, at));
  table.canType = words[at++];

  while (at < n) {
    if (n - at < kFrameWords) return std::nullopt;
    const std::size_t slots = words[at + 3];
    if (slots > kMaxSlots || n - at - kFrameWords < slots * kSlotWords) return std::nullopt;
    CanFrame& frame = table.frames.emplace_back(CanFrame{.period = words[at], .id = IdAt(words, at + 1)});
    at += kFrameWords;
    for (std::size_t slot = 0; slot < slots; ++slot, at += kSlotWords) {
      frame.slots.push_back({IdPair::At(words, at), words[at + 2], words[at + 3]});
    }
  }
  return table;
}

EcuTable CanFrameTable::ToTable() const {
  EcuTable table{0, static_cast<Word>(directory.size())};
  table.insert(table.end(), directory.begin(), directory.end());
  table.push_back(maskType);
  table.push_back(static_cast<Word>(masks.size()));
  for (const FrameId mask : masks) AppendId(table, mask);
  table.push_back(canType);
  for (const CanFrame& frame : frames) AppendFrame(table, frame);
  // The size word that was read stays while it still counts these words.
  table[0] =
      sizeWord / sizeof(Word) == table.size() ? sizeWord : static_cast<Word>(table.size() * sizeof(Word));
  return table;
}

CanFrameTable CanFrameTable::Build(Word maskType, Word canType, const std::vector<CanFrame>& frames,
                                   const std::vector<CanFrame>& sensorFrames) {
  CanFrameTable table{.maskType = maskType, .canType = canType, .frames = frames};
  table.frames.insert(table.frames.end(), sensorFrames.begin(), sensorFrames.end());
  // The ECU masks a reception's identifier without bits 29 and 30.
  constexpr FrameId kMaskBits = 0x9FFFFFFF;
  for (const CanFrame& frame : table.frames) {
    if (!frame.IsEmission()) table.masks.push_back(frame.id & kMaskBits);
  }
  // The variables of the frames before the sensor frames, which have none, counted from the first frame.
  std::vector<std::size_t> offsets;
  std::size_t offset = 0;
  for (const CanFrame& frame : frames) {
    offset += kFrameWords;
    for (const CanSlot& slot : frame.slots) {
      if (slot.variable.high != IdPair{}.high) offsets.push_back(offset);
      offset += kSlotWords;
    }
  }
  // The first frame follows the size, the directory with its count, the mask type, the masks with their
  // count and the CAN type. A directory entry counts from word 1.
  const std::size_t first = 2 + offsets.size() + 2 + 2 * table.masks.size() + 1;
  for (const std::size_t at : offsets) table.directory.push_back(static_cast<Word>(first + at - 1));
  return table;
}

EcuTable DefaultFrameTable(const CanBusHeader& header) { return {10, 0, header.maskType, 0, 0}; }

CanFrame SensorFrame(int sensor) {
  return {.period = kSensorPeriod,
          .id = kFirstSensorFrame + static_cast<FrameId>(sensor),
          .slots = {{.positions = kSensorPositions}}};
}

std::optional<int> SensorNumberOf(FrameId id) {
  if (id < kFirstSensorFrame || id >= kFirstSensorFrame + kSensorCount) return std::nullopt;
  return static_cast<int>(id - kFirstSensorFrame);
}

}  // namespace orv::can
