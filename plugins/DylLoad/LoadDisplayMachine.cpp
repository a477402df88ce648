#include "LoadDisplayMachine.h"

#include "ecu/EcuMap.h"
#include "host/MapCursor.h"
#include "plugin/CWinApp.h"
#include "resource.h"

namespace orv::load {
namespace {

// The elements of the descriptor, and of the display parameter table before its pairs of map and flags.
enum { kCommandTable = 1, kItemTable, kParameterTable, kDescriptorSize };
enum { kState = 1, kBangBang, kMode, kLimit, kFirstMap };

// An item record: both sources, the display, then the two command codes.
enum { kSource1, kSource2, kDisplay, kCommandA, kCommandB, kItemWords };

unsigned FlagsOf(const DisplayedMap& map, Direction direction) {
  return direction == Direction::Vertical ? map.flags & DisplayFlags::kAll
                                          : map.flags >> DisplayFlags::kHorizontalShift & DisplayFlags::kAll;
}

std::optional<ScaleDisplay>& DisplayOf(DisplayedMap& map, Direction direction) {
  return direction == Direction::Vertical ? map.vertical : map.horizontal;
}

const std::optional<ScaleDisplay>& DisplayOf(const DisplayedMap& map, Direction direction) {
  return direction == Direction::Vertical ? map.vertical : map.horizontal;
}

const Axis& AxisOf(const MapAxes& axes, Direction direction) {
  return direction == Direction::Vertical ? axes.vertical : axes.horizontal;
}

const Axis& OtherAxisOf(const MapAxes& axes, Direction direction) {
  return direction == Direction::Vertical ? axes.horizontal : axes.vertical;
}

constexpr Direction kDirections[] = {Direction::Vertical, Direction::Horizontal};

}  // namespace

LoadDisplayMachine::LoadDisplayMachine(Host& host) : ConfiguredMachine(host, IDS_LOAD_ABORTED) {}

// --- Loading

bool LoadDisplayMachine::Load(const std::string& descriptor) {
  const auto ids = host_.ReadHostIntTable(descriptor);
  if (!ids || ids->size() != kDescriptorSize || !commandTable_.Load(host_, (*ids)[kCommandTable]))
    return false;

  std::string itemTable, parameterTable;
  if (!LoadName(host_, (*ids)[kItemTable], itemTable)) return false;
  const auto items = host_.ReadHostIntTable(itemTable);
  if (!items || (items->size() - 1) % kItemWords != 0) return false;
  if (!LoadName(host_, (*ids)[kParameterTable], parameterTable)) return false;
  const auto parameters = host_.ReadHostIntTable(parameterTable);
  if (!parameters || parameters->size() < kFirstMap || parameters->size() % 2 == 0) return false;

  if (LoadItems(*items)) {
    LoadEngineState(*parameters);
    if (LoadMaps(*parameters)) return true;
  }
  // A machine whose displays could not all be read has none.
  items_.clear();
  maps_.clear();
  return false;
}

bool LoadDisplayMachine::LoadItems(const DescriptorTable& table) {
  for (std::size_t first = 1; first < table.size(); first += kItemWords) {
    DisplayItem item;
    item.sources[0] = table[first + kSource1];
    item.sources[1] = table[first + kSource2];
    item.displayId = table[first + kDisplay];
    item.commandA = table[first + kCommandA];
    item.commandB = table[first + kCommandB];
    if (!LoadName(host_, item.sources[0], item.sourceNames[0]) ||
        !LoadName(host_, item.sources[1], item.sourceNames[1]) ||
        !LoadName(host_, item.displayId, item.display))
      return false;
    items_.push_back(std::move(item));
  }
  return true;
}

// A value that cannot be had stays unknown; only the maps that need it fail the load.
void LoadDisplayMachine::LoadEngineState(const DescriptorTable& parameters) {
  engine_.state = LoadStateValue(parameters[kState]).value_or(-1);
  engine_.bangBang = LoadStateValue(parameters[kBangBang]).value_or(-1);
  const auto mode = LoadStateValue(parameters[kMode]);
  engine_.modeBits = mode ? (*mode != 0 ? kModeVariableBit : 0) : -1;
  engine_.limit = LoadStateValue(parameters[kLimit]).value_or(-1);
}

std::optional<int> LoadDisplayMachine::LoadStateValue(VariableId id) {
  std::string name;
  return LoadName(host_, id, name) ? host_.ReadHostInt(name) : std::nullopt;
}

bool LoadDisplayMachine::LoadMaps(const DescriptorTable& parameters) {
  for (std::size_t first = kFirstMap; first < parameters.size(); first += 2) {
    DisplayedMap map;
    if (!LoadName(host_, parameters[first], map.name)) return false;
    const auto words = host_.ReadHostShortTable(map.name);
    if (!words) return false;
    map.axes = MapAxes::Of(*words);
    map.flags = static_cast<unsigned>(parameters[first + 1]);
    if (!AreDisplayFlagsUsable(map.flags, engine_)) return false;
    for (const Direction direction : kDirections) {
      if (FlagsOf(map, direction) && !LoadScaleDisplay(map.name, direction, DisplayOf(map, direction)))
        return false;
    }
    maps_.push_back(std::move(map));
  }
  return true;
}

bool LoadDisplayMachine::LoadScaleDisplay(const std::string& map, Direction direction,
                                          std::optional<ScaleDisplay>& display) {
  const auto input = direction == Direction::Vertical ? host_.ReadHostVerticalScaleInput(map)
                                                      : host_.ReadHostHorizontalScaleInput(map);
  if (!input) return false;
  ScaleDisplay loaded;
  loaded.input = *input;
  if (!LoadName(host_, *input, loaded.shown.name) || !host_.HostVariableExists(loaded.shown.name))
    return false;
  const auto source = SourceNameOf(loaded.shown.name);
  if (!source || !host_.HostVariableExists(*source)) return false;
  loaded.shown.sourceName = *source;
  const auto value = host_.ReadHostInt(*source);
  if (!value || !CopyHeadings(*source, loaded.shown.name) || !CopyComments(*source, loaded.shown.name))
    return false;
  loaded.sourceValue = *value;
  display = std::move(loaded);
  return true;
}

void LoadDisplayMachine::Start() {
  SelectSources();
  UpdateAllDisplays();
}

// --- The display rules

void LoadDisplayMachine::SelectSources() {
  const auto commands = ScanCommandTable(host_, commandTable_);
  if (!commands) return;
  commands_ = *commands;
  engine_.modeBits =
      HasModeCommand(commands_) ? engine_.modeBits | kModeCommandBit : engine_.modeBits & ~kModeCommandBit;

  for (DisplayItem& item : items_) {
    const int chosen = ChooseSource(item.commandA, item.commandB, commands_);
    if (item.current && item.sources[item.current - 1] == item.sources[chosen - 1]) continue;
    item.current = chosen;
    const VariableId source = item.sources[chosen - 1];
    const std::string& sourceName = item.sourceNames[chosen - 1];
    if (source == item.displayId) continue;
    if (const auto value = host_.ReadHostInt(sourceName)) host_.WriteHostInt(item.display, *value);
    CopyHeadings(sourceName, item.display);
    CopyComments(sourceName, item.display);
  }
}

void LoadDisplayMachine::UpdateAllDisplays() {
  for (DisplayedMap& map : maps_) {
    for (const Direction direction : kDirections) UpdateDisplay(map, direction);
  }
}

void LoadDisplayMachine::UpdateDisplay(DisplayedMap& map, Direction direction) {
  const std::optional<ScaleDisplay>& display = DisplayOf(map, direction);
  if (!display) return;
  const ScaleValue shown =
      ScaleInputValue(FlagsOf(map, direction), map.axes.valid, AxisOf(map.axes, direction),
                      OtherAxisOf(map.axes, direction), display->sourceValue, engine_);
  const std::string input = display->shown.name;
  host_.WriteHostInt(input, shown.value);
  if (shown.refresh) host_.RefreshHostObject(input);
}

void LoadDisplayMachine::RefreshAllMaps() {
  for (const DisplayedMap& map : maps_) host_.RefreshHostObject(map.name);
}

bool LoadDisplayMachine::CopyHeadings(const std::string& source, const std::string& display) {
  const auto texts = host_.ReadHostHeadingTexts(source, std::nullopt);
  return texts && host_.WriteHostHeadingTexts(display, *texts);
}

bool LoadDisplayMachine::CopyComments(const std::string& source, const std::string& display) {
  const auto texts = host_.ReadHostCommentTexts(source, std::nullopt);
  return texts && host_.WriteHostCommentTexts(display, *texts);
}

// --- Notifications

void LoadDisplayMachine::OnCommandTableChanged(const std::string& name) {
  if (!IsLoaded() || name != commandTable_.name || !commandTable_.Read(host_) || !IsLoaded()) return;
  SelectSources();
  UpdateAllDisplays();
  RefreshAllMaps();
}

void LoadDisplayMachine::OnEngineValueChanged(const std::string& name, int& kept) {
  if (!IsLoaded()) return;
  const auto value = host_.ReadHostInt(name);
  if (!value || *value == kept || !IsLoaded()) return;
  kept = *value;
  UpdateAllDisplays();
}

void LoadDisplayMachine::OnStateChanged(const std::string& name) {
  OnEngineValueChanged(name, engine_.state);
}

void LoadDisplayMachine::OnBangBangChanged(const std::string& name) {
  OnEngineValueChanged(name, engine_.bangBang);
}

void LoadDisplayMachine::OnModeChanged(const std::string& name) {
  if (!IsLoaded()) return;
  const auto value = host_.ReadHostInt(name);
  if (!value || !IsLoaded()) return;
  const int bits = *value != 0 ? engine_.modeBits | kModeVariableBit : engine_.modeBits & ~kModeVariableBit;
  if (bits == engine_.modeBits) return;
  engine_.modeBits = bits;
  UpdateAllDisplays();
  RefreshAllMaps();
}

void LoadDisplayMachine::OnLimitChanged(const std::string& name) {
  if (!IsLoaded()) return;
  const auto value = host_.ReadHostInt(name);
  if (!value || *value == engine_.limit || !IsLoaded()) return;
  engine_.limit = *value;
  for (DisplayedMap& map : maps_) {
    if (FlagsOf(map, Direction::Horizontal) & DisplayFlags::kLimit) UpdateDisplay(map, Direction::Horizontal);
    if (FlagsOf(map, Direction::Vertical) & DisplayFlags::kLimit) UpdateDisplay(map, Direction::Vertical);
  }
}

void LoadDisplayMachine::OnSourceChanged(const std::string& name) {
  if (!IsLoaded()) return;
  for (const DisplayItem& item : items_) {
    if (!item.current || item.sourceNames[item.current - 1] != name) continue;
    if (item.sources[item.current - 1] == item.displayId) continue;
    if (const auto value = host_.ReadHostInt(name)) host_.WriteHostInt(item.display, *value);
  }
  for (const Direction direction : {Direction::Horizontal, Direction::Vertical}) {
    for (DisplayedMap& map : maps_) {
      std::optional<ScaleDisplay>& display = DisplayOf(map, direction);
      if (!display || display->shown.sourceName != name) continue;
      const int value = host_.ReadHostInt(name).value_or(0);
      if (!IsLoaded() || value == display->sourceValue) continue;
      display->sourceValue = value;
      UpdateDisplay(map, direction);
    }
  }
}

void LoadDisplayMachine::OnMapChanged(const std::string& name) {
  if (!IsLoaded()) return;
  for (DisplayedMap& map : maps_) {
    if (map.name != name) continue;
    const auto words = host_.ReadHostShortTable(name);
    if (!IsLoaded()) return;
    map.axes = words ? MapAxes::Of(*words) : MapAxes{};
    UpdateDisplay(map, Direction::Horizontal);
    UpdateDisplay(map, Direction::Vertical);
  }
}

void LoadDisplayMachine::ForEachDisplayOf(const std::string& source,
                                          const std::function<void(const std::string&)>& copy) {
  if (!IsLoaded()) return;
  for (const DisplayItem& item : items_) {
    if (item.current && item.sourceNames[item.current - 1] == source &&
        item.sources[item.current - 1] != item.displayId)
      copy(item.display);
  }
  for (DisplayedMap& map : maps_) {
    for (const Direction direction : {Direction::Horizontal, Direction::Vertical}) {
      const std::optional<ScaleDisplay>& display = DisplayOf(map, direction);
      if (display && display->shown.sourceName == source) copy(display->shown.name);
    }
  }
}

void LoadDisplayMachine::OnSourceHeadingsChanged(const std::string& name) {
  ForEachDisplayOf(name, [&](const std::string& display) { CopyHeadings(name, display); });
}

void LoadDisplayMachine::OnSourceCommentsChanged(const std::string& name) {
  ForEachDisplayOf(name, [&](const std::string& display) { CopyComments(name, display); });
}

// --- Value texts

std::string LoadDisplayMachine::ValueText(VariableId id, int value, int flag) {
  const bool difference = flag == 1;
  for (const Direction direction : kDirections) {
    if (const DisplayedMap* map = MapShowing(direction, id)) {
      const auto forced =
          ForcedStateText(FlagsOf(*map, direction), AxisOf(map->axes, direction).atZero, engine_);
      const std::string source = DisplayOf(*map, direction)->shown.sourceName;
      return forced ? LoadTextA(*forced) : FormatValue(source, value, difference);
    }
  }
  return AxisPointText(id, value, difference);
}

// The host asks for a point of the axis of a map, which it names by its cursor.
std::string LoadDisplayMachine::AxisPointText(VariableId mapId, int value, bool difference) {
  const auto map = host_.GetVariableName(mapId);
  const auto axis = map ? ReadCursorAxis(host_, *map) : std::nullopt;
  if (!axis) return kBlankValueText;
  const Direction direction = axis->vertical ? Direction::Vertical : Direction::Horizontal;
  const DisplayedMap* shown = axis->input ? MapShowing(direction, *axis->input) : nullptr;
  if (!shown) return kBlankValueText;
  const std::string source = DisplayOf(*shown, direction)->shown.sourceName;

  if (axis->point == 0 && StartsAtZero(*map, axis->alternate, *shown, direction)) {
    if (const auto text = FirstPointText(FlagsOf(*shown, direction), engine_)) return LoadTextA(*text);
  }
  return FormatValue(source, value, difference);
}

bool LoadDisplayMachine::StartsAtZero(const std::string& map, bool alternate, const DisplayedMap& shown,
                                      Direction direction) {
  if (!alternate) return AxisOf(shown.axes, direction).atZero;
  // With its alternate inputs, the map's own axis decides.
  const auto words = host_.ReadHostMapTable(map);
  return words && AxisOf(MapAxes::Of(*words), direction).atZero;
}

const DisplayedMap* LoadDisplayMachine::MapShowing(Direction direction, VariableId input) const {
  for (const DisplayedMap& map : Configured(maps_)) {
    const std::optional<ScaleDisplay>& display = DisplayOf(map, direction);
    if (display && display->input == input) return &map;
  }
  return nullptr;
}

std::string LoadDisplayMachine::FormatValue(const std::string& source, int value, bool difference) {
  return host_.ReadHostValueTextA(source, value, difference).value_or(kBlankValueText);
}

}  // namespace orv::load
