#include <algorithm>

#include "CanIds.h"
#include "FullDialog.h"
#include "ui/MessageBoxes.h"
#include "ui/PopupMenu.h"

namespace orv::can {
namespace {

// A new frame receives without error control on 11-bit identifier 7FF, and has no slot.
const CanFrame kNewFrame{};

// Inserting a slot moves the others two bytes up; those that would leave the frame are no longer placed.
Word Moved(Word positions) {
  return LsbOf(positions) < 6 && MsbOf(positions) < 6 ? static_cast<Word>(positions + 0x0202) : kUnplaced;
}

// Suppressing one moves them back down, where they were moved up.
Word MovedBack(Word positions) {
  const auto isMovable = [](Word byte) { return byte >= 2 && byte <= 7; };
  return isMovable(LsbOf(positions)) && isMovable(MsbOf(positions)) ? static_cast<Word>(positions - 0x0202)
                                                                    : positions;
}

// The index that stays current when items are removed.
int Kept(int current, std::size_t count) {
  return current >= static_cast<int>(count) ? static_cast<int>(count) - 1 : current;
}

}  // namespace

void FullDialog::OnCanType(int index) {
  canTypeIndex_ = index;
  if (index == 0) {
    frames_.clear();
    currentFrame_ = -1;
    frameCount_.Select(0);
    sensorFrames_.clear();
    currentSensor_ = -1;
    sensorCount_.Select(0);
  }
  FillFrameCountList();
  SyncFrameTabs();
  ShowCurrentFrame();
  if (!bus_.hasSensors) return;
  FillSensorCountList();
  SyncSensorTabs();
  ShowCurrentSensor();
}

void FullDialog::OnFrameCount(int count) {
  const auto wanted = static_cast<std::size_t>(count);
  if (count > header_.maxFrames) {
    frameCount_.Select(static_cast<int>(frames_.size()));
    return ShowMessage(LoadTextW(bus_.frameLimit));
  }
  if (wanted == frames_.size()) return FillFrameCountList();
  const bool grows = wanted > frames_.size();
  frames_.resize(wanted, kNewFrame);
  const bool keepsCurrent = grows ? currentFrame_ >= 0 : currentFrame_ < count;
  if (!keepsCurrent) {
    currentFrame_ = count - 1;
    SyncFrameTabs();
    ShowCurrentFrame();
  } else {
    SyncFrameTabs();
    ShowFrameControls(currentFrame() != nullptr);
  }
  FillFrameCountList();
}

void FullDialog::OnSensorCount(int count) {
  const auto wanted = static_cast<std::size_t>(count);
  if (count > kSensorCount) {
    sensorCount_.Select(static_cast<int>(sensorFrames_.size()));
    return ShowMessage(LoadTextW(IDS_SENSOR_LIMIT));
  }
  if (wanted == sensorFrames_.size()) return FillSensorCountList();
  const bool grows = wanted > sensorFrames_.size();
  sensorFrames_.resize(wanted, SensorFrame(0));
  const bool keepsCurrent = grows ? currentSensor_ >= 0 : currentSensor_ < count;
  if (!keepsCurrent) currentSensor_ = count - 1;
  SyncSensorTabs();
  ShowCurrentSensor();
  FillSensorCountList();
}

void FullDialog::OnSlotCount(int count) {
  CanFrame* frame = currentFrame();
  if (!frame || static_cast<std::size_t>(count) == frame->slots.size()) return;
  for (std::size_t slot = frame->slots.size(); slot < static_cast<std::size_t>(count); ++slot) {
    frame->slots.push_back({.positions = StandardPositions(slot)});
  }
  frame->slots.resize(static_cast<std::size_t>(count));
  if (currentSlot_ < 0 || currentSlot_ >= count) {
    currentSlot_ = count - 1;
    SyncSlotTabs();
    ShowCurrentSlot();
  } else {
    SyncSlotTabs();
  }
  ShowSlotControls(true);
}

void FullDialog::OnVariable(int selection) {
  currentVariableSelection_ = selection;
  CanSlot* slot = currentSlot();
  if (!slot) return;
  if (ValueApplies()) {
    Item(IDC_VALUE).SetText(std::to_wstring(slot->value));
  } else {
    slot->value = 0;
  }
  ShowControls({IDC_VALUE, IDC_VALUE_LABEL}, ValueApplies());
}

void FullDialog::OnPosition(bool mostSignificant, int selection) {
  CanSlot* slot = currentSlot();
  if (!slot) return;
  const auto byte = static_cast<Word>(selection == 0 ? kUnplacedByte : selection - 1);
  slot->positions =
      mostSignificant ? PositionsOf(LsbOf(slot->positions), byte) : PositionsOf(byte, MsbOf(slot->positions));
}

void FullDialog::OnSensor(int sensor) {
  currentSensorNumber_ = sensor;
  if (currentSensor_ >= 0 && currentSensor_ < std::ssize(sensorFrames_)) {
    sensorFrames_[currentSensor_].id = kFirstSensorFrame + static_cast<FrameId>(sensor);
  }
}

void FullDialog::OnFrameTab(int index) {
  if (index == currentFrame_) return;
  const int refusal = ValidateCurrentFrame();
  if (refusal != kAccepted) {
    frameTabs_.Select(currentFrame_);
    return ShowValidationMessage(refusal);
  }
  currentFrame_ = index;
  ShowCurrentFrame();
}

void FullDialog::OnSlotTab(int index) {
  if (index == currentSlot_) return;
  const int refusal = CommitCurrentSlot();
  if (refusal != kAccepted) {
    slotTabs_.Select(currentSlot_);
    return ShowValidationMessage(refusal);
  }
  currentSlot_ = index;
  ShowCurrentSlot();
  ShowSlotControls(true);
}

void FullDialog::OnSensorTab(int index) {
  currentSensor_ = index;
  ShowCurrentSensor();
}

void FullDialog::OnFrameMenu(int tab, POINT at) {
  const int refusal = ValidateCurrentFrame();
  if (refusal != kAccepted) return ShowValidationMessage(refusal);
  std::vector<MenuEntry> entries;
  if (frames_.size() < header_.maxFrames) {
    entries.push_back({IDS_INSERT_FRAME_BEFORE, LoadTextW(IDS_INSERT_FRAME_BEFORE)});
    entries.push_back({IDS_INSERT_FRAME_BEHIND, LoadTextW(IDS_INSERT_FRAME_BEHIND)});
  }
  if (!frames_.empty()) entries.push_back({IDS_SUPPRESS_FRAME, LoadTextW(IDS_SUPPRESS_FRAME)});
  const auto command = TrackPopupMenuAt(hwnd(), at, entries);
  const auto h = static_cast<std::size_t>(tab);
  if (!command || !IsOpen() || h >= frames_.size()) return;
  if (*command == IDS_SUPPRESS_FRAME) {
    frames_.erase(frames_.begin() + static_cast<std::ptrdiff_t>(h));
    currentFrame_ = Kept(currentFrame_, frames_.size());
  } else {
    const std::size_t place = *command == IDS_INSERT_FRAME_BEHIND ? h + 1 : h;
    frames_.insert(frames_.begin() + static_cast<std::ptrdiff_t>(place), kNewFrame);
    currentFrame_ = static_cast<int>(place);
  }
  FillFrameCountList();
  SyncFrameTabs();
  ShowCurrentFrame();
}

void FullDialog::OnSlotMenu(int tab, POINT at) {
  const int refusal = CommitCurrentSlot();
  if (refusal != kAccepted) return ShowValidationMessage(refusal);
  CanFrame* frame = currentFrame();
  if (!frame) return;
  std::vector<MenuEntry> entries;
  if (frame->slots.size() < kMaxSlots) {
    entries.push_back({IDS_INSERT_SLOT_BEFORE, LoadTextW(IDS_INSERT_SLOT_BEFORE)});
    entries.push_back({IDS_INSERT_SLOT_BEHIND, LoadTextW(IDS_INSERT_SLOT_BEHIND)});
  }
  if (!frame->slots.empty()) entries.push_back({IDS_SUPPRESS_SLOT, LoadTextW(IDS_SUPPRESS_SLOT)});
  const auto command = TrackPopupMenuAt(hwnd(), at, entries);
  frame = currentFrame();
  if (!command || !frame || !IsOpen()) return;
  std::vector<CanSlot>& slots = frame->slots;
  const auto h = static_cast<std::size_t>(tab);
  if (h >= slots.size()) return;
  if (*command == IDS_SUPPRESS_SLOT) {
    for (std::size_t j = h + 1; j < slots.size(); ++j) slots[j].positions = MovedBack(slots[j].positions);
    slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(h));
    currentSlot_ = Kept(currentSlot_, slots.size());
  } else {
    const std::size_t place = *command == IDS_INSERT_SLOT_BEHIND ? h + 1 : h;
    for (std::size_t j = place; j < slots.size(); ++j) slots[j].positions = Moved(slots[j].positions);
    slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(place),
                 CanSlot{.positions = StandardPositions(place)});
    currentSlot_ = static_cast<int>(place);
  }
  slotCount_.Select(static_cast<int>(slots.size()));
  SyncSlotTabs();
  ShowCurrentSlot();
  ShowSlotControls(true);
}

