#include "RevAveragingMachine.h"

#include "RevAveragingTable.h"
#include "dialogs/CVekCalMapDialog.h"
#include "resource.h"

namespace orv::mrg {
namespace {

// The elements of the descriptor.
enum { kConfigTable = 1, kOutputMap, kDescriptorSize };

constexpr ReportLayout kReport{IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE};
constexpr ScaleDialogLayout kScaleDialog{IDD_SCALE_INPUTS,
                                         IDC_VERTICAL,
                                         IDC_HORIZONTAL,
                                         IDS_NO_DATA,
                                         {.looksUpNoData = true, .locksOnRightsFirst = true}};
// Its write-back clears the action-started mark whatever the write gives.
constexpr EditRules kEdit{
    .notReceived = IDS_NOT_RECEIVED, .captionInRefusal = true, .refusedWriteEndsEditing = true};
constexpr UserLists kRestrictedLists = kListSxc | kListSyc | kListPil | kListPid;

}  // namespace

RevAveragingMachine::RevAveragingMachine(Host& host)
    : ControlledMachine(host, kReport), edit_(*this, kEdit) {}

bool RevAveragingMachine::Load(const std::string& descriptor) {
  if (!access_.Read(host_, kBasicLists)) return false;
  const auto ids = host_.ReadHostIntTable(descriptor);
  return ids && ids->size() == kDescriptorSize && LoadConfigTable((*ids)[kConfigTable]) &&
         LoadName(host_, (*ids)[kOutputMap], outputMap_);
}

bool RevAveragingMachine::LoadConfigTable(VariableId id) {
  if (!LoadName(host_, id, config_.name)) return false;
  if (host_.ReadHostVariableFlag12(config_.name)) return config_.Read(host_);
  config_.name.clear();
  return true;
}

void RevAveragingMachine::OnConfigTableChanged(const std::string& name) {
  if (Reload(name, config_)) edit_.CheckOrDefer(name, [this] { Check(); });
}

void RevAveragingMachine::Check() {
  if (config_.name.empty()) return;
  const Findings findings = config_.Control(host_, [this](const EcuTable& words) {
    return CheckConfiguration(words, [this](IdPair input) { return IsKnownOrUnset(host_, input); });
  });
  PublishScaleInput();
  report_.SetText(findings);
}

// An input that the ECU does not know is still published as configured.
void RevAveragingMachine::PublishScaleInput() {
  const auto table = IsReadable(config_.state) ? RevAveragingTable::From(config_.words) : std::nullopt;
  if (table) host_.RefreshHostObject(outputMap_);
  host_.WriteHostVerticalScaleInput(outputMap_, table ? table->input.id() : kNoVariable);
}

void RevAveragingMachine::BeginEdit(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  action->Edit(config_);
  const auto table = action->Admit(config_, RevAveragingTable::From(config_.words));
  if (!table) return;

  CVekCalMapDialog dialog(host_, kScaleDialog, CaptionTitle(host_, outputMap_),
                          access_.Filter(kListSel, kRestrictedLists), {.vertical = table->input},
                          Axes::VerticalOnly);
  if (action->Run(dialog)) action->Commit(config_, RevAveragingTable{dialog.inputs().vertical}.ToTable());
}

}  // namespace orv::mrg
