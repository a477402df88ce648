#include "ModificationMachine.h"

#include "CVekCalMdsDialog.h"
#include "resource.h"

namespace orv::mds {
namespace {

// The elements of the descriptor.
enum { kConfigTable = 1, kNote, kDescriptorSize };

constexpr ReportLayout kReport{.dialog = IDD_REPORT,
                               .list = IDC_REPORT_LIST,
                               .title = IDS_REPORT_TITLE,
                               .form = ReportForm::Blocks,
                               .keepsGeneralBlock = true};
constexpr EditRules kEdit{.notReceived = IDS_NOT_RECEIVED, .repairsMalformed = true};
constexpr UserLists kRestrictedLists = kListSxc | kListSyc | kListPil | kListPid;

}  // namespace

ModificationMachine::ModificationMachine(Host& host)
    : ControlledMachine(host, kReport), edit_(*this, kEdit) {}

bool ModificationMachine::Load(const std::string& descriptor) {
  if (!access_.Read(host_, kBasicLists)) return false;
  const auto ids = host_.ReadHostIntTable(descriptor);
  return ids && ids->size() == kDescriptorSize && LoadName(host_, (*ids)[kNote], note_) &&
         config_.Load(host_, (*ids)[kConfigTable]);
}

void ModificationMachine::OpenReports() {
  ControlledMachine::OpenReports();
  for (std::size_t g = 1; g <= kGroupCount; ++g) {
    report_.AddLine(Substitute(LoadTextW(IDS_GROUP_CAPTION), {std::to_wstring(g)}));
  }
}

void ModificationMachine::OnConfigTableChanged(const std::string& name) {
  if (Reload(name, config_)) edit_.CheckOrDefer(name, [this] { Check(); });
}

void ModificationMachine::OnTitleChanged(const std::string& name) {
  if (IsLoaded() && activations_.contains(name)) host_.WriteHostText(note_, BuildNote(nullptr));
}

// The groups are judged, and their blocks replaced, only in a table of a known layout.
void ModificationMachine::Check() {
  activations_.clear();
  std::optional<ModificationCheck> check;
  config_.Control(host_, [&](const EcuTable& words) {
    check = CheckModifications(words, [this](IdPair variable) { return LookUp(variable); });
    return check->All();
  });
  report_.SetText(check ? check->table : Findings{});
  if (check && check->groups) {
    for (std::size_t g = 0; g < kGroupCount; ++g) report_.SetLine(g, (*check->groups)[g]);
  }
  host_.WriteHostText(note_, IsReadable(config_.state) ? BuildNote(&activations_) : std::string());
}

Activation ModificationMachine::LookUp(IdPair variable) {
  const auto name = host_.GetVariableName(variable.raw());
  return {name.has_value(), name ? host_.ReadHostVariableRange(*name) : std::nullopt};
}

// One line for each group, with a tab between its number and its state, and no final line break. The copy
// may be newer than the check and of any length; it then has no note.
std::string ModificationMachine::BuildNote(std::map<std::string, std::size_t>* activations) {
  const auto table = ModificationTable::From(config_.words);
  if (!table) return {};
  std::vector<Text> lines;
  for (std::size_t g = 0; g < kGroupCount; ++g) {
    const ModificationGroup& group = table->groups[g];
    Text state = LoadTextW(IDS_NOTE_NOT_ENABLED);
    if (const auto name = group.IsEnabled() ? host_.GetVariableName(group.variable.raw()) : std::nullopt) {
      if (activations) (*activations)[*name] = g;
      const Text caption = host_.ReadHostCaption(*name).value_or(Widen(*name));
      state = Substitute(LoadTextW(IDS_NOTE_ACTIVATED), {caption});
    }
    lines.push_back(Substitute(LoadTextW(IDS_NOTE_LINE), {std::to_wstring(g + 1)}) + L'\t' + state);
  }
  return Narrow(JoinLines(lines));
}

void ModificationMachine::BeginEdit(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  action->Edit(config_);
  // A table found malformed is edited from scratch; any other must still have its layout.
  const CheckState state = config_.state;
  auto table =
      action->Admit(config_, state == CheckState::Malformed ? ModificationTable::Empty()
                                                            : ModificationTable::From(config_.words));
  if (!table) return;

  // The title first: the dialog's construction is what brings the windows into their ranges.
  const Text title = MachineTitle(host_, LoadTextW(IDS_DIALOG_TITLE));
  PrepareForEdit(*table, state);
  CVekCalMdsDialog dialog(host_, title, access_.Filter(kListSel, kRestrictedLists), *table);
  action->RunAndCommit(dialog, config_, [&] { return dialog.table().ToTable(); });
}

// Variables that the ECU no longer knows are dropped, and windows brought into their variable's range.
void ModificationMachine::PrepareForEdit(ModificationTable& table, CheckState state) {
  for (ModificationGroup& group : table.groups) {
    if (state == CheckState::Errors && group.IsEnabled()) {
      const Activation activation = LookUp(group.variable);
      if (!activation.known) group.variable = {};
      if (activation.range) group.Clamp(WordRange(*activation.range));
    }
    if (!group.IsEnabled()) group.minimum = group.maximum = 0;
  }
}

}  // namespace orv::mds