void FullDialog::OnSensorMenu(int tab, POINT at) {
  std::vector<MenuEntry> entries;
  if (sensorFrames_.size() < kSensorCount) {
    entries.push_back({IDS_INSERT_SENSOR_BEFORE, LoadTextW(IDS_INSERT_SENSOR_BEFORE)});
    entries.push_back({IDS_INSERT_SENSOR_BEHIND, LoadTextW(IDS_INSERT_SENSOR_BEHIND)});
  }
  if (!sensorFrames_.empty()) entries.push_back({IDS_SUPPRESS_SENSOR, LoadTextW(IDS_SUPPRESS_SENSOR)});
  const auto command = TrackPopupMenuAt(hwnd(), at, entries);
  const auto h = static_cast<std::size_t>(tab);
  if (!command || !IsOpen() || h >= sensorFrames_.size()) return;
  if (*command == IDS_SUPPRESS_SENSOR) {
    sensorFrames_.erase(sensorFrames_.begin() + static_cast<std::ptrdiff_t>(h));
    currentSensor_ = Kept(currentSensor_, sensorFrames_.size());
  } else {
    const std::size_t place = *command == IDS_INSERT_SENSOR_BEHIND ? h + 1 : h;
    sensorFrames_.insert(sensorFrames_.begin() + static_cast<std::ptrdiff_t>(place), SensorFrame(0));
    currentSensor_ = static_cast<int>(place);
  }
  FillSensorCountList();
  SyncSensorTabs();
  ShowCurrentSensor();
}

