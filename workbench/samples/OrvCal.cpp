#include <algorithm>

#include "ecu/CommandTable.h"
#include "simulator/Sample.h"
#include "simulator/SimulatedHost.h"
#include "ui/Texts.h"

namespace orv::sim {
namespace {

constexpr int kManualDialog = 1002;
constexpr int kRecordMini = 1005;
constexpr int kRecordMaxi = 1006;
constexpr int kReferenceDialog = 1005;
constexpr int kReferenceEdit = 1024;
constexpr int kSettingDialog = 1009;
constexpr int kRpmTargetEdit = 1069;
constexpr int kMotorDialog = 1015;
constexpr int kRunMotor = 1118;
constexpr int kServoDialog = 1016;
constexpr int kSoftCommand = 1120;
constexpr int kRunServo = 1130;

// The module has a command table of its own, so that motorising the throttles affects no other.
constexpr char kCommands[] = "TAB_CALCMD";
constexpr char kPedalPosition[] = "POS_THROTPED_0";
constexpr Word kIgnitionCommand = 0x1000;

constexpr int kNeutral = 0x4000;
constexpr int kReleased = 0xFFFF;
constexpr int kClosedTension = 480;
constexpr int kOpenTension = 4520;
constexpr int kTensionPerTick = 400;
constexpr int kStrokeMilliseconds = 2000;

struct Potentiometer {
  std::string Table() const { return "CAL_POT" + item; }
  std::string Tension() const { return "TEN_POT" + item; }

