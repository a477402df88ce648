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

// The menu of a frame's, a slot's or a sensor's tab.
struct TabMenu {
  int insertBefore;
  int insertBehind;
  int suppress;
};

// What the user chose in a tab's menu: the place of the new element, or the tab to suppress.
struct TabChoice {
  bool suppress;
  std::size_t place;
};

// Inserting is offered while there are fewer than `limit` elements, suppressing while there is one.
std::optional<TabChoice> ChooseInTabMenu(HWND owner, POINT at, const TabMenu& menu, std::size_t tab,
                                         std::size_t count, std::size_t limit) {
  std::vector<MenuEntry> entries;
  if (count < limit) {
    entries.push_back({menu.insertBefore, LoadTextW(menu.insertBefore)});
    entries.push_back({menu.insertBehind, LoadTextW(menu.insertBehind)});
  }
  if (count != 0) entries.push_back({menu.suppress, LoadTextW(menu.suppress)});
  const auto command = TrackPopupMenuAt(owner, at, entries);
  if (!command) return std::nullopt;
  if (*command == menu.suppress) return TabChoice{true, tab};
  return TabChoice{false, *command == menu.insertBehind ? tab + 1 : tab};
}

constexpr TabMenu kFrameMenu{IDS_INSERT_FRAME_BEFORE, IDS_INSERT_FRAME_BEHIND, IDS_SUPPRESS_FRAME};
constexpr TabMenu kSlotMenu{IDS_INSERT_SLOT_BEFORE, IDS_INSERT_SLOT_BEHIND, IDS_SUPPRESS_SLOT};
constexpr TabMenu kSensorMenu{IDS_INSERT_SENSOR_BEFORE, IDS_INSERT_SENSOR_BEHIND, IDS_SUPPRESS_SENSOR};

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
  const auto h = static_cast<std::size_t>(tab);
  const auto choice = ChooseInTabMenu(hwnd(), at, kFrameMenu, h, frames_.size(), header_.maxFrames);
  if (!choice || !IsOpen() || h >= frames_.size()) return;
  if (choice->suppress) {
    frames_.erase(frames_.begin() + static_cast<std::ptrdiff_t>(h));
    currentFrame_ = Kept(currentFrame_, frames_.size());
  } else {
    frames_.insert(frames_.begin() + static_cast<std::ptrdiff_t>(choice->place), kNewFrame);
    currentFrame_ = static_cast<int>(choice->place);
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
  const auto h = static_cast<std::size_t>(tab);
  const auto choice = ChooseInTabMenu(hwnd(), at, kSlotMenu, h, frame->slots.size(), kMaxSlots);
  frame = currentFrame();
  if (!choice || !frame || !IsOpen()) return;
  std::vector<CanSlot>& slots = frame->slots;
  if (h >= slots.size()) return;
  if (choice->suppress) {
    for (std::size_t j = h + 1; j < slots.size(); ++j) slots[j].positions = MovedBack(slots[j].positions);
    slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(h));
    currentSlot_ = Kept(currentSlot_, slots.size());
  } else {
    const std::size_t place = choice->place;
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
  const auto h = static_cast<std::size_t>(tab);
  const auto choice = ChooseInTabMenu(hwnd(), at, kSensorMenu, h, sensorFrames_.size(), kSensorCount);
  if (!choice || !IsOpen() || h >= sensorFrames_.size()) return;
  if (choice->suppress) {
    sensorFrames_.erase(sensorFrames_.begin() + static_cast<std::ptrdiff_t>(h));
    currentSensor_ = Kept(currentSensor_, sensorFrames_.size());
  } else {
    sensorFrames_.insert(sensorFrames_.begin() + static_cast<std::ptrdiff_t>(choice->place), SensorFrame(0));
    currentSensor_ = static_cast<int>(choice->place);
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
