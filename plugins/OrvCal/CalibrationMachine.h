#pragma once

#include <deque>

#include "CalibrationRules.h"
#include "Items.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/EditFamily.h"

namespace orv::cal {

// Keeps a machine's potentiometer tables under control, and runs its calibrations.
class CalibrationMachine : public ControlledMachine {
 public:
  explicit CalibrationMachine(Host& host);

  // --- The configuration: CalibrationMachine.cpp
  void OnPotentiometerTableChanged(const std::string& name);
  void OnSensorTableChanged(const std::string& name);
  void OnCommandTableChanged(const std::string& name);

  // --- The actions: CalibrationActions.cpp
  void BeginTickOverReference(const std::string& tag);
  void BeginTickOverSetting(Item item, const std::string& tag);
  void BeginCalibration(Item item, const std::string& tag);  // The tag is the name of the table.
  void ResetCalibration(Item item, const std::string& tag);
  void OnCalibrationTransmitted(Item item, const std::string& name);
  void OnCalibrationTransmitError(Item item, const std::string& name);
  void OnPresentValue(Item item, const std::string& name);
  void OnTimerTick(const std::string& tag);
  void OnDisconnection(const std::string& tag);

 private:
  struct Potentiometer {
    ControlledTable table{};
    VariableId input = kNoVariable;
    // Set when the input takes its value from another variable; empty if that one has no name.
    std::optional<std::string> linkedVariable{};
  };

  bool Load(const std::string& descriptor) override;
  void OpenReports() override;
  void Start() override;
  bool IsConfigurationUsable() const override;

  bool LoadPotentiometer(VariableId table, VariableId input);
  Potentiometer* FindPotentiometerTable(const std::string& name);
  void ProcessSensorTable();
  void FollowLink(const SensorRecord& record);
  void ProcessCommandTable();
  void ApplyRuleRecords();
  void CheckPotentiometerTables();

  EditFamily& family(Item item) { return calibrations_[static_cast<std::size_t>(item)]; }
  void RunCalibrationDialog(const ItemTraits& item, EditAction& action, const Potentiometer& potentiometer);

  std::vector<Potentiometer> potentiometers_;
  HostTable sensorTable_;
  HostTable commandTable_;
  SensorTable sensors_;
  CommandTable commands_;
  RuleRecords rules_;

  std::deque<EditFamily> calibrations_;  // One for each Item.
  bool motorised_ = false;               // The throttle under calibration is moved by its motor.
};

}  // namespace orv::cal
