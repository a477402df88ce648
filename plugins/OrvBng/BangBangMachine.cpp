#include "BangBangMachine.h"

#include "dialogs/CVekCalMapDialog.h"
#include "ecu/ScaleInputTable.h"
#include "resource.h"

namespace orv::bng {
namespace {

// The elements of the descriptor.
enum { kConfigTable = 1, kSensorTable, kCommandTable, kStateMap, kActivation, kDescriptorSize };

constexpr const char* kThrottlePositions[] = {"POS_THROTTLE_0", "PAP_BANK_0", "PAP_BANK_1"};

constexpr ReportLayout kReport{IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE};
constexpr ScaleDialogLayout kScaleDialog{IDD_SCALE_INPUTS, IDC_VERTICAL, IDC_HORIZONTAL, IDS_NO_DATA};
constexpr EditRules kEdit{.notReceived = IDS_NOT_RECEIVED, .captionInRefusal = true};
constexpr UserLists kRestrictedLists = kListSxc | kListPil | kListPid;

}  // namespace

BangBangMachine::BangBangMachine(Host& host) : ControlledMachine(host, kReport), edit_(*this, kEdit) {}

// Whatever the user lists and the throttle positions give, the descriptor and the tables are read too.
bool BangBangMachine::Load(const std::string& descriptor) {
  const bool listed = access_.Read(host_, kBasicLists);
  const bool located = LoadThrottlePositions();
  return ParseDescriptor(descriptor) && listed && located;
}

// Each of them is asked for, even after one that could not be read.
bool BangBangMachine::LoadThrottlePositions() {
  bool located = true;
  for (const char* name : kThrottlePositions) {
    const auto id = host_.LookUpVariableId(name);
    if (!id) located = false;
    if (id && *id != kNoVariable) engine_.throttlePositions.push_back(*id);
  }
  return located;
}

bool BangBangMachine::ParseDescriptor(const std::string& name) {
  const auto descriptor = host_.ReadHostIntTable(name);
  if (!descriptor || descriptor->size() != kDescriptorSize) return false;
  const DescriptorTable& ids = *descriptor;
  return config_.Load(host_, ids[kConfigTable]) && LoadName(host_, ids[kStateMap], stateMap_) &&
         LoadName(host_, ids[kActivation], activationVariable_) && LoadActivation() &&
         sensorTable_.Load(host_, ids[kSensorTable]) && commandTable_.Load(host_, ids[kCommandTable]);
}

bool BangBangMachine::LoadActivation() {
  const auto activation = host_.ReadHostInt(activationVariable_);
  if (!activation) return false;
  engine_.bangBangActivated = host_.IsReceived(activationVariable_) && *activation > 0;
  return true;
}

void BangBangMachine::Start() {
  ScanSensors();
  ScanCommands();
  CheckAndPublish();
}

void BangBangMachine::ScanSensors() {
  engine_.sensors = ScanSensorTable(host_, sensorTable_).value_or(SensorTable{});
}

void BangBangMachine::ScanCommands() {
  engine_.commands = ScanCommandTable(host_, commandTable_).value_or(CommandTable{});
}

void BangBangMachine::OnConfigTableChanged(const std::string& name) {
  if (Reload(name, config_)) edit_.CheckOrDefer(name, [this] { CheckAndPublish(); });
}

void BangBangMachine::OnSensorTableChanged(const std::string& name) {
  if (!Reload(name, sensorTable_)) return;
  ScanSensors();
  CheckUnlessEditing();
}

void BangBangMachine::OnCommandTableChanged(const std::string& name) {
  if (!Reload(name, commandTable_)) return;
  ScanCommands();
  CheckUnlessEditing();
}

void BangBangMachine::OnActivationChanged(const std::string& name) {
  int activation = 0;
  if (!Reload(name, activationVariable_, activation)) return;
  engine_.bangBangActivated = activation > 0;
  CheckUnlessEditing();
}

// Only a change of the configuration table itself is made up for when the edit is over.
void BangBangMachine::CheckUnlessEditing() {
  if (!edit_.IsEditing()) CheckAndPublish();
}

void BangBangMachine::CheckAndPublish() {
  const Findings findings = config_.Control(host_, [this](const EcuTable& words) {
    return CheckConfiguration(words, engine_, [this](IdPair input) { return IsKnownOrUnset(host_, input); });
  });
  PublishScaleInputs();
  report_.SetText(findings);
}

// Inputs that break a rule are still published as configured.
void BangBangMachine::PublishScaleInputs() {
  const auto table = IsReadable(config_.state) ? ScaleInputTable::From(config_.words) : std::nullopt;
  if (table) host_.RefreshHostObject(stateMap_);
  host_.WriteHostScaleInputs(stateMap_, table ? table->inputs : ScaleInputs{});
}

void BangBangMachine::BeginEdit(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  action->Edit(config_);
  const auto table = action->Admit(config_, ScaleInputTable::From(config_.words));
  if (!table) return;

  CVekCalMapDialog dialog(host_, kScaleDialog, CaptionTitle(host_, stateMap_),
                          access_.Filter(kListSel, kRestrictedLists), table->inputs);
  if (action->Run(dialog)) action->Commit(config_, ScaleInputTable{dialog.inputs()}.ToTable());
}

}  // namespace orv::bng
