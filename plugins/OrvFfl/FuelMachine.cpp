#include "FuelMachine.h"

#include "CVekCalFflDialog.h"
#include "CVekCliFflDialog.h"
#include "dialogs/WordWindow.h"
#include "resource.h"

namespace orv::ffl {
namespace {

// The elements of the descriptor.
enum { kConfigTable = 1, kResetCommand, kDescriptorSize };

constexpr int kResetOrder = 1;  // Written into the reset command, it zeroes the consumption at once.

constexpr ReportLayout kReport{IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE};
constexpr EditRules kEdit{.notReceived = IDS_NOT_RECEIVED};

}  // namespace

FuelMachine::FuelMachine(Host& host) : ControlledMachine(host, kReport), edit_(*this, kEdit) {}

bool FuelMachine::Load(const std::string& descriptor) {
  if (!access_.Read(host_, kBasicLists, kListAan | kListArs)) return false;
  const auto ids = host_.ReadHostIntTable(descriptor);
  return ids && ids->size() == kDescriptorSize && LoadName(host_, (*ids)[kResetCommand], resetCommand_) &&
         config_.Load(host_, (*ids)[kConfigTable]);
}

void FuelMachine::OnConfigTableChanged(const std::string& name) {
  if (Reload(name, config_)) edit_.CheckOrDefer(name, [this] { Check(); });
}

void FuelMachine::Check() {
  const ResetVariableLookup lookup{
      .name = [this](VariableId id) { return host_.GetVariableName(id); },
      .range = [this](const std::string& name) { return host_.ReadHostVariableRange(name); }};
  report_.SetText(
      config_.Control(host_, [&](const EcuTable& words) { return CheckConfiguration(words, lookup); }));
}

void FuelMachine::OnResetDone(const std::string& name) {
  if (!edit_.IsRunning() || name != resetCommand_) return;
  if (auto* dialog = edit_.dialog<CVekCalFflDialog>()) dialog->OnResetDone();
  if (auto* dialog = edit_.dialog<CVekCliFflDialog>()) dialog->OnResetDone();
}

void FuelMachine::BeginEdit(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  action->Edit(config_);
  // A malformed table is not refused: the dialogs start from the default one.
  if (config_.state == CheckState::NotChecked) return action->Refuse(IDS_NOT_RECEIVED);
  // Taken before the host is asked anything, which may let a table of another length in.
  const CheckState state = config_.state;
  const auto parsed = FuelTable::From(config_.words);
  const FuelTable admitted = parsed && state != CheckState::Malformed ? *parsed : FuelTable::Default();

  const bool mayModify = host_.ReadHostActionRight(tag).value_or(0) != 0;
  const Text title = MachineTitle(host_, LoadTextW(IDS_EDIT_TITLE));
  const auto reset = [this, action] { ResetConsumptionNow(*action); };
  if (mayModify) {
    const VariableFilter filter = access_.Filter(kListSel, kListSxc | kListSyc | kListPil | kListPid);
    const std::uint32_t twoValued = access_.ClassesOf(kListAan | kListArs);
    const FuelTable table = PreparedTable(
        admitted, state, [&](const std::string& name) { return ReadResetRange(host_, name, twoValued); });
    CVekCalFflDialog dialog(host_, title, filter, twoValued, table, reset);
    action->RunAndCommit(dialog, config_, [&] { return dialog.table().ToTable(); });
  } else {
    CVekCliFflDialog dialog(
        host_, title,
        PreparedTable(admitted, state,
                      [this](const std::string& name) { return host_.ReadHostVariableRange(name); }),
        reset);
    // This user may look but not modify: nothing is written, though an earlier write is still sent.
    if (action->Run(dialog)) action->Commit(config_.name, false, config_.words);
  }
}

FuelTable FuelMachine::PreparedTable(
    FuelTable table, CheckState state,
    const std::function<std::optional<ValueRange>(const std::string&)>& rangeOf) {
  if (state == CheckState::Errors && table.HasResetVariable()) {
    const auto name = host_.GetVariableName(table.resetVariable.raw());
    const auto range = name ? rangeOf(*name) : std::nullopt;
    if (!name) table.resetVariable = {};
    if (range) FitWindow(table.resetMinimum, table.resetMaximum, *range);
  }
  if (!table.HasResetVariable()) table.resetMinimum = table.resetMaximum = 0;
  return table;
}

void FuelMachine::ResetConsumptionNow(EditAction& action) {
  if (!action.IsCurrent()) return;
  if (!host_.WriteHostInt(resetCommand_, kResetOrder)) return action.End();
  if (host_.IsLive()) host_.SendHostCommand(resetCommand_);
}

}  // namespace orv::ffl
