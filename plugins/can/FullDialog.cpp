#include "FullDialog.h"

#include <algorithm>
#include <map>
#include <utility>

#include "CanIds.h"
#include "CanTypes.h"
#include "plugin/HostTable.h"
#include "ui/MessageBoxes.h"

namespace orv::can {
namespace {

// Slots name an ECU variable by one of these high words.
bool IsVariableKind(Word high) { return high == 1 || high == 2 || high == 3 || high == 5; }

// A frame of at least this period, on a sensor's identifier, is that sensor's frame.
constexpr Word kShortestSensorPeriod = 1000;

Text TwoDigits(int number) { return Format(L"%.2u", static_cast<unsigned>(number)); }

std::vector<Text> CountEntries(int highest) {
  std::vector<Text> entries;
  for (int count = 0; count <= highest; ++count) entries.push_back(TwoDigits(count));
  return entries;
}

std::vector<Text> TabLabels(TextId caption, std::size_t count) {
  std::vector<Text> labels;
  for (std::size_t tab = 0; tab < count; ++tab) {
    labels.push_back(LoadTextW(caption) + L' ' + TwoDigits(static_cast<int>(tab) + 1));
  }
  return labels;
}

}  // namespace

FullDialog::FullDialog(Host& host, const CanBus& bus, const DialogInput& input, FullDialogContext context)
    : ScrollingDialog(bus.fullDialog, input.title, bus.fullDialogScrolls),
      host_(host),
      bus_(bus),
      context_(std::move(context)),
      header_(input.header),
      state_(input.state),
      canType_(*this, IDC_CAN_TYPE, [this](int index) { OnCanType(index); }),
      frameCount_(*this, IDC_FRAME_COUNT, [this](int count) { OnFrameCount(count); }),
      sensorCount_(*this, IDC_SENSOR_COUNT, [this](int count) { OnSensorCount(count); }),
      slotCount_(*this, IDC_SLOT_COUNT, [this](int count) { OnSlotCount(count); }),
      variable_(*this, IDC_VARIABLE, [this](int selection) { OnVariable(selection); }),
      lsb_(*this, IDC_LSB, [this](int selection) { OnPosition(false, selection); }),
      msb_(*this, IDC_MSB, [this](int selection) { OnPosition(true, selection); }),
      sensor_(*this, IDC_SENSOR, [this](int sensor) { OnSensor(sensor); }),
      frameTabs_(*this, IDC_FRAME_TABS),
      slotTabs_(*this, IDC_SLOT_TABS),
      sensorTabs_(*this, IDC_SENSOR_TABS) {
  Load(input);
  frameTabs_.OnSelected([this](int index) { OnFrameTab(index); });
  slotTabs_.OnSelected([this](int index) { OnSlotTab(index); });
  frameTabs_.OnRightClick([this](int tab, POINT at) { OnFrameMenu(tab, at); });
  slotTabs_.OnRightClick([this](int tab, POINT at) { OnSlotMenu(tab, at); });
  if (bus_.hasSensors) {
    sensorTabs_.OnSelected([this](int index) { OnSensorTab(index); });
    sensorTabs_.OnRightClick([this](int tab, POINT at) { OnSensorMenu(tab, at); });
  }
  OnClick(IDC_EMISSION, [this] { OnDirection(true); });
  OnClick(IDC_RECEPTION, [this] { OnDirection(false); });
  OnClick(IDC_EXTENDED, [this] { OnExtended(); });
  UpdateHelp();
}

void FullDialog::Load(const DialogInput& input) {
  // A table that was found malformed, or that was replaced since and no longer fits, is not read.
  const auto table = state_ == CheckState::Malformed ? std::nullopt : CanFrameTable::From(input.table);
  unreadable_ = !table;
  if (table) {
    loadedCanType_ = table->canType;
    for (const CanFrame& read : table->frames) {
      CanFrame frame{read.period, read.id};
      for (const CanSlot& slot : read.slots) frame.slots.push_back(Normalised(slot, read.IsEmission()));
      const bool isSensorFrame = bus_.hasSensors && frame.period >= kShortestSensorPeriod &&
                                 SensorNumberOf(frame.id) && frame.slots.size() == 1 &&
                                 frame.slots[0].positions == kSensorPositions &&
                                 frame.slots[0].variable == IdPair{};
      (isSensorFrame ? sensorFrames_ : frames_).push_back(std::move(frame));
    }
  }
  // The sensor frames follow the input table whenever it can be used.
  if (context_.requestedSensors) {
    sensorFrames_.clear();
    for (int sensor = 0; sensor < kSensorCount; ++sensor) {
      if (context_.requestedSensors->contains(kFirstSensorVariable + sensor)) {
        sensorFrames_.push_back(SensorFrame(sensor));
      }
    }
  }
}

CanSlot FullDialog::Normalised(const CanSlot& slot, bool emission) {
  const CanSlot replaced{.positions = slot.positions};
  if (emission) {
    if (!IsVariableKind(slot.variable.high)) return {.value = slot.value, .positions = slot.positions};
    const auto classes = ReadClassOf(host_, slot.variable.raw());
    if (classes && (*classes & context_.emissionClasses)) return slot;
  } else {
    if (slot.variable.high == IdPair{}.high) return replaced;
    const auto name = host_.GetVariableName(slot.variable.raw());
    if (name && std::ranges::count(context_.receptionNames, *name) > 0) return slot;
  }
  modifiedOnLoad_ = true;
  return replaced;
}

void FullDialog::OnInitDialog() {
  Item(IDC_NOTE).SetText(LoadTextW(IDS_FULL_NOTE));
  Item(IDC_FRAME_COUNT_LABEL)
      .SetText(LoadTextW(IDS_FRAME_COUNT) + Format(L" %u )", unsigned{header_.maxFrames}));
  if (bus_.hasSensors) {
    Item(IDC_SENSOR_COUNT_LABEL)
        .SetText(LoadTextW(IDS_SENSOR_COUNT) + Format(L" %u )", unsigned{kSensorCount}));
  }
  currentFrame_ = frames_.empty() ? -1 : 0;
  currentSlot_ = currentFrame_ >= 0 && !frames_[0].slots.empty() ? 0 : -1;
  currentSensor_ = sensorFrames_.empty() ? -1 : 0;

  emissionNames_ = host_.ReadAllVariableNames();
  captions_.reserve(emissionNames_.size() + context_.receptionNames.size() + kSensorCount);
  FillCanTypeList();
  FillFrameCountList();
  FillSlotCountList();
  FillPositionLists();
  SyncFrameTabs();
  ShowCurrentFrame();
  if (bus_.hasSensors) {
    FillSensorCountList();
    FillSensorList();
    SyncSensorTabs();
    ShowCurrentSensor();
  }
  if (unreadable_) {
    ShowMessage(title() + L'\n' + LoadTextW(IDS_CANCELED), Icon::Warning);
  } else if (modifiedOnLoad_) {
    ShowMessage(title() + L'\n' + LoadTextW(IDS_MODIFIED), Icon::Warning);
  }
}

const CanFrame* FullDialog::currentFrame() const {
  return currentFrame_ >= 0 && currentFrame_ < std::ssize(frames_) ? &frames_[currentFrame_] : nullptr;
}

CanFrame* FullDialog::currentFrame() { return const_cast<CanFrame*>(std::as_const(*this).currentFrame()); }

CanSlot* FullDialog::currentSlot() {
  CanFrame* frame = currentFrame();
  return frame && currentSlot_ >= 0 && currentSlot_ < std::ssize(frame->slots) ? &frame->slots[currentSlot_]
                                                                               : nullptr;
}

// Only what changes: a control hidden and shown again in one go may not be painted again.
void FullDialog::ShowControls(std::initializer_list<int> ids, bool shown) {
  for (const int id : ids) {
    const bool visible = GetWindowLongW(Item(id).hwnd(), GWL_STYLE) & WS_VISIBLE;
    if (visible != shown) Item(id).Show(shown);
  }
}

void FullDialog::ShowFrameControls(bool shown) {
  ShowControls({IDC_IDENTIFIER, IDC_IDENTIFIER_LABEL, IDC_IDENTIFIER_FRAME, IDC_EXTENDED,
                IDC_TRANSMISSION_FRAME, IDC_EMISSION, IDC_RECEPTION, IDC_PERIOD_LABEL, IDC_PERIOD,
                IDC_VARIABLES_FRAME, IDC_SLOT_COUNT, IDC_SLOT_COUNT_LABEL},
               shown);
  ShowSlotControls(shown);
}

// Shown only for a frame that has slots; the value only where it applies.
void FullDialog::ShowSlotControls(bool shown) {
  const CanFrame* frame = currentFrame();
  shown = shown && frame && !frame->slots.empty();
  ShowControls(
      {IDC_SLOT_TABS, IDC_VARIABLE, IDC_VARIABLE_LABEL, IDC_LSB_LABEL, IDC_LSB, IDC_MSB_LABEL, IDC_MSB},
      shown);
  ShowControls({IDC_VALUE, IDC_VALUE_LABEL}, shown && ValueApplies());
}

// A fixed value in emission; the initial and error value of a received variable.
bool FullDialog::ValueApplies() const {
  const CanFrame* frame = currentFrame();
  return frame && frame->IsEmission() == (currentVariableSelection_ == 0);
}

void FullDialog::ShowCurrentFrame() {
  ShowControls({IDC_FRAME_COUNT, IDC_FRAME_COUNT_LABEL}, canTypeIndex_ != 0);
  const CanFrame* frame = currentFrame();
  if (!frame) {
    currentSlot_ = -1;
    return ShowFrameControls(false);
  }
  frameTabs_.Select(currentFrame_);
  Item(IDC_IDENTIFIER).SetText(Format(frame->IsExtended() ? L"%.8X" : L"%.3X", frame->number()));
  Item(IDC_EXTENDED).SetChecked(frame->IsExtended());
  Item(IDC_PERIOD).SetText(std::to_wstring(frame->period));
  Item(IDC_EMISSION).SetChecked(frame->IsEmission());
  Item(IDC_RECEPTION).SetChecked(!frame->IsEmission());
  Item(IDC_PERIOD_LABEL).SetText(LoadTextW(frame->IsEmission() ? IDS_EMISSION_PERIOD : IDS_RECEPTION_PERIOD));
  Item(IDC_VALUE_LABEL).SetText(LoadTextW(frame->IsEmission() ? IDS_EMITTED_VALUE : IDS_RECEIVED_VALUE));
  UpdateHelp();
  slotCount_.Select(static_cast<int>(frame->slots.size()));
  SyncSlotTabs();
  currentSlot_ = frame->slots.empty() ? -1 : 0;
  ShowCurrentSlot();
  ShowFrameControls(true);
}

void FullDialog::ShowCurrentSlot() {
  const CanSlot* slot = currentSlot();
  if (!slot) return;
  slotTabs_.Select(currentSlot_);
  FillVariableList();
  if (ValueApplies()) Item(IDC_VALUE).SetText(std::to_wstring(slot->value));
  const auto entryOf = [](Word byte) { return byte == kUnplacedByte ? 0 : byte + 1; };
  lsb_.Select(entryOf(LsbOf(slot->positions)));
  msb_.Select(entryOf(MsbOf(slot->positions)));
}

void FullDialog::ShowCurrentSensor() {
  ShowControls({IDC_SENSOR, IDC_SENSOR_LABEL}, false);
  ShowControls({IDC_SENSOR_COUNT, IDC_SENSOR_COUNT_LABEL}, canTypeIndex_ != 0);
  if (currentSensor_ < 0 || currentSensor_ >= std::ssize(sensorFrames_)) return;
  sensorTabs_.Select(currentSensor_);
  currentSensorNumber_ = SensorNumberOf(sensorFrames_[currentSensor_].id).value_or(0);
  sensor_.Select(currentSensorNumber_);
  ShowControls({IDC_SENSOR, IDC_SENSOR_LABEL}, true);
}

void FullDialog::FillCanTypeList() {
  canTypes_ = {0};
  std::vector<Text> entries{LoadTextW(IDS_NOT_ACTIVATED)};
  for (const CanTypeName& type : kCanTypeNames) {
    if (!(header_.allowedTypes & type.bit)) continue;
    canTypes_.push_back(type.bit);
    entries.push_back(LoadTextW(type.text));
  }
  const auto loaded = std::ranges::find(canTypes_, loadedCanType_);
  canTypeIndex_ = loaded == canTypes_.end() ? 0 : static_cast<int>(loaded - canTypes_.begin());
  canType_.Fill(entries, canTypeIndex_);
}

void FullDialog::FillFrameCountList() {
  const int highest = std::max<int>(header_.maxFrames, static_cast<int>(frames_.size()));
  if (highest != frameCountListTop_) {
    frameCountListTop_ = highest;
    frameCount_.Fill(CountEntries(highest), static_cast<int>(frames_.size()));
  }
  frameCount_.Select(static_cast<int>(frames_.size()));
}

void FullDialog::FillSensorCountList() {
  const int highest = std::max<int>(kSensorCount, static_cast<int>(sensorFrames_.size()));
  if (highest != sensorCountListTop_) {
    sensorCountListTop_ = highest;
    sensorCount_.Fill(CountEntries(highest), static_cast<int>(sensorFrames_.size()));
  }
  sensorCount_.Select(static_cast<int>(sensorFrames_.size()));
}

void FullDialog::FillSlotCountList() {
  const CanFrame* frame = currentFrame();
  slotCount_.Fill(CountEntries(kMaxSlots), currentSlot() ? static_cast<int>(frame->slots.size()) : 0);
}

void FullDialog::FillPositionLists() {
  std::vector<Text> entries{LoadTextW(IDS_NOT_USED)};
  for (int byte = 1; byte <= 8; ++byte) entries.push_back(TwoDigits(byte));
  lsb_.Fill(entries, 0);
  msb_.Fill(entries, 0);
}

const Text& FullDialog::CaptionOf(const std::string& name) {
  auto found = captions_.find(name);
  if (found == captions_.end()) {
    found = captions_.emplace(name, host_.ReadHostCaption(name).value_or(Text())).first;
  }
  return found->second;
}

void FullDialog::FillVariableList() {
  const CanSlot* slot = currentSlot();
  const bool emission = frames_[currentFrame_].IsEmission();
  const std::vector<std::string>& names = emission ? emissionNames_ : context_.receptionNames;
  const Text none = LoadTextW(emission ? IDS_FIXED_VALUE : IDS_NO_DATA);
  std::vector<const Text*> entries{&none};
  entries.reserve(names.size() + 1);
  for (const std::string& name : names) {
    const Text& caption = CaptionOf(name);
    entries.push_back(caption.empty() ? &none : &caption);
  }
  const auto name =
      slot->variable.high == IdPair{}.high ? std::nullopt : host_.GetVariableName(slot->variable.raw());
  const auto found = name ? std::ranges::find(names, *name) : names.end();
  currentVariableSelection_ = found == names.end() ? 0 : static_cast<int>(found - names.begin()) + 1;
  variable_.Fill(entries, currentVariableSelection_);
}

void FullDialog::FillSensorList() {
  std::vector<Text> entries;
  for (int sensor = 0; sensor < kSensorCount; ++sensor) {
    const auto name = host_.GetVariableName(kFirstSensorVariable + sensor);
    const Text caption = name ? CaptionOf(*name) : Text();
    entries.push_back(!caption.empty() ? caption
                      : name           ? Widen(*name)
                                       : LoadTextW(IDS_SENSOR) + L' ' + TwoDigits(sensor + 1));
  }
  sensor_.Fill(entries, 0);
}

void FullDialog::SyncFrameTabs() {
  frameTabs_.SetTabs(TabLabels(IDS_FRAME, frames_.size()), std::max(currentFrame_, 0));
}

void FullDialog::SyncSlotTabs() {
  const CanFrame* frame = currentFrame();
  slotTabs_.SetTabs(TabLabels(IDS_SLOT, frame ? frame->slots.size() : 0), std::max(currentSlot_, 0));
}

void FullDialog::SyncSensorTabs() {
  sensorTabs_.SetTabs(TabLabels(IDS_SENSOR, sensorFrames_.size()), std::max(currentSensor_, 0));
}

void FullDialog::UpdateHelp() {
  const CanFrame* frame = currentFrame();
  const TextId period = frame && !frame->IsEmission() ? IDS_HELP_RECEPTION_PERIOD : IDS_HELP_EMISSION_PERIOD;
  std::map<int, TextId> help{{IDC_CAN_TYPE, IDS_HELP_CAN_TYPE},
                             {IDC_CAN_TYPE_LABEL, IDS_HELP_CAN_TYPE},
                             {IDC_FRAME_COUNT_LABEL, IDS_HELP_FRAME_COUNT},
                             {IDC_FRAME_COUNT, IDS_HELP_FRAME_COUNT},
                             {IDC_FRAME_TABS, IDS_HELP_FRAME_TABS},
                             {IDC_IDENTIFIER, IDS_HELP_IDENTIFIER},
                             {IDC_IDENTIFIER_LABEL, IDS_HELP_IDENTIFIER},
                             {IDC_EXTENDED, IDS_HELP_IDENTIFIER},
                             {IDC_IDENTIFIER_FRAME, IDS_HELP_IDENTIFIER},
                             {IDC_EMISSION, IDS_HELP_DIRECTION},
                             {IDC_RECEPTION, IDS_HELP_DIRECTION},
                             {IDC_TRANSMISSION_FRAME, IDS_HELP_DIRECTION},
                             {IDC_PERIOD, period},
                             {IDC_PERIOD_LABEL, period},
                             {IDC_SLOT_COUNT_LABEL, IDS_HELP_SLOT_COUNT},
                             {IDC_SLOT_COUNT, IDS_HELP_SLOT_COUNT},
                             {IDC_SLOT_TABS, IDS_HELP_SLOT_TABS},
                             {IDC_VARIABLE, IDS_HELP_VARIABLE},
                             {IDC_VARIABLE_LABEL, IDS_HELP_VARIABLE},
                             {IDC_VALUE, IDS_HELP_VALUE},
                             {IDC_VALUE_LABEL, IDS_HELP_VALUE},
                             {IDC_LSB, IDS_HELP_POSITIONS},
                             {IDC_LSB_LABEL, IDS_HELP_POSITIONS},
                             {IDC_MSB, IDS_HELP_POSITIONS},
                             {IDC_MSB_LABEL, IDS_HELP_POSITIONS}};
  if (bus_.hasSensors) {
    help.insert({{IDC_SENSOR_COUNT, IDS_HELP_SENSOR_COUNT},
                 {IDC_SENSOR_COUNT_LABEL, IDS_HELP_SENSOR_COUNT},
                 {IDC_SENSOR_TABS, IDS_HELP_SENSOR_TABS},
                 {IDC_SENSOR, IDS_HELP_SENSOR},
                 {IDC_SENSOR_LABEL, IDS_HELP_SENSOR}});
  }
  SetHelp(std::move(help));
}

}  // namespace orv::can