void FullDialog::OnDirection(bool emission) {
  CanFrame* frame = currentFrame();
  if (!frame) return;
  // Emission starts at 10 ms; a reception starts without error control.
  frame->period = emission ? 10 : 0;
  frame->slots.clear();
  currentSlot_ = -1;
  slotCount_.Select(0);
  const auto number = ReadIdentifier(Item(IDC_IDENTIFIER).GetText());
  const FrameId highest = frame->IsExtended() ? kHighestLongIdentifier : kHighestShortIdentifier;
  if (number && *number >= kLowestIdentifier && *number <= highest) {
    frame->id = (frame->id & kExtendedBit) | *number;
  }
  frame->id = emission ? frame->id | kEmissionBit : frame->id & ~kEmissionBit;
  ShowCurrentFrame();
}

void FullDialog::OnExtended() {
  CanFrame* frame = currentFrame();
  if (!frame) return;
  const bool extended = Item(IDC_EXTENDED).IsChecked();
  frame->id = extended ? frame->id | kExtendedBit : frame->id & ~kExtendedBit;
  if (const auto number = ReadIdentifier(Item(IDC_IDENTIFIER).GetText())) {
    Item(IDC_IDENTIFIER).SetText(Format(extended ? L"%.8X" : L"%.3X", *number));
  }
}

}  // namespace orv::can
