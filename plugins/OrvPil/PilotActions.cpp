#include "CVekCalAffDialog.h"
#include "PilotMachine.h"
#include "dialogs/CVekCalMapDialog.h"
#include "resource.h"

namespace orv::pil {
namespace {

constexpr ScaleDialogLayout kScaleDialog{IDD_SCALE_INPUTS, IDC_VERTICAL, IDC_HORIZONTAL, IDS_NO_DATA};
constexpr UserLists kScaleCandidates = kListSel | kListRme | kListRxc | kListRyc;

}  // namespace

// The actions of this family follow every module's table: the host may report on any of them.
EditAction* PilotMachine::BeginOnModule(const std::string& tag, std::string PilotModule::*object,
                                        std::size_t& module, TextId notFound) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return nullptr;
  for (const PilotModule& each : modules_) action->Follow(each.record.name);
  const auto name = host_.ReadActionObjectName(tag);
  const auto found = name ? IndexOf(object, *name) : std::nullopt;
  if (!found) {
    if (name && notFound) return action->Refuse(notFound), nullptr;
    return action->End(), nullptr;
  }
  module = *found;
  action->Edit(modules_[module].record.name);
  return action;
}

bool PilotMachine::AdmitModule(EditAction& action, std::size_t module) {
  const ControlledTable& record = modules_[module].record;
  return action.Admit(record.state, ModuleRecord::From(record.words).has_value(), record.name);
}

Text PilotMachine::ModuleTitle(std::size_t module, TextId fallback) {
  const auto caption = host_.ReadHostCaption(modules_[module].record.name);
  return MachineTitle(host_, caption.value_or(LoadTextW(fallback)));
}

void PilotMachine::BeginModuleEdit(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  for (const PilotModule& each : modules_) action->Follow(each.record.name);
  const auto object = host_.ReadActionObjectName(tag);
  if (!object) return action->End();
  if (const auto map = IndexOf(&PilotModule::map, *object)) {
    action->Edit(modules_[*map].record.name);
    return RunScaleDialog(*action, *map);
  }
  if (const auto text = IndexOf(&PilotModule::textVariable, *object)) {
    action->Edit(modules_[*text].record.name);
    return RunConfigurationDialog(*action, *text);
  }
  action->End();
}

void PilotMachine::RunConfigurationDialog(EditAction& action, std::size_t module) {
  if (!AdmitModule(action, module)) return;
  CVekCalAffDialog dialog(*this, module, ModuleTitle(module, IDS_PILOT_MODULES));
  if (action.Run(dialog)) action.Commit(modules_[module].record, dialog.record().ToTable());
}

void PilotMachine::RunScaleDialog(EditAction& action, std::size_t module) {
  if (!AdmitModule(action, module)) return;
  ModuleRecord record = *ModuleRecord::From(modules_[module].record.words);
  CVekCalMapDialog dialog(host_, kScaleDialog, ModuleTitle(module, IDS_PILOT_MODULES),
                          access_.Filter(kScaleCandidates), record.inputs);
  if (!action.Run(dialog)) return;
  record.RepairDirectory();
  record.inputs = dialog.inputs();
  action.Commit(modules_[module].record, record.ToTable());
}

}  // namespace orv::pil
