#include "ImportControl.h"

#include "dialogs/MachineMessages.h"
#include "resource.h"

namespace orv::pmf {

struct ImportControl::Warning {
  TextId head;  // With the tail, for both maps.
  TextId tail;
  PerSide<TextId> one;
};

void ImportControl::NoteConfigTouched() {
  if (open_) open_->config = true;
}

void ImportControl::NoteMapTouched(Side side) {
  if (open_) open_->maps[side] = true;
}

void ImportControl::KeepConfig() {
  if (!open_) keptConfig_ = config_.words;
}

void ImportControl::End(bool validated) {
  const auto touched = std::exchange(open_, std::nullopt);
  if (!touched) return;
  if (touched->config) {
    ReviewInputs(*touched, validated);
  } else {
    ReviewMaps(*touched, validated);
  }
  KeepConfig();
}

// A map that came with the configuration table is taken to suit its input.
void ImportControl::ReviewInputs(const Touched& touched, bool validated) {
  constexpr Warning kKept{
      IDS_INPUTS_KEPT_HEAD, IDS_INPUTS_KEPT_TAIL, {IDS_DIFFERENTIAL_INPUT_KEPT, IDS_INTEGRAL_INPUT_KEPT}};
  constexpr Warning kRefused{IDS_INPUTS_REFUSED_HEAD,
                             IDS_INPUTS_REFUSED_TAIL,
                             {IDS_DIFFERENTIAL_INPUT_REFUSED, IDS_INTEGRAL_INPUT_REFUSED}};

  const auto before = PidInputs::From(keptConfig_);
  for (const Side side : kSides) {
    if (touched.maps[side]) maps_[side].Read(host_);
  }
  auto after = PidInputs::From(config_.words);
  if (!before || !after) return;

  PerSide<bool> atIssue{};
  for (const Side side : kSides) {
    atIssue[side] = !touched.maps[side] && after->inputs[side].id() != before->inputs[side].id();
    if (atIssue[side]) after->inputs[side] = before->inputs[side];
  }
  if (!validated && atIssue != PerSide<bool>{}) {
    after->WriteTo(config_.words);
    host_.WriteHostShortTable(config_.name, config_.words);
  }
  Warn(validated ? kKept : kRefused, atIssue);
}

void ImportControl::ReviewMaps(const Touched& touched, bool validated) {
  constexpr Warning kKept{
      IDS_MAPS_KEPT_HEAD, IDS_MAPS_KEPT_TAIL, {IDS_DIFFERENTIAL_MAP_KEPT, IDS_INTEGRAL_MAP_KEPT}};
  constexpr Warning kRefused{
      IDS_MAPS_REFUSED_HEAD, IDS_MAPS_REFUSED_TAIL, {IDS_DIFFERENTIAL_MAP_REFUSED, IDS_INTEGRAL_MAP_REFUSED}};

  PerSide<bool> atIssue{};
  for (const Side side : kSides) atIssue[side] = touched.maps[side] && ReviewMap(side, validated);
  Warn(validated ? kKept : kRefused, atIssue);
}

// True when the map is at issue. One that cannot be read counts as changed.
bool ImportControl::ReviewMap(Side side, bool validated) {
  HostTable& map = maps_[side];
  const auto imported = host_.ReadHostShortTable(map.name);
  if (imported == map.words) return false;

  const auto config = PidInputs::From(config_.words);
  const bool onEngineSpeed = config && config->inputs[side].IsSet();
  if (onEngineSpeed && !validated) {
    host_.WriteHostShortTable(map.name, map.words);
  } else if (imported) {
    map.words = *imported;
  }
  return onEngineSpeed;
}

void ImportControl::Warn(const Warning& warning, PerSide<bool> atIssue) {
  if (atIssue == PerSide<bool>{}) return;
  const Text text = atIssue[kDifferential] && atIssue[kIntegral]
                        ? JoinTexts({warning.head, IDS_DIFFERENTIAL, IDS_INTEGRAL, warning.tail})
                        : LoadTextW(warning.one[atIssue[kDifferential] ? kDifferential : kIntegral]);
  ShowMachineMessage(host_, L'\n' + text, Icon::Warning);
}

}  // namespace orv::pmf
