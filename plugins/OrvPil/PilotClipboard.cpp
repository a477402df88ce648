#include "CVekCalCosDialog.h"
#include "ModuleClipboard.h"
#include "PilotMachine.h"
#include "resource.h"

namespace orv::pil {
namespace {

// The paste needs both of the target's tables, and something to paste.
bool AdmitPaste(Host& host, EditAction& action, const PilotModule& target) {
  if (host.ClassifyHostVariable(target.record.name, Strictness::Strict) == Availability::NotReceived) {
    action.Refuse(IDS_NOT_RECEIVED);
  } else if (!SharedClipboard().filled) {
    action.Refuse(IDS_NOTHING_COPIED);
  } else if (host.ClassifyHostVariable(target.map, Strictness::Strict) == Availability::NotReceived) {
    action.Refuse(IDS_NOT_RECEIVED);
  } else {
    return true;
  }
  return false;
}

void WriteTexts(Host& host, const PilotModule& target, const ModuleClipboard& clipboard,
                const std::array<bool, CVekCalCosDialog::kTextGroups>& groups) {
  if (groups[CVekCalCosDialog::kVariableHeadings])
    host.WriteHostHeadingTexts(target.pilotVariable, clipboard.variableHeadings);
  if (groups[CVekCalCosDialog::kVariableComments])
    host.WriteHostCommentTexts(target.pilotVariable, clipboard.variableComments);
  if (groups[CVekCalCosDialog::kMapHeadings]) host.WriteHostHeadingTexts(target.map, clipboard.mapHeadings);
  if (groups[CVekCalCosDialog::kMapComments]) host.WriteHostCommentTexts(target.map, clipboard.mapComments);
}

void WriteMap(Host& host, const std::string& map, const EcuTable& copied) {
  if (host.WriteHostShortTable(map, copied)) host.SendHostCommand(map);
}

}  // namespace

void PilotMachine::CopyModule(const std::string& tag) {
  std::size_t m = 0;
  EditAction* action = BeginOnModule(tag, &PilotModule::textVariable, m, IDS_CLIPBOARD_ERROR);
  if (!action) return;
  const CheckState state = StateOf(m);
  if (state == CheckState::NotChecked) return action->Refuse(IDS_COPY_NOT_RECEIVED);
  if (state != CheckState::Consistent) return action->Refuse(IDS_COPY_FROM_ERRONEOUS);

  const PilotModule& module = modules_[m];
  constexpr int kForCopying = 1;  // The host's selector: the texts of every text set.
  ModuleClipboard copy{.filled = true};
  auto variableHeadings = host_.ReadHostHeadingTexts(module.pilotVariable, kForCopying);
  auto variableComments =
      variableHeadings ? host_.ReadHostCommentTexts(module.pilotVariable, kForCopying) : std::nullopt;
  auto mapHeadings = variableComments ? host_.ReadHostHeadingTexts(module.map, kForCopying) : std::nullopt;
  auto mapComments = mapHeadings ? host_.ReadHostCommentTexts(module.map, kForCopying) : std::nullopt;
  auto map = mapComments ? host_.ReadHostShortTable(module.map) : std::nullopt;
  const auto record = RecordOf(m);
  if (!map || !record) return action->Refuse(IDS_CLIPBOARD_ERROR);

  copy.variableHeadings = std::move(*variableHeadings);
  copy.variableComments = std::move(*variableComments);
  copy.mapHeadings = std::move(*mapHeadings);
  copy.mapComments = std::move(*mapComments);
  copy.map = std::move(*map);
  copy.record = record->ToTable();
  const auto nameOf = [this](IdPair input) {
    return input.IsSet() ? host_.GetVariableName(input.raw()).value_or("") : std::string();
  };
  copy.verticalInput = nameOf(record->inputs.vertical);
  copy.horizontalInput = nameOf(record->inputs.horizontal);
  SharedClipboard() = std::move(copy);
  action->End();
}

// The pasted module keeps the copied record's types and values and takes its inputs by name.
void PilotMachine::PasteModule(const std::string& tag) {
  std::size_t m = 0;
  EditAction* action = BeginOnModule(tag, &PilotModule::textVariable, m, IDS_CLIPBOARD_ERROR);
  if (!action || !AdmitPaste(host_, *action, modules_[m])) return;
  const PilotModule& target = modules_[m];
  const ModuleClipboard clipboard = SharedClipboard();

  WriteTexts(host_, target, clipboard, {true, true, true, true});
  const auto map = host_.ReadHostShortTable(target.map);
  if (map && *map != clipboard.map) WriteMap(host_, target.map, clipboard.map);

  const auto record = BindToMachine(host_, clipboard);
  const EcuTable pasted = record ? record->ToTable() : EcuTable{};
  if (!record || !IsLoaded() || pasted == target.record.words) return action->End();
  if (action->Write(target.record.name, pasted)) action->Transmit({target.record.name});
}

void PilotMachine::BeginSpecialPaste(const std::string& tag) {
  std::size_t m = 0;
  EditAction* action = BeginOnModule(tag, &PilotModule::textVariable, m, IDS_CLIPBOARD_ERROR);
  if (!action || !AdmitPaste(host_, *action, modules_[m])) return;
  // Both records must have the shape of a module's, or the paste would write past one of them.
  const EcuTable& copied = SharedClipboard().record;
  const auto target = ModuleRecord::FromWords(modules_[m].record.words);
  const bool copiedWellFormed = copied.size() == ModuleRecord::kWords && (copied[0] == 22 || copied[0] == 23);
  if (!copiedWellFormed || !target) return action->Refuse(IDS_UNKNOWN_FORMAT, modules_[m].record.name);
  RunSpecialPasteDialog(*action, m);
}

void PilotMachine::RunSpecialPasteDialog(EditAction& action, std::size_t m) {
  const PilotModule& target = modules_[m];
  // The record as it was admitted: asking the host for the title may let a new copy in.
  const ModuleRecord record = *ModuleRecord::FromWords(target.record.words);
  CVekCalCosDialog dialog(host_, ModuleTitle(m, IDS_SPECIAL_PASTE_TITLE), SharedClipboard(), record,
                          target.allowed);
  if (!action.Run(dialog)) return;
  WriteTexts(
      host_, target, dialog.clipboard(),
      {dialog.pastes(CVekCalCosDialog::kVariableHeadings), dialog.pastes(CVekCalCosDialog::kVariableComments),
       dialog.pastes(CVekCalCosDialog::kMapHeadings), dialog.pastes(CVekCalCosDialog::kMapComments)});
  if (dialog.pastesMap()) WriteMap(host_, target.map, dialog.clipboard().map);
  action.Commit(target.record, dialog.record().ToTable());
}

}  // namespace orv::pil
