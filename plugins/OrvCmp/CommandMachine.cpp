#include "CommandMachine.h"

#include <algorithm>

#include "dialogs/CVekCalMapDialog.h"
#include "plugin/ActionObject.h"
#include "resource.h"

namespace orv::cmp {
namespace {

// The descriptor: the knock detection activation, then a command table and a map for each command.
constexpr std::size_t kActivation = 1;
constexpr std::size_t kFirstCommand = 2;

constexpr char kKnockTable[] = "TAB_CNFCKNK_0";
constexpr char kKnockVariable[] = "VARCMP_CKNK_0";
constexpr char kKnockPage[] = "RPAG_CNFCKNK_0";
constexpr char kStatePrefix[] = "ETAT_";
constexpr int kKnockDetectionBit = 0x1;

constexpr ReportLayout kReport{IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE, ReportForm::Blocks};
constexpr ScaleDialogLayout kScaleDialog{
    IDD_SCALE_INPUTS, IDC_VERTICAL, IDC_HORIZONTAL, IDS_NO_DATA, {.looksUpNoData = false}};
constexpr EditRules kEdit{.notReceived = IDS_NOT_RECEIVED, .captionInRefusal = true};
constexpr UserLists kRestrictedLists = kListSxc | kListSyc | kListPil | kListPid;

}  // namespace

CommandMachine::CommandMachine(Host& host) : ControlledMachine(host, kReport), edit_(*this, kEdit) {}

bool CommandMachine::Load(const std::string& descriptor) {
  if (!access_.Read(host_, kBasicLists)) return false;
  const auto ids = host_.ReadHostIntTable(descriptor);
  if (!ids || ids->size() <= kFirstCommand || ids->size() % 2 != 0) return false;
  if (!activation_.Load(host_, (*ids)[kActivation])) return false;
  for (std::size_t element = kFirstCommand; element < ids->size(); element += 2) {
    if (!LoadCommand((*ids)[element], (*ids)[element + 1])) return false;
  }
  return true;
}

bool CommandMachine::LoadCommand(VariableId table, VariableId map) {
  Command& command = commands_.emplace_back();
  if (!LoadName(host_, table, command.table.name)) return false;
  if (command.table.name == kKnockTable) {
    knockCommand_ = commands_.size() - 1;
    // Only a user who may edit it needs the knock command's variable.
    if (access_.hasFullRights() && !host_.HostVariableExists(kKnockVariable)) return false;
  }
  command.stateVariable = kStatePrefix + command.table.name;
  return command.table.Read(host_) && host_.HostVariableExists(command.stateVariable) &&
         LoadName(host_, map, command.map);
}

bool CommandMachine::IsConfigurationUsable() const {
  return std::ranges::all_of(commands_, [](const Command& command) { return IsUsable(command.table.state); });
}

void CommandMachine::OpenReports() {
  ControlledMachine::OpenReports();
  Names tables;
  for (const Command& command : commands_) tables.push_back(command.table.name);
  report_.AddLinesFor(tables);
}

void CommandMachine::OnCommandTableChanged(const std::string& name) {
  const auto command =
      std::ranges::find(commands_, name, [](const Command& c) -> const std::string& { return c.table.name; });
  if (command == commands_.end() || !Reload(name, command->table)) return;
  CheckOrDefer(name, static_cast<std::size_t>(command - commands_.begin()));
}

void CommandMachine::OnKnockActivationChanged(const std::string& name) {
  if (!Reload(name, activation_)) return;
  if (edit_.IsEditing()) return edit_.Defer({}, [this] { CheckAll(); });
  CheckAll();
}

// The edited command is checked again, with all the others, once its action is over.
void CommandMachine::CheckOrDefer(const std::string& table, std::size_t k) {
  if (edit_.IsEditing(table)) return edit_.Defer({}, [this] { CheckAll(); });
  Check(k);
}

void CommandMachine::CheckAll() {
  for (std::size_t k = 0; k < commands_.size(); ++k) Check(k);
}

void CommandMachine::Check(std::size_t k) {
  Command& command = commands_[k];
  const bool isKnock = k == knockCommand_;
  std::optional<KnockRule> knock;
  if (isKnock)
    knock = KnockRule{(activation_.value & kKnockDetectionBit) != 0,
                      [this] { return host_.QueryHostPage(kKnockPage); }};
  const Findings findings = command.table.Control(host_, [&](const EcuTable& words) {
    const CommandCheck check = CheckCommandTable(
        words, [this](IdPair input) { return IsKnownOrUnset(host_, input); }, knock);
    if (check.knockRuleViolated) knockRuleViolated_ = *check.knockRuleViolated;
    return check.findings;
  });

  if (isKnock) PushKnockObjects(command);
  // The copy may have been read again since it was checked.
  const auto table = command.table.state == CheckState::Consistent
                         ? ScaleInputTable::From(command.table.words)
                         : std::nullopt;
  if (table) host_.RefreshHostObject(command.map);
  host_.WriteHostScaleInputs(command.map, table ? table->inputs : ScaleInputs{});
  host_.WriteHostText(command.stateVariable, LoadTextA(StateTextOf(table)) + '\n');
  report_.SetLine(k, findings);
}

// A command that breaks the rule stays reachable, so that the user can take its inputs away.
void CommandMachine::PushKnockObjects(const Command& command) {
  const bool active = (activation_.value & kKnockDetectionBit) || knockRuleViolated_;
  host_.WriteHostActiveState(command.map, active);
  host_.WriteHostActiveState(kKnockVariable, active);
  if (host_.QueryHostPage(kKnockPage)) host_.EnableHostPage(kKnockPage, active);
  if (host_.QueryHostFunction(command.map)) host_.EnableHostFunction(command.map, active);
}

void CommandMachine::BeginEdit(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  // A refused object leaves the action without a command, which FEM and ERR then ignore.
  const auto k = FindCommand(tag);
  if (!k) return action->End();
  EditCommand(*action, *k);
}

// The command whose map the action works on.
std::optional<std::size_t> CommandMachine::FindCommand(const std::string& tag) {
  const auto map = FindActionVariable(host_, tag);
  if (!map) return std::nullopt;
  const auto command = std::ranges::find(commands_, *map, &Command::map);
  if (command == commands_.end()) return std::nullopt;
  return static_cast<std::size_t>(command - commands_.begin());
}

void CommandMachine::EditCommand(EditAction& action, std::size_t k) {
  const ControlledTable& table = commands_[k].table;
  action.Edit(table);
  const auto inputs = action.Admit(table, ScaleInputTable::From(table.words));
  if (!inputs) return;

  const Text title = CaptionTitle(host_, table.name, IDS_COMMAND);
  CVekCalMapDialog dialog(host_, kScaleDialog, title, access_.Filter(kListSel, kRestrictedLists),
                          inputs->inputs);
  if (action.Run(dialog)) action.Commit(table, ScaleInputTable{dialog.inputs()}.ToTable());
}

}  // namespace orv::cmp
