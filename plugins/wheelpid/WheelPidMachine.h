#pragma once

#include <algorithm>
#include <array>

#include "PidMaps.h"
#include "dialogs/CVekCalMapDialog.h"
#include "dialogs/MachineMessages.h"
#include "dialogs/MapInputAccess.h"
#include "ecu/RulesText.h"
#include "ecu/WheelSpeedWord.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/EditFamily.h"

namespace orv::wheelpid {

// The ids by which a module's own resources serve the shared protocol.
struct WheelPidResources {
  ReportLayout report;
  ScaleDialogLayout scaleDialog;
  TextId notReceived;
  TextId dialogTitle;
};

// A PID control that works from the wheel speeds. Its descriptor names the rules text, the input table, the
// wheel speed variable and the configuration table, then the module's own names, then its maps from
// `targetMapElement` on: the target map, the RCO map, three names whose meaning is not known but which must
// still name variables, and the reset map.
//
// How a module checks its table, when it checks it again and what it publishes stays with the module.
class WheelPidMachine : public ControlledMachine {
 public:
  WheelPidMachine(Host& host, const WheelPidResources& resources, std::size_t targetMapElement);

  void OnConnected(const std::string&);
  EditFamily& edit() { return edit_; }

 protected:
  // The names of the elements between the configuration table and the maps.
  virtual bool LoadModuleNames(const DescriptorTable&) { return true; }
  // The inputs whose names are fixed, read after the maps.
  virtual bool LoadInputIds() = 0;
  // True while the ECU can run the control: the items of the rules exist only then.
  virtual bool IsControlling() const = 0;

  bool IsConfigurationUsable() const override { return IsUsable(config_.state); }
  WheelSpeedWord wheels() const { return WheelSpeedWord::From(wheelVariable_.value); }

  // Switches every item of every rule on or off, whatever its condition.
  void SwitchRules();
  // Asks a live machine for the rules' variables, while the control runs.
  void RequestRuleVariables();

  // Each map's inputs, or none for every map without a table.
  template <class Table>
  void PublishMapInputs(const std::optional<Table>& table) {
    for (std::size_t map = 0; map < kMapCount; ++map)
      host_.WriteHostScaleInputs(maps_[map], table ? table->maps[map] : ScaleInputs{});
  }

  // The edited table, once the action may go on.
  template <class Table>
  std::optional<Table> Admit(EditAction& action) {
    action.Edit(config_);
    auto table = Table::From(config_.words);
    if (!action.Admit(config_, table.has_value())) return std::nullopt;
    return table;
  }

  // The inputs of the map that the action's tag names.
  template <class Table>
  void EditMapInputs(const std::string& tag) {
    EditAction* action = edit_.Begin(tag);
    if (!action) return;
    // The table's FEM and ERR reach the action from its begin, when its tag names no map too.
    action->Follow(config_.name);
    const auto found = std::ranges::find(maps_, action->ObjectInTag());
    if (found == maps_.end()) return action->End();
    const auto map = static_cast<std::size_t>(found - maps_.begin());
    auto table = Admit<Table>(*action);
    if (!table) return;

    CVekCalMapDialog dialog(host_, resources_.scaleDialog, DialogTitle(), access_.Filter(), table->maps[map]);
    if (!action->Run(dialog)) return;
    table->maps[map] = dialog.inputs();
    action->Commit(config_, table->ToTable());
  }

  Text DialogTitle() const { return MachineTitle(host_, LoadTextW(resources_.dialogTitle)); }

  MapInputAccess access_;
  ControlledTable config_;
  HostTable inputTable_;
  HostValue wheelVariable_;
  std::array<std::string, kMapCount> maps_;
  RuleRecords rules_;
  EditFamily edit_;

 private:
  bool Load(const std::string& descriptor) final;
  bool ParseDescriptor(const std::string& name);

  WheelPidResources resources_;
  std::size_t targetMapElement_;
};

}  // namespace orv::wheelpid