  std::string item;
  std::string caption;
  std::string command{};  // Of the actuator that moves it.
  bool isThrottle = false;
};

const Potentiometer kPotentiometers[] = {
    {"PED", "Accelerator pedal"},
    {"PAP", "Main throttle", "FORCE_ELMOT_0", true},
    {"PA0", "Throttle 0", "FORCE_ELMOT_0", true},
    {"PA1", "Throttle 1", "FORCE_ELMOT_1", true},
    {"ME0", "Electric motor 0", "FORCE_ELMOT_0"},
    {"ME1", "Electric motor 1", "FORCE_ELMOT_1"},
    {"VG0", "Turbo servo 0", "FORCE_TURVGT_0"},
    {"VG1", "Turbo servo 1", "FORCE_TURVGT_1"},
    {"VG2", "Turbo servo 2", "FORCE_TURVGT_2"},
};

EcuTable Commands(bool motorised) {
  if (!motorised) return MakeTable({kIgnitionCommand, 0, 0});
  return MakeTable({kIgnitionCommand, 0, 0, kMotorisedThrottleBank0, 0, 0, kMotorisedThrottleBank1, 0, 0});
}

void AddUnlessPresent(SimulatedEcu& ecu, const std::string& name, const std::string& caption, int value) {
  if (!ecu.Find(name)) ecu.Add(name, caption, value);
}

void DescribeCalibrations(SimulatedEcu& ecu) {
  AddUnlessPresent(ecu, "BASE_REGRAL", "Tick-over speed", 950);
  AddUnlessPresent(ecu, "OFFSET_REGRAL", "Cut-off speed offset", 800);
  AddUnlessPresent(ecu, "OFFSET_ANGRAL", "Tick-over position", 15);
  if (!ecu.Find(kPedalPosition)) {
    ecu.Add(kPedalPosition, "Pedal position", 12).format = [](int value) {
      return Format("%.1f %%", value * 0.1);
    };
  }

  ecu.functions["FNC_CALMOTOR"] = std::nullopt;
  std::vector<int> descriptor{
      ecu.Add("RUL_CAL", "Calibration rules", "CN0=0x2808 CN4=0x2809 FNC=FNC_CALMOTOR").id,
      ecu.Id(kSensorTable), ecu.AddTable(kCommands, "Commands", Commands(false)).id};
  for (const Potentiometer& each : kPotentiometers) {
    const EcuMap map{
        .moduleWords = {0, 0, 0, 0, 1000}, .vertical = {0}, .horizontal = {600, 4400}, .cells = {0, 1000}};
    descriptor.push_back(ecu.AddMap(each.Table(), each.caption + " calibration", map).id);
    descriptor.push_back(ecu.Add(each.Tension(), each.caption + " tension", kClosedTension).id);
    if (!each.command.empty()) AddUnlessPresent(ecu, each.command, each.caption + " forcing", kReleased);
  }
  ecu.AddDescriptor("DSC_CAL", descriptor);
}

// An actuator runs to the stop that its command points at, and a spring closes it once it is released. What
// has no motor is worked from stop to stop by a tireless driver.
int NextTension(SimulatedEcu& ecu, const Potentiometer& potentiometer) {
  const bool byHand =
      potentiometer.command.empty() || (potentiometer.isThrottle && ecu[kCommands].value == Commands(false));
  if (byHand) return ecu.timeMs / kStrokeMilliseconds % 2 == 0 ? kClosedTension : kOpenTension;

  const int tension = ecu[potentiometer.Tension()].value.integer();
  const int command = ecu[potentiometer.command].value.integer();
  if (command == kNeutral) return tension;
  const int stop = command > kNeutral && command != kReleased ? kOpenTension : kClosedTension;
  return std::clamp(stop, tension - kTensionPerTick, tension + kTensionPerTick);
}

void MovePotentiometers(SimulatedHost& host, SimulatedEcu& ecu) {
  for (const Potentiometer& each : kPotentiometers) {
    ecu[each.Tension()].value = NextTension(ecu, each);
    host.Post(ecu, "VALSET" + each.item, each.Tension());
  }
  host.Post(ecu, "VALSETRAC", kPedalPosition);
  host.Post(ecu, "VALSETRAP", kThrottle);
}

void RecordBothEnds(Dialog& dialog) {
  for (const int button : {kRecordMini, kRecordMaxi}) {
    SimulatedHost::LetTimePass(kStrokeMilliseconds);
    dialog.Click(button);
  }
  dialog.Ok();
}

void RunMotor(Dialog& dialog) {
  dialog.Click(kRunMotor);
  SimulatedHost::LetTimePass(5500);
  dialog.Ok();
}

void RunServo(Dialog& dialog) {
  dialog.Click(kSoftCommand);
  dialog.Click(kRunServo);
  SimulatedHost::LetTimePass(9500);
  dialog.Ok();
}

// Leaving in the middle of a run, with the actuator driven.
void CancelMotorRun(Dialog& dialog) {
  dialog.Click(kRunMotor);
  SimulatedHost::LetTimePass(1000);
  dialog.Cancel();
}

void CancelServoRun(Dialog& dialog) {
  dialog.Click(kSoftCommand);
  dialog.Click(kRunServo);
  SimulatedHost::LetTimePass(1000);
  dialog.Cancel();
}

SampleAction ActionOf(const std::string& item, const std::string& label, const std::string& tag, int dialog,
                      const Script& confirm) {
  return {.label = label,
          .begin = "DEBSET" + item,
          .reset = "RSTSET" + item,
          .transmitted = "FEMSET" + item,
          .failed = "ERRSET" + item,
          .tag = tag,
          .dialog = dialog,
          .confirm = confirm};
}

SampleAction TickOver(const std::string& item, const std::string& label, int dialog, int edit) {
  return ActionOf(item, label, "TICKOVER_" + item, dialog, [edit](Dialog& shown) {
    shown.Type(edit, "1050");
    shown.Ok();
  });
}

SampleAction Calibration(
    const Potentiometer& potentiometer, int dialog, const Script& confirm,
    const Script& cancel = [](Dialog& shown) { shown.Cancel(); }) {
  SampleAction action =
      ActionOf(potentiometer.item, potentiometer.caption, potentiometer.Table(), dialog, confirm);
  action.cancel = cancel;
  action.needsMachine = true;
  if (potentiometer.isThrottle) {
    const bool motorised = dialog == kMotorDialog;
    action.label += motorised ? ", motorised" : ", by hand";
    action.prepare = [motorised](SimulatedEcu& ecu) { ecu[kCommands].value = Commands(motorised); };
  }
  return action;
}

std::vector<SampleAction> Actions() {
  std::vector<SampleAction> actions{TickOver("BRA", "Tick-over reference", kReferenceDialog, kReferenceEdit),
                                    TickOver("RAC", "Tick-over by pedal", kSettingDialog, kRpmTargetEdit),
                                    TickOver("RAP", "Tick-over by throttle", kSettingDialog, kRpmTargetEdit)};
  for (const Potentiometer& each : kPotentiometers) {
    if (each.command.empty() || each.isThrottle)
      actions.push_back(Calibration(each, kManualDialog, RecordBothEnds));
    if (each.command.starts_with("FORCE_ELMOT"))
      actions.push_back(Calibration(each, kMotorDialog, RunMotor, CancelMotorRun));
    if (each.command.starts_with("FORCE_TURVGT"))
      actions.push_back(Calibration(each, kServoDialog, RunServo, CancelServoRun));
  }
  return actions;
}

Names Exports() {
  Names exports{"RUNSETCAL", "CLSSETCAL", "SAVSETCAL", "VALSETCAL", "SENSETCAL",
                "CMDSETCAL", "TIMSETCAL", "CONSETCAL", "DECSETCAL"};
  for (const std::string item :
       {"BRA", "RAC", "RAP", "PED", "PAP", "PA0", "PA1", "ME0", "ME1", "VG0", "VG1", "VG2"}) {
    for (const char* verb : {"DEBSET", "RSTSET", "FEMSET", "ERRSET"}) exports.push_back(verb + item);
    if (item != "BRA") exports.push_back("VALSET" + item);
  }
  return exports;
}

// The actuators whose last transmitted command was not their release.
Names ForcedActuators(const SimulatedEcu& ecu) {
  Names forced;
  for (const Potentiometer& each : kPotentiometers) {
    if (each.command.empty() || std::ranges::find(forced, each.command) != forced.end()) continue;
    const Payload* sent = ecu.Sent(each.command);
    if (sent && *sent != Payload(kReleased)) forced.push_back(each.command);
  }
  return forced;
}

std::vector<Watch> Watches() {
  std::vector<Watch> watches{{kSensorTable, "SENSETCAL"}, {kCommands, "CMDSETCAL"}};
  for (const Potentiometer& each : kPotentiometers) watches.push_back({each.Table(), "VALSETCAL"});
  return watches;
}

const SampleRegistration kSample({
    .name = "OrvCal",
    .module = "ORVCAL",
    .exports = Exports(),
    .descriptor = "DSC_CAL",
    .report = 1014,
    .watches = Watches(),
    .actions = Actions(),
    .describe = DescribeCalibrations,
    .spoil = [](SimulatedEcu& ecu) { ecu["CAL_POTPED"].value = MakeTable({}); },
    .onTick = MovePotentiometers,
    .forced = ForcedActuators,
});

}  // namespace
}  // namespace orv::sim
