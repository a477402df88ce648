#include <shlwapi.h>

#include <algorithm>
#include <array>

#include "CanIds.h"
#include "CanTypes.h"
#include "FullDialog.h"
#include "ui/MessageBoxes.h"

namespace orv::can {
namespace {

constexpr int kShortestPeriod = 5;
constexpr int kLongestPeriod = 60000;
constexpr int kLargestValue = 0xFFFF;

// The identifiers of the ECU's own frames under a protocol type: 11-bit emission frames.
constexpr FrameId kQintarFrames[] = {0x40000300, 0x40000303};
constexpr FrameId kExtensionFrames[] = {0x40000308, 0x4000030F};

constexpr Word kQintarTypes = CanType::kQintar | CanType::kBrevix;
constexpr Word kExtensionTypes = CanType::kExtension | CanType::kReducedExtension;

}  // namespace

std::optional<int> ReadNumber(const Text& text) {
  int number = 0;
  if (!StrToIntExW(text.c_str(), STIF_SUPPORT_HEX, &number)) return std::nullopt;
  return number;
}

std::optional<FrameId> ReadIdentifier(const Text& text) {
  const auto number = ReadNumber(L"0x" + text);
  if (!number) return std::nullopt;
  return static_cast<FrameId>(*number);
}

int FullDialog::ValidateCurrentFrame() {
  CanFrame* frame = currentFrame();
  if (!frame) return kAccepted;
  const auto number = ReadIdentifier(Item(IDC_IDENTIFIER).GetText());
  const FrameId highest = frame->IsExtended() ? kHighestLongIdentifier : kHighestShortIdentifier;
  if (!number || *number < kLowestIdentifier || *number > highest) {
    return frame->IsExtended() ? kLongIdentifier : kShortIdentifier;
  }
  const bool emission = Item(IDC_EMISSION).IsChecked();
  frame->id = (frame->id & kExtendedBit) | (emission ? kEmissionBit : 0) | *number;
  const auto period = ReadNumber(Item(IDC_PERIOD).GetText());
  const bool inRange = period && *period >= kShortestPeriod && *period <= kLongestPeriod;
  if (emission && !inRange) return kEmissionPeriod;
  if (!emission && !inRange && period != 0) return kReceptionPeriod;
  frame->period = static_cast<Word>(*period);

  if (emission) {
    std::array<bool, 8> taken{};
    for (const CanSlot& slot : frame->slots) {
      for (const Word byte : {LsbOf(slot.positions), MsbOf(slot.positions)}) {
        if (byte >= taken.size()) continue;
        if (taken[byte]) return kSharedByte;
        taken[byte] = true;
      }
    }
  }
  if (std::ranges::count(frame->slots, kUnplaced, &CanSlot::positions) > 0) return kUnplacedSlot;
  return CommitCurrentSlot();
}

int FullDialog::CommitCurrentSlot() {
  CanSlot* slot = currentSlot();
  if (!slot) return kAccepted;
  const bool emission = Item(IDC_EMISSION).IsChecked();
  if (currentVariableSelection_ == 0) {
    slot->variable = {};
  } else {
    const std::vector<std::string>& names = emission ? emissionNames_ : context_.receptionNames;
    const auto index = static_cast<std::size_t>(currentVariableSelection_ - 1);
    // The host has told the user why a name has no identifier; the slot keeps its variable.
    const auto id = index < names.size() ? host_.ReadHostVariableId(names[index]) : std::nullopt;
    if (id) slot->variable = IdPair::Of(*id);
  }
  if (emission == (currentVariableSelection_ == 0)) {
    const auto value = ReadNumber(Item(IDC_VALUE).GetText());
    // Negative values down to -65535 keep their low 16 bits: -1 stands for 65535.
    if (!value || *value > kLargestValue || *value < -kLargestValue) return kValue;
    slot->value = static_cast<Word>(*value);
  }
  return kAccepted;
}

void FullDialog::ShowValidationMessage(int refusal) const {
  constexpr TextId kTexts[] = {IDS_SHORT_IDENTIFIER_RANGE,
                               IDS_LONG_IDENTIFIER_RANGE,
                               IDS_RECEPTION_PERIOD_RANGE,
                               IDS_EMISSION_PERIOD_RANGE,
                               IDS_SHARED_BYTE,
                               IDS_UNPLACED_SLOT,
                               IDS_VALUE_RANGE};
  const bool isKnown = refusal >= 0 && refusal < std::ssize(kTexts);
  ShowMessage(LoadTextW(isKnown ? kTexts[refusal] : IDS_UNKNOWN_ERROR));
}

void FullDialog::OnOK() {
  const int refusal = ValidateCurrentFrame();
  if (refusal != kAccepted) return ShowValidationMessage(refusal);
  if (frames_.size() + sensorFrames_.size() > header_.maxFrames)
    return ShowMessage(LoadTextW(bus_.totalLimit));
  switch (BuildFrameTable()) {
    case kQintarReserved: return ShowMessage(LoadTextW(IDS_QINTAR_RESERVED));
    case kExtensionReserved: return ShowMessage(LoadTextW(IDS_EXTENSION_RESERVED));
    case kSensorReserved: return ShowMessage(LoadTextW(IDS_SENSOR_RESERVED));
    case kDuplicateSensor: return ShowMessage(LoadTextW(IDS_DUPLICATE_SENSOR));
    default: break;
  }
  // A host that was asked about a variable may have closed the dialog meanwhile.
  if (!IsOpen()) return;
  EndDialog(IDOK);
}

int FullDialog::BuildFrameTable() {
  const Text selected = canType_.GetText();
  Word canType = 0;
  for (const CanTypeName& type : kCanTypeNames) {
    if ((bus_.allowedTypeBits & type.bit) && selected == LoadTextW(type.text)) {
      canType = type.bit;
      break;
    }
  }
  const auto uses = [&](const FrameId(&reserved)[2]) {
    return std::ranges::any_of(
        frames_, [&](const CanFrame& frame) { return frame.id >= reserved[0] && frame.id <= reserved[1]; });
  };
  if ((canType & kQintarTypes) && uses(kQintarFrames)) return kQintarReserved;
  if ((canType & kExtensionTypes) && uses(kExtensionFrames)) return kExtensionReserved;

  for (auto sensor = sensorFrames_.begin(); sensor != sensorFrames_.end(); ++sensor) {
    if (std::ranges::count(sensor + 1, sensorFrames_.end(), sensor->id, &CanFrame::id) > 0)
      return kDuplicateSensor;
  }
  // An own frame may not use a sensor's identifier, whatever its direction.
  constexpr FrameId kDirectionBits = 0x9FFFFFFF;
  for (const CanFrame& frame : frames_) {
    if (std::ranges::count(sensorFrames_, frame.id & kDirectionBits, &CanFrame::id) > 0)
      return kSensorReserved;
  }
  for (CanFrame& sensor : sensorFrames_) sensor.period = kSensorPeriod;

  table_ = CanFrameTable::Build(header_.maskType & kLongMasks, canType, frames_, sensorFrames_).ToTable();
  return kBuilt;
}

}  // namespace orv::can
