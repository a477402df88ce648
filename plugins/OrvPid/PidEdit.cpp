#include <algorithm>

#include "CVekCalPidDialog.h"
#include "PidMachine.h"
#include "dialogs/CVekCalMapDialog.h"
#include "dialogs/MachineMessages.h"
#include "resource.h"

namespace orv::pid {
namespace {

constexpr ScaleDialogLayout kScaleDialog{IDD_SCALE_INPUTS, IDC_VERTICAL, IDC_HORIZONTAL, IDS_NO_DATA};
constexpr UserLists kMapInputLists = kListSel | kListRme | kListRxc | kListRyc;
constexpr std::size_t kNoPosition = 0;

}  // namespace

// Where a map's inputs lie in the configuration table. A map without a vertical position has the ECU's own
// result variable on that axis.
struct MapEdit {
  TextId title;  // When the map has no caption.
  std::size_t vertical;
  std::size_t horizontal;
  std::size_t fixedVertical = kResultCount;  // A result variable, if vertical is kNoPosition.
};

namespace {

struct Object {
  std::size_t pid;
  std::optional<MapEdit> map;  // Nothing for the configuration table itself.
  std::string name;
};

MapEdit TargetMapEdit() {
  return {IDS_TARGET_MAP_TITLE, PidConfigTable::InputWord(kTargetVertical),
          PidConfigTable::InputWord(kTargetHorizontal)};
}

MapEdit MapEditOf(PidMap map) {
  switch (map) {
    case kProportionalMap:
      return {IDS_PROPORTIONAL_MAP_TITLE, kNoPosition, PidConfigTable::InputWord(kProportional), kSetpoint};
    case kDifferentialMap:
      return {IDS_DIFFERENTIAL_MAP_TITLE, kNoPosition, PidConfigTable::InputWord(kDifferential), kDeviation};
    case kIncrementMap:
      return {IDS_INCREMENT_MAP_TITLE, kNoPosition, PidConfigTable::InputWord(kIntegralIncrement),
              kDeviation};
    default:
      return {IDS_RESET_MAP_TITLE, PidConfigTable::InputWord(kResetVertical),
              PidConfigTable::InputWord(kResetHorizontal)};
  }
}

// The configuration tables first, then the target maps, then each kind of map in turn.
std::optional<Object> FindObject(const std::vector<Pid>& pids, const std::string& name) {
  for (std::size_t i = 0; i < pids.size(); ++i) {
    if (pids[i].config.name == name) return Object{i, std::nullopt, name};
  }
  for (std::size_t i = 0; i < pids.size(); ++i) {
    if (pids[i].targetMap.name == name) return Object{i, TargetMapEdit(), name};
  }
  for (std::size_t map = 0; map < kPidMapCount; ++map) {
    for (std::size_t i = 0; i < pids.size(); ++i) {
      if (pids[i].maps[map] == name) return Object{i, MapEditOf(static_cast<PidMap>(map)), name};
    }
  }
  return std::nullopt;
}

}  // namespace

void PidMachine::BeginEdit(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  const auto object = FindObject(pids_, action->ObjectInTag());
  if (!object) return action->End();
  Pid& pid = pids_[object->pid];
  action->Edit(pid.config);
  // The words and their state as the action found them, before any host call: under a title's request the
  // host may bring a copy of another length, whose check waits for the reset.
  const EcuTable words = pid.config.words;
  const CheckState state = pid.config.state;
  // A map's caption is asked for before its PID's configuration may refuse the edit.
  const auto mapTitle =
      object->map ? std::optional(CaptionTitle(host_, object->name, object->map->title)) : std::nullopt;
  if (!action->Admit(state, PidConfigTable::From(words).has_value(), pid.config.name)) return;
  if (object->map) return EditMap(*action, pid, words, *object->map, *mapTitle);
  EditConfiguration(*action, pid, words);
}

void PidMachine::EditConfiguration(EditAction& action, Pid& pid, const EcuTable& words) {
  const Text title = CaptionTitle(host_, pid.config.name, IDS_PID_TITLE, L" - ");
  CVekCalPidDialog dialog(host_, title, access_.Filter(kListSel),
                          IdPair::At(words, PidConfigTable::kTargetWord).raw());
  if (!action.Run(dialog)) return;
  EcuTable edited = PidConfigTable::WithDirectory(words);
  IdPair::Of(dialog.target()).WriteTo(edited, PidConfigTable::kTargetWord);
  action.Commit(pid.config, edited);
}

void PidMachine::EditMap(EditAction& action, Pid& pid, const EcuTable& words, const MapEdit& map,
                         const Text& title) {
  const bool fixed = map.vertical == kNoPosition;
  const ScaleInputs inputs{fixed ? IdPair{} : IdPair::At(words, map.vertical),
                           IdPair::At(words, map.horizontal)};
  CVekCalMapDialog dialog(host_, kScaleDialog, title, access_.Filter(kMapInputLists), inputs,
                          fixed ? Axes::HorizontalOnly : Axes::Both);
  if (fixed) dialog.ShowFixedVertical(pid.results[map.fixedVertical]);
  if (!action.Run(dialog)) return;
  EcuTable edited = PidConfigTable::WithDirectory(words);
  if (!fixed) dialog.inputs().vertical.WriteTo(edited, map.vertical);
  dialog.inputs().horizontal.WriteTo(edited, map.horizontal);
  action.Commit(pid.config, edited);
}

void PidMachine::OnTransmissionError(const std::string& name) {
  EditAction* action = edit_.action();
  const bool isConfig = std::ranges::any_of(pids_, [&](const Pid& pid) { return pid.config.name == name; });
  if (action && isConfig) action->ReportTransmissionError(name);
}

}  // namespace orv::pid
