#pragma once

#include <optional>
#include <set>

#include "ecu/RulesText.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/EditFamily.h"
#include "plugin/EngineHold.h"

namespace orv::apr {

class LearningDialog;

// Which transmission an ERR export is about.
enum class Sent { Command, Record, Times };

// The self learning of injection times: while a learning action runs, each record that the ECU measures
// corrects the injection time map and raises the learning quality map. Otherwise the ECU's learning command
// is kept off.
class LearningMachine : public ControlledMachine {
 public:
  explicit LearningMachine(Host& host);

  void Close(const std::string& descriptor);  // CLS
  void Retire() override;

  void OnSensorTableChanged(const std::string& name);
  void OnTimeMapChanged(const std::string& name);
  void OnQualityMapChanged(const std::string& name);
  void OnStateChanged(const std::string& name);
  void OnCommandChanged(const std::string& name);
  void OnRecordArrived(const std::string& name);
  void OnConnected(const std::string&);

  void BeginLearning(const std::string& tag);
  void Reset(const std::string& tag);
  void OnCommandTransmitted(const std::string& name);
  void OnTransmissionError(Sent sent, const std::string& name);

  // --- For the learning dialog.
  const EcuTable& times() const { return times_.words; }
  const EcuTable& qualities() const { return qualities_.words; }
  const EcuTable& record() const { return record_.words; }
  const std::string& stateVariable() const { return learningState_.name; }
  int state() const { return learningState_.value; }
  void SendLearningCommand();
  void SendInjectionTimeMap(const EcuTable& map);
  void SendQualityMap(const EcuTable& map);
  void RequestDataRecord();
  void NoteRunStarted() { running_ = true; }
  // Tells the host that the learning action is over; the dialog stays until RST.
  void EndLearning();

 private:
  bool Load(const std::string& descriptor) override;
  void Start() override { Check(); }
  bool IsConfigurationUsable() const override { return IsUsable(state_); }

  bool ParseDescriptor(const std::string& name);
  bool ReadSensors();
  bool IsLearning() const;
  LearningDialog* dialog() const;
  bool Check();
  bool CheckForLearning();
  void PushRules();
  bool IsCommandHeld() const;
  void SwitchCommandOff();
  bool TransmitOff();
  void TransmitOrEnd(const std::string& name);

  HostTable sensorTable_;
  std::set<VariableId> measured_;
  HostValue command_;
  HostValue learningState_;
  HostTable record_;
  HostTable times_;
  HostTable qualities_;
  RuleRecords rules_;
  CheckState state_ = CheckState::NotChecked;
  EchoGuard commandEcho_;
  EchoGuard timesEcho_;
  EchoGuard qualitiesEcho_;
  bool running_ = false;  // A run began in this action; only RST ends that.
  // Held while the host holds, or the machine was sent, a learning command that no off has yet undone; from
  // the load on, when the descriptor names the command.
  std::optional<EngineHold> learning_;
  // The dialog's learning command went out and no off since: only then does a FEM of the command start a
  // run, not that of an off that the slot sent again under the open dialog.
  bool learningCommandSent_ = false;
  EditFamily edit_;
};

}  // namespace orv::apr
