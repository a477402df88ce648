#include <algorithm>

#include "CVekCalAffDialog.h"
#include "CVekCalIniDialog.h"
#include "PilotMachine.h"
#include "dialogs/CVekCalMapDialog.h"
#include "ecu/EcuMap.h"
#include "resource.h"

namespace orv::pil {
namespace {

constexpr ScaleDialogLayout kScaleDialog{IDD_SCALE_INPUTS, IDC_VERTICAL, IDC_HORIZONTAL, IDS_NO_DATA};
constexpr UserLists kScaleCandidates = kListSel | kListRme | kListRxc | kListRyc;

// Brings each value of a module's map within what the ECU allows for its type. True when one changed.
bool Normalise(std::vector<Word>& cells, const ModuleType& type, const Limits& limits) {
  bool changed = false;
  for (Word& cell : cells) {
    Word normal = cell;
    if (type.kind == TypeKind::Temporal) {
      // A counter that has left its OFF state counts from 0x8000 up.
      if (cell >= 1 && cell < 0x8000) normal = 0x8000;
    } else if (type.hasMapLimits) {
      if (cell > limits.largest(type))
        normal = limits.largest(type);
      else if (cell < limits.smallest(type))
        normal = limits.smallest(type);
    }
    changed |= normal != cell;
    cell = normal;
  }
  return changed;
}

}  // namespace

// The actions of this family follow every module's table: the host may report on any of them.
EditAction* PilotMachine::BeginInFamily(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return nullptr;
  for (const PilotModule& each : modules_) action->Follow(each.record.name);
  return action;
}

// Begins an action on the module whose `object` the host names. An object of no module ends the action, with
// the message `notFound` if there is one.
EditAction* PilotMachine::BeginOnModule(const std::string& tag, std::string PilotModule::*object,
                                        std::size_t& module, TextId notFound) {
  EditAction* action = BeginInFamily(tag);
  if (!action) return nullptr;
  const auto name = host_.ReadActionObjectName(tag);
  const auto found = name ? IndexOf(object, *name) : std::nullopt;
  if (!found) {
    if (name && notFound) {
      action->Refuse(notFound);
    } else {
      action->End();
    }
    return nullptr;
  }
  module = *found;
  action->Edit(modules_[module].record);
  return action;
}

std::optional<ModuleRecord> PilotMachine::AdmitModule(EditAction& action, std::size_t module) {
  const ControlledTable& record = modules_[module].record;
  return action.Admit(record.state, ModuleRecord::From(record.words), record.name);
}

Text PilotMachine::ModuleTitle(std::size_t module, TextId fallback) {
  return CaptionTitle(host_, modules_[module].record.name, fallback);
}

// A module's map opens the scale dialog, its text variable the configuration dialog.
void PilotMachine::BeginModuleEdit(const std::string& tag) {
  EditAction* action = BeginInFamily(tag);
  if (!action) return;
  const auto object = host_.ReadActionObjectName(tag);
  if (!object) return action->End();
  if (const auto map = IndexOf(&PilotModule::map, *object)) {
    action->Edit(modules_[*map].record);
    return RunScaleDialog(*action, *map);
  }
  if (const auto text = IndexOf(&PilotModule::textVariable, *object)) {
    action->Edit(modules_[*text].record);
    return RunConfigurationDialog(*action, *text);
  }
  action->End();
}

void PilotMachine::RunConfigurationDialog(EditAction& action, std::size_t module) {
  const auto record = AdmitModule(action, module);
  if (!record) return;
  CVekCalAffDialog dialog(*this, module, *record, ModuleTitle(module, IDS_PILOT_MODULES));
  action.RunAndCommit(dialog, modules_[module].record, [&] { return dialog.record().ToTable(); });
}

void PilotMachine::RunScaleDialog(EditAction& action, std::size_t module) {
  auto admitted = AdmitModule(action, module);
  if (!admitted) return;
  ModuleRecord& record = *admitted;
  CVekCalMapDialog dialog(host_, kScaleDialog, ModuleTitle(module, IDS_PILOT_MODULES),
                          access_.Filter(kScaleCandidates), record.inputs);
  if (!action.Run(dialog)) return;
  record.RepairDirectory();
  record.inputs = dialog.inputs();
  action.Commit(modules_[module].record, record.ToTable());
}

void PilotMachine::BeginReinitialisation(const std::string& tag) {
  std::size_t module = 0;
  EditAction* action = BeginOnModule(tag, &PilotModule::textVariable, module);
  if (!action) return;
  if (StateOf(module) == CheckState::NotChecked) return action->Refuse(IDS_REINIT_NOT_RECEIVED);
  for (std::size_t i = 0; i < modules_.size(); ++i) {
    if (StateOf(i) != CheckState::Consistent) return action->Refuse(IDS_REINIT_ERRONEOUS);
  }

  // Every record as admitted, before the title asks the host anything; what is left as it was then is not
  // written, whatever the host's copy has become since.
  std::vector<std::optional<ModuleRecord>> records;
  std::vector<EcuTable> admitted;
  for (std::size_t i = 0; i < modules_.size(); ++i) {
    records.push_back(RecordOf(i));
    admitted.push_back(modules_[i].record.words);
  }
  CVekCalIniDialog dialog(*this, MachineTitle(host_, LoadTextW(IDS_REINIT_TITLE)), module, records);
  // Written from OK, so that a refusal is shown over the dialog. After a failed write only what was written
  // goes to the machine.
  Names written;
  const auto write = [&] {
    if (!action->IsCurrent()) return;
    for (const CVekCalIniDialog::Listed& listed : dialog.listed()) {
      const ControlledTable& kept = modules_.at(listed.module).record;
      const EcuTable edited = listed.record.ToTable();
      if (edited == admitted.at(listed.module)) continue;
      if (!action->Write(kept.name, edited)) return;
      written.push_back(kept.name);
    }
    action->FinishEditing();
  };
  if (action->Run(dialog, write)) action->Transmit(written);
}

void PilotMachine::NormaliseModuleMap(const std::string& tag) {
  std::size_t module = 0;
  EditAction* action = BeginOnModule(tag, &PilotModule::map, module);
  if (!action) return;
  const CheckState state = StateOf(module);
  if (state != CheckState::Consistent) {
    return action->Refuse(state == CheckState::NotChecked ? IDS_NOT_RECEIVED : IDS_UNKNOWN_FORMAT,
                          modules_[module].record.name);
  }
  const ModuleType* type = RecordOf(module)->type();
  const std::string& map = modules_[module].map;
  // A map whose header does not match its values is left alone.
  const auto table = host_.ClassifyHostVariable(map, Strictness::Strict) == Availability::InError
                         ? std::nullopt
                         : host_.ReadHostShortTable(map);
  auto values = table ? EcuMap::From(*table) : std::nullopt;
  if (type && values && Normalise(values->cells, *type, limits_) && IsLoaded() &&
      host_.WriteHostShortTable(map, values->ToTable())) {
    host_.SendHostCommand(map);
  }
  action->End();
}

}  // namespace orv::pil
