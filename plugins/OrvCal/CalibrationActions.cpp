#include "CVekCalManualDialog.h"
#include "CVekCalMotorDialog.h"
#include "CVekCalVGDialog.h"
#include "CalibrationMachine.h"
#include "PotentiometerTable.h"
#include "TickOverActions.h"
#include "resource.h"

namespace orv::cal {
namespace {

std::unique_ptr<TravelDialog> DialogFor(const ItemTraits& item, bool motorised, const Subject& subject,
                                        EditAction& action) {
  switch (item.mechanism) {
    case Mechanism::Servo: return std::make_unique<CVekCalVGDialog>(subject, action, item.commandVariable);
    case Mechanism::Motor:
      return std::make_unique<CVekCalMotorDialog>(subject, action, item.commandVariable, MotorForm::Motor);
    case Mechanism::Throttle:
      if (!motorised) return std::make_unique<CVekCalManualDialog>(subject, ManualForm::Throttle);
      return std::make_unique<CVekCalMotorDialog>(subject, action, item.commandVariable, MotorForm::Throttle);
    default: return std::make_unique<CVekCalManualDialog>(subject, ManualForm::Pedal);
  }
}

// Calibrating is how a malformed table is repaired. The copy may be newer than its state.
PotentiometerTable TableToEdit(const ControlledTable& kept) {
  const auto table =
      kept.state == CheckState::Malformed ? std::nullopt : PotentiometerTable::From(kept.words);
  return table.value_or(PotentiometerTable::Default());
}

void WriteCalibrationTable(EditAction& action, const HostTable& kept, const EcuTable& edited) {
  if (edited == kept.words || action.Write(kept.name, edited)) action.FinishEditing();
}

}  // namespace

void CalibrationMachine::BeginTickOverReference(const std::string& tag) {
  if (EditAction* action = family(Item::TickOverReference).Begin(tag)) EditTickOverReference(host_, *action);
}

void CalibrationMachine::BeginTickOverSetting(Item item, const std::string& tag) {
  if (EditAction* action = family(item).Begin(tag)) {
    EditTickOverSetting(host_, *action, item == Item::TickOverByPedal ? kPedalSource : kThrottleSource);
  }
}

void CalibrationMachine::BeginCalibration(Item item, const std::string& tag) {
  const ItemTraits& traits = TraitsOf(item);
  const bool restartsMotorised = motorised_ && family(item).IsRunning();
  EditAction* action = family(item).Begin(tag);
  if (!action) return;
  motorised_ = restartsMotorised || (traits.motorisedBy && commands_.Contains(*traits.motorisedBy));

  if (!host_.IsConnected()) return action->Refuse(IDS_CONNECTION_LOST);
  const Potentiometer* potentiometer = FindPotentiometerTable(tag);
  if (!potentiometer) return action->End();
  action->Edit(tag);
  if (potentiometer->table.state == CheckState::NotChecked) return action->Refuse(IDS_NOT_RECEIVED, tag);
  RunCalibrationDialog(traits, *action, *potentiometer);
}

void CalibrationMachine::RunCalibrationDialog(const ItemTraits& item, EditAction& action,
                                              const Potentiometer& potentiometer) {
  // Taken before the host is asked for the titles, which may let a table of another length in.
  PotentiometerTable edited = TableToEdit(potentiometer.table);
  const Text title = ToUpper(Widen(host_.ReadHostActionTitle(potentiometer.table.name).value_or("")));
  const auto dialog =
      DialogFor(item, motorised_, {host_, MachineTitle(host_, title), potentiometer.linkedVariable}, action);
  dialog->OnValidated([&](const Travel& travel) {
    edited.Calibrate(travel);
    WriteCalibrationTable(action, potentiometer.table, edited.ToTable());
  });
  // Even when the table is unchanged or the host refused it.
  if (action.Run(*dialog)) action.Send({potentiometer.table.name});
}

void CalibrationMachine::ResetCalibration(Item item, const std::string& tag) { family(item).Reset(tag); }

void CalibrationMachine::OnCalibrationTransmitted(Item item, const std::string& name) {
  family(item).OnTransmitted(name);
}

// Whatever the name, since it may be the actuator's command that was lost.
void CalibrationMachine::OnCalibrationTransmitError(Item item, const std::string& name) {
  EditAction* action = family(item).action();
  auto* dialog = family(item).dialog<CalibrationDialog>();
  if (!action || (dialog && dialog->HasStoppedDriving())) return;
  // A command that the machine did not get stops the run, as a refusal does.
  action->ReportTransmissionError(name, [&] {
    if (auto* shown = family(item).dialog<CalibrationDialog>()) shown->StopDriving();
  });
}

void CalibrationMachine::OnPresentValue(Item item, const std::string& name) {
  if (!family(item).IsRunning()) return;
  const auto value = host_.ReadHostInt(name);
  auto* dialog = family(item).dialog<CalibrationDialog>();
  if (value && dialog) dialog->ShowPresentValue(*value);
}

void CalibrationMachine::OnTimerTick(const std::string& tag) {
  for (const EditFamily& calibration : calibrations_) {
    auto* dialog = calibration.dialog<CalibrationDialog>();
    if (dialog && calibration.IsRunning(tag)) dialog->Tick();
  }
}

// A tick-over calibration goes on without its machine.
void CalibrationMachine::OnDisconnection(const std::string& tag) {
  for (std::size_t i = 0; i < kItemCount; ++i) {
    const auto item = static_cast<Item>(i);
    if (TraitsOf(item).mechanism != Mechanism::TickOver && family(item).IsRunning(tag)) {
      if (auto* dialog = family(item).dialog<CalibrationDialog>()) dialog->StopDriving();
      if (EditAction* action = family(item).action()) action->Refuse(IDS_CONNECTION_LOST);
      return;
    }
  }
}

}  // namespace orv::cal
