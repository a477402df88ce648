#include "CalibrationMachine.h"

#include <algorithm>

#include "PotentiometerTable.h"
#include "plugin/Rules.h"
#include "resource.h"

namespace orv::cal {
namespace {

// The elements of the descriptor. Each potentiometer has two: its table, then its input.
enum { kRulesText = 1, kSensorTable, kCommandTable, kFirstPotentiometer };

constexpr ReportLayout kReport{IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE, ReportForm::Blocks};
// Only the tick-over settings transmit through their action, and an offline document is asked for its link
// too. A potentiometer stays under edit from its first admission to RST, however often it is restarted.
// CLS closes a calibration's dialog and ends its action: the close empties the potentiometer tables and the
// sensor and command copies that the dialog's OK compares against and writes from, so an OK left open
// after it would write a calibration judged on nothing.
constexpr EditRules kCalibration{.whenBusy = Busy::TakeOverUnlessOpen,
                                 .captionInRefusal = true,
                                 .linkStateBeforeSlot = true,
                                 .editSurvivesRestart = true};
// The tick-over settings are plain variables, which need no configuration: CLS leaves their dialog to the
// user, whose OK still writes.
constexpr EditRules kTickOver{.whenBusy = Busy::TakeOverUnlessOpen,
                              .captionInRefusal = true,
                              .linkStateBeforeSlot = true,
                              .atClose = AtClose::KeepUntilRun};

}  // namespace

CalibrationMachine::CalibrationMachine(Host& host)
    : ControlledMachine(host, kReport, IDS_CALIBRATION_MAJOR_ERROR) {
  for (std::size_t i = 0; i < kItemCount; ++i) {
    const bool isTickOver = TraitsOf(static_cast<Item>(i)).mechanism == Mechanism::TickOver;
    calibrations_.emplace_back(*this, isTickOver ? kTickOver : kCalibration);
  }
}

bool CalibrationMachine::Load(const std::string& descriptor) {
  const DescriptorTable ids = host_.ReadHostIntTable(descriptor).value_or(DescriptorTable{});
  if (ids.size() <= kFirstPotentiometer || ids.size() % 2 != 0) return false;
  if (!sensorTable_.Load(host_, ids[kSensorTable]) || !commandTable_.Load(host_, ids[kCommandTable]))
    return false;

  auto rules = LoadRules(host_, ids[kRulesText], kRulesSyntax);
  if (!rules) return false;
  rules_ = std::move(*rules);

  for (std::size_t i = kFirstPotentiometer; i < ids.size(); i += 2) {
    if (!LoadPotentiometer(ids[i], ids[i + 1])) return false;
  }
  return true;
}

bool CalibrationMachine::LoadPotentiometer(VariableId table, VariableId input) {
  Potentiometer& potentiometer = potentiometers_.emplace_back(Potentiometer{.input = input});
  return potentiometer.table.Load(host_, table) && host_.GetVariableName(input);
}

void CalibrationMachine::OpenReports() {
  Names tables;
  for (const Potentiometer& potentiometer : potentiometers_) tables.push_back(potentiometer.table.name);
  report_.Open();
  report_.AddLinesFor(tables);
}

void CalibrationMachine::Start() {
  ProcessSensorTable();
  ProcessCommandTable();
  CheckPotentiometerTables();
}

bool CalibrationMachine::IsConfigurationUsable() const {
  return std::ranges::all_of(potentiometers_,
                             [](const Potentiometer& each) { return IsUsable(each.table.state); });
}

CalibrationMachine::Potentiometer* CalibrationMachine::FindPotentiometerTable(const std::string& name) {
  const auto found = std::ranges::find_if(potentiometers_,
                                          [&](const Potentiometer& each) { return each.table.name == name; });
  return found == potentiometers_.end() ? nullptr : &*found;
}

void CalibrationMachine::OnPotentiometerTableChanged(const std::string& name) {
  Potentiometer* potentiometer = FindPotentiometerTable(name);
  if (!potentiometer || !Reload(name, potentiometer->table)) return;

  // One control covers every table, so it waits whichever of them is being calibrated.
  const auto editing =
      std::ranges::find_if(calibrations_, [](const EditFamily& each) { return each.IsEditing(); });
  if (editing == calibrations_.end()) return CheckPotentiometerTables();
  editing->Defer({}, [this] { CheckPotentiometerTables(); });
}

void CalibrationMachine::OnSensorTableChanged(const std::string& name) {
  if (Reload(name, sensorTable_)) ProcessSensorTable();
}

void CalibrationMachine::OnCommandTableChanged(const std::string& name) {
  if (Reload(name, commandTable_)) ProcessCommandTable();
}

// An unusable table leaves the links and the host's items as the last good one set them.
void CalibrationMachine::ProcessSensorTable() {
  const auto scanned = ScanSensorTable(host_, sensorTable_);
  sensors_ = scanned.value_or(SensorTable{});
  if (!scanned) return;
  for (const SensorRecord& record : scanned->records) FollowLink(record);
  ApplyRuleRecords();
}

void CalibrationMachine::FollowLink(const SensorRecord& record) {
  const auto potentiometer = std::ranges::find(potentiometers_, record.input, &Potentiometer::input);
  if (potentiometer == potentiometers_.end()) return;
  potentiometer->linkedVariable.reset();
  if (record.typeClass() & kLinkedInputClass) {
    potentiometer->linkedVariable = host_.GetVariableName(record.linkedVariable.raw()).value_or("");
  }
}

void CalibrationMachine::ProcessCommandTable() {
  const auto scanned = ScanCommandTable(host_, commandTable_);
  commands_ = scanned.value_or(CommandTable{});
  if (scanned) ApplyRuleRecords();
}

void CalibrationMachine::ApplyRuleRecords() {
  for (const RuleRecord& rule : rules_) {
    if (IsLoaded()) ApplyRuleRecord(host_, rule, RuleHolds(rule, commands_, sensors_));
  }
}

void CalibrationMachine::CheckPotentiometerTables() {
  for (std::size_t line = 0; line < potentiometers_.size() && IsLoaded(); ++line) {
    report_.SetLine(line, potentiometers_[line].table.Control(host_, CheckPotentiometerTable));
  }
}

}  // namespace orv::cal
