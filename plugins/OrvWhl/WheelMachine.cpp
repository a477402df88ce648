#include "WheelMachine.h"

#include "CVekCalWhlDialog.h"
#include "plugin/ConnectionRequests.h"
#include "resource.h"

namespace orv::whl {
namespace {

// The elements of the descriptor.
enum : std::size_t {
  kModeVariable = 1,
  kInputTable,
  kConfigVariable,
  kDrivingVariables,
  kNonDrivingVariables = 6,
  kGearMap = 8,
  kCalculatedMap,
  kDescriptorSize
};

constexpr const char* kMeasureNames[] = {"ROUE_RPMMES_AVG", "ROUE_RPMMES_AVD",  "ROUE_RPMMES_ARG",
                                         "ROUE_RPMMES_ARD", "VEHICLE_VITMES_0", "GEAR_POS_0",
                                         "PSH_SWITCH_0"};
constexpr char kPage[] = "RPAG_VITROUACT";

constexpr ReportLayout kReport{IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE};
constexpr EditRules kEdit{.notReceived = IDS_NOT_RECEIVED,
                          .captionInTransmissionError = ErrorCaption::BeforeErrorText};

}  // namespace

WheelMachine::WheelMachine(Host& host) : ControlledMachine(host, kReport), edit_(*this, kEdit) {}

bool WheelMachine::Load(const std::string& descriptor) {
  return ParseDescriptor(descriptor) && LoadMeasureIds() && host_.QueryHostPage(kPage);
}

bool WheelMachine::ParseDescriptor(const std::string& name) {
  const auto descriptor = host_.ReadHostIntTable(name);
  if (!descriptor || descriptor->size() != kDescriptorSize) return false;
  const DescriptorTable& ids = *descriptor;
  return LoadName(host_, ids[kModeVariable], modeVariable_) && inputTable_.Load(host_, ids[kInputTable]) &&
         configWord_.Load(host_, ids[kConfigVariable]) &&
         LoadName(host_, ids[kDrivingVariables], drivingVariables_[0]) &&
         LoadName(host_, ids[kDrivingVariables + 1], drivingVariables_[1]) &&
         LoadName(host_, ids[kNonDrivingVariables], nonDrivingVariables_[0]) &&
         LoadName(host_, ids[kNonDrivingVariables + 1], nonDrivingVariables_[1]) &&
         LoadName(host_, ids[kGearMap], gearMap_) && LoadName(host_, ids[kCalculatedMap], calculatedMap_);
}

bool WheelMachine::LoadMeasureIds() {
  for (std::size_t measure = 0; measure < kMeasures; ++measure) {
    if (!LoadId(host_, kMeasureNames[measure], measureIds_[measure])) return false;
  }
  return true;
}

void WheelMachine::Start() {
  ScanInputs();
  Check();
}

void WheelMachine::OnConfigurationChanged(const std::string& name) {
  if (Reload(name, configWord_)) CheckUnlessEditing();
}

void WheelMachine::OnSensorTableChanged(const std::string& name) {
  if (!Reload(name, inputTable_)) return;
  ScanInputs();
  CheckUnlessEditing();
}

void WheelMachine::OnConnected(const std::string&) {
  if (IsLoaded()) RequestOnConnection();
}

// A check that waited for the dialog runs once it is over, for a new input table as for a new word: one
// skipped for good would leave the report and the host's functions judged on inputs that are gone.
void WheelMachine::CheckUnlessEditing() {
  edit_.CheckOrDefer(configWord_.name, [this] { Check(); });
}

void WheelMachine::ScanInputs() {
  const auto sensors = ScanSensorTable(host_, inputTable_);
  const auto isMeasured = [&](Measure measure) {
    return sensors && sensors->IsMeasured(measureIds_[measure]);
  };
  inputsScanned_ = sensors.has_value();
  measured_ = {.front = isMeasured(kFrontLeft) || isMeasured(kFrontRight),
               .rear = isMeasured(kRearLeft) || isMeasured(kRearRight),
               .vehicleSpeed = isMeasured(kVehicleSpeed)};
  gearMeasured_ = isMeasured(kGear) && isMeasured(kGearSwitch);
}

// Without an input table or a received word the check keeps its state, and the outputs follow that.
void WheelMachine::Check() {
  Findings findings;
  const bool checked = inputsScanned_ && host_.IsReceived(configWord_.name);
  if (checked) {
    findings = CheckConfiguration(configWord_.value, measured_);
    state_ = findings.state();
  }
  if (checked || !IsUsable(state_)) MarkCheckState(host_, configWord_.name, state_);
  if (checked && state_ == CheckState::Consistent) outputsActive_ = (configWord_.value & kAllSources) != 0;
  if (!IsUsable(state_)) outputsActive_ = false;
  report_.SetText(findings);
  SwitchOutputs();
  host_.WriteHostInt(modeVariable_, ModeWord(outputsActive_, configWord_.value));
  RequestOnConnection();
}

void WheelMachine::SwitchOutputs() {
  const VariableId gear = gearMeasured_ ? measureIds_[kGear] : kNoVariable;
  host_.WriteHostHorizontalScaleInput(gearMap_, gear);
  host_.WriteHostHorizontalScaleInput(calculatedMap_, gear);

  const auto activeWith = [this](int sources) {
    return outputsActive_ && (configWord_.value & sources) != 0;
  };
  for (const std::string& variable : drivingVariables_)
    host_.WriteHostActiveState(variable, activeWith(kDrivingSources));
  for (const std::string& variable : nonDrivingVariables_)
    host_.WriteHostActiveState(variable, activeWith(kNonDrivingSources));
  host_.WriteHostActiveState(calculatedMap_, activeWith(kNonDrivingCalculated));
  host_.WriteHostActiveState(gearMap_, activeWith(kDrivingEngineSpeedAndGear));
  host_.EnableHostPage(kPage, outputsActive_);
}

void WheelMachine::RequestOnConnection() {
  if (!host_.IsLive() || !outputsActive_) return;
  if (configWord_.value & kDrivingSources) {
    for (const std::string& variable : drivingVariables_) RequestTransferOnConnection(host_, variable);
  }
  if (configWord_.value & kNonDrivingSources) {
    for (const std::string& variable : nonDrivingVariables_) RequestTransferOnConnection(host_, variable);
  }
}

void WheelMachine::BeginEdit(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  action->Edit(configWord_.name);
  if (!action->Admit(state_, true, configWord_.name)) return;

  // An erroneous word would let the user keep what cannot work: the dialog starts from none. What is left
  // as it was admitted is not written, whatever the host's copy has become since.
  const int admitted = configWord_.value;
  const int word = state_ == CheckState::Consistent ? admitted : 0;
  CVekCalWhlDialog dialog(MachineTitle(host_, LoadTextW(IDS_DIALOG_TITLE), L" - "), word, measured_);
  if (action->Run(dialog)) action->Commit(configWord_.name, admitted, dialog.word());
}

}  // namespace orv::whl
