#pragma once

#include "SensorTables.h"
#include "ecu/EcuAngle.h"
#include "ecu/RulesText.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/EditFamilies.h"
#include "plugin/EngineHold.h"

namespace orv::srn {

// The crank sensor and the camshaft sensors: their types, and their reference angles, which the user tunes
// on the running engine.
class SensorMachine : public ControlledMachine {
 public:
  explicit SensorMachine(Host& host);

  void OnConfigTableChanged(const std::string& name);
  void OnCamshaftTableChanged(const std::string&);

  void BeginTypeAction(Role role, const std::string& tag);
  EditFamily& typeEdit() { return typeEdit_; }

  void BeginAngleAction(Role role, const std::string& tag);
  void OnAngleTransmitted(const std::string& name);
  void OnAngleTransmissionError(const std::string& name);
  EditFamily& angleEdit() { return angleEdit_; }

  // For the tuning windows. Each writes only while its window is the action's and tunes live.
  void WriteAngleLive(EcuAngle angle);
  void WriteAngleFinal(EcuAngle angle);
  void WriteFixedAdvance(Word minimum, Word maximum);
  void EndAngleAction();
  // Whatever state the action is in.
  void ReleaseForcedAdvance();

 private:
  struct Sensor {
    SensorEntry entry;
    std::string angleVariable;
    ControlledTable table;
  };

  bool Load(const std::string& descriptor) override;
  void Start() override;
  bool IsConfigurationUsable() const override;
  void OpenReports() override;
  void ReportMajorError() override;

  bool LoadSensor(const DescriptorTable& ids, std::size_t first);
  void ApplyCamshaftTable();
  void CheckAll();
  void Check(Sensor& sensor);
  Sensor* FindSensor(Role role);
  EditAction* Begin(EditFamily& family, Role& running, Role role, const std::string& tag);
  bool Admit(EditAction& action, const Sensor& sensor, const std::string& variable);
  EditAction* LiveAction() const;
  bool WriteAdvance(EditAction* action, Word minimum, Word maximum);
  bool SendAdvance(EditAction& action, Word minimum, Word maximum);
  void TransmitAngle(EditAction& action);

  std::vector<Sensor> sensors_;
  HostTable camshafts_;
  RuleRecords rules_;

  EditFamily typeEdit_;
  Role typeRole_ = kCrank;
  EditFamily angleEdit_;
  Role angleRole_ = kCrank;
  EditFamilies edits_{typeEdit_, angleEdit_};
  const Sensor* angleSensor_ = nullptr;
  bool live_ = false;  // The tuning window writes each change.
  EngineHold advance_;
};

}  // namespace orv::srn
