#include "CanCheck.h"

#include "CanIds.h"

namespace orv::can {
namespace {

// Emission slots name an ECU variable by one of these high words.
bool IsVariableKind(Word high) { return high == 1 || high == 2 || high == 3 || high == 5; }

bool IsPlacement(Word byte) { return byte <= 7 || byte == kUnplacedByte; }

bool IsInRange(FrameId id) {
  const FrameId number = id & kIdentifierBits;
  const FrameId highest = id & kExtendedBit ? kHighestLongIdentifier : kHighestShortIdentifier;
  return number >= kLowestIdentifier && number <= highest;
}

class Walk {
 public:
  Walk(const EcuTable& words, const CanBusHeader& header, const VariableRules& rules)
      : words_(words), n_(words.size()), header_(header), rules_(rules) {}

  FrameTableInspection Run(MaskLimit limit) {
    if (!CheckTable(limit)) return std::move(result_);
    result_.structureGood = result_.contentGood = true;
    while (at_ < n_ && result_.structureGood) {
      result_.frames.emplace_back();
      CheckFrame();
    }
    return std::move(result_);
  }

 private:
  bool Fail(TextId text) {
    result_.tableError = text;
    return false;
  }

  bool CheckTable(MaskLimit limit) {
    if (n_ < 2) return Fail(IDS_UNKNOWN_TABLE);
    entries_ = words_[1];
    if (n_ < entries_ + 3) return Fail(IDS_UNKNOWN_TABLE);
    if (words_[entries_ + 2] != header_.maskType) return Fail(IDS_BAD_MASK_TYPE);
    if (n_ < entries_ + 4) return Fail(IDS_UNKNOWN_TABLE);
    result_.masks = words_[entries_ + 3];
    if (n_ < entries_ + 2 * result_.masks + 5) return Fail(IDS_UNKNOWN_TABLE);
    if (limit == MaskLimit::Checked && result_.masks > header_.maxFrames) return Fail(IDS_UNKNOWN_MASKS);
    const Word canType = words_[entries_ + 2 * result_.masks + 4];
    if (canType & ~header_.allowedTypes) return Fail(IDS_UNKNOWN_TABLE);
    if (CountBits16(canType) > 1) return Fail(IDS_SEVERAL_TYPES);
    at_ = entries_ + 2 * result_.masks + 5;
    return true;
  }

  void Find(TextId text, bool structural) {
    result_.frames.back().push_back(text);
    (structural ? result_.structureGood : result_.contentGood) = false;
  }

  void CheckFrame() {
    const std::size_t frame = result_.frames.size() - 1;
    if (n_ - at_ < kFrameWords) return Find(IDS_UNKNOWN_TABLE, true);
    const Word period = words_[at_];
    const auto id = static_cast<FrameId>(IdPair::At(words_, at_ + 1).raw());
    const bool emission = id & kEmissionBit;
    if (!emission) {
      const std::size_t mask = result_.receptions++;
      if (mask >= result_.masks ||
          id != static_cast<FrameId>(IdPair::At(words_, entries_ + 4 + 2 * mask).raw()))
        return Find(IDS_MASKS_MISMATCH, true);
    }
    if (frame >= header_.maxFrames) Find(IDS_TOO_MANY_FRAMES, false);
    if (emission ? period < 5 : period >= 1 && period < 5) Find(IDS_BAD_PERIOD, false);
    const std::size_t slots = words_[at_ + 3];
    if (slots > kMaxSlots || n_ - at_ - kFrameWords < slots * kSlotWords)
      return Find(IDS_UNKNOWN_TABLE, true);
    if (!IsInRange(id)) return Find(IDS_BAD_IDENTIFIER, true);
    for (std::size_t slot = 0; slot < slots && result_.structureGood; ++slot) {
      CheckSlot(at_ + kFrameWords + slot * kSlotWords, emission);
    }
    at_ += kFrameWords + slots * kSlotWords;
  }

  void CheckSlot(std::size_t p, bool emission) {
    const IdPair variable = IdPair::At(words_, p);
    // A slot that the directory does not list is still judged itself; the frame's later slots are not.
    if (variable.low != 0) {
      if (directoryEntry_ >= entries_ || words_[2 + directoryEntry_] != p - 1) Find(IDS_UNKNOWN_TABLE, true);
      ++directoryEntry_;
    }
    if (emission) {
      if (IsVariableKind(variable.high)) {
        if (!rules_.mayBeEmitted(variable.raw())) Find(IDS_UNKNOWN_VARIABLE, false);
      } else if (variable != IdPair{}) {
        Find(IDS_UNKNOWN_VALUE_TYPE, false);
      }
    } else if (variable.low != 0) {
      if (rules_.isReception(variable.raw())) {
        result_.used.insert(variable.raw());
      } else {
        Find(IDS_UNKNOWN_VARIABLE, false);
      }
    } else if (variable.high != IdPair{}.high) {
      Find(IDS_UNKNOWN_VARIABLE, false);
    }
    const Word positions = words_[p + 3];
    if (!IsPlacement(LsbOf(positions)) || !IsPlacement(MsbOf(positions))) Find(IDS_BAD_POSITIONS, true);
  }

  const EcuTable& words_;
  const std::size_t n_;
  const CanBusHeader& header_;
  const VariableRules& rules_;
  FrameTableInspection result_;
  std::size_t entries_ = 0;
  std::size_t directoryEntry_ = 0;
  std::size_t at_ = 0;
};

}  // namespace

FrameTableInspection InspectFrameTable(const EcuTable& words, const CanBusHeader& header,
                                       const VariableRules& rules, MaskLimit limit) {
  return Walk(words, header, rules).Run(limit);
}

bool CheckSensorFrames(EcuTable& words, const std::set<VariableId>& requested) {
  auto table = CanFrameTable::From(words);
  if (!table) return true;
  std::set<VariableId> present;
  for (CanFrame& frame : table->frames) {
    const bool isSensorFrame = SensorNumberOf(frame.id) && frame.slots.size() == 1 &&
                               frame.slots[0] == CanSlot{.positions = kSensorPositions};
    if (!isSensorFrame) continue;
    frame.period = kSensorPeriod;
    present.insert(static_cast<VariableId>(frame.id & kSensorKeyBits));
  }
  words = table->ToTable();
  // The protocol and speed types; a bus without one is not activated.
  constexpr Word kActiveTypes = 0xFF00;
  const bool activated = table->canType & kActiveTypes;
  for (int sensor = 0; sensor < kSensorCount; ++sensor) {
    const VariableId key = kFirstSensorVariable + sensor;
    if (present.contains(key) != requested.contains(key) || (requested.contains(key) && !activated))
      return false;
  }
  return true;
}

}  // namespace orv::can
