#pragma once

#include "SpeedControlTable.h"
#include "dialogs/MapInputAccess.h"
#include "ecu/RulesText.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/EditFamily.h"

namespace orv::ptl {

// The pit-lane speed limiter: the wheels that measure the vehicle speed, and the inputs of its three maps.
class SpeedControlMachine : public ControlledMachine {
 public:
  explicit SpeedControlMachine(Host& host);

  void OnConfigTableChanged(const std::string& name);
  void OnInputTableChanged(const std::string& name);
  void OnWheelVariableChanged(const std::string& name);
  void OnConnected(const std::string&);

  void BeginMapEdit(const std::string& tag);
  void BeginSpeedSourceEdit(const std::string& tag);
  EditFamily& edit() { return edit_; }

 private:
  bool Load(const std::string& descriptor) override;
  void Start() override;
  bool IsConfigurationUsable() const override { return IsUsable(config_.state); }

  bool ParseDescriptor(const std::string& name);
  bool LoadWheels();
  void ScanInputTable();
  void RecheckUnlessEditing();
  void Recheck();
  void CheckConfiguration();
  void PublishScaleInputs();
  void ApplyRuleRecords();
  void RequestRuleVariables();
  bool IsSpeedLimited() const;
  // The edited table, once the action may go on.
  std::optional<SpeedControlTable> Admit(EditAction& action);

  MapInputAccess access_;
  ControlledTable config_;
  HostTable inputTable_;
  std::string wheelVariable_;
  WheelSpeedWord wheels_;
  std::array<std::string, kMapCount> maps_;
  VariableId pitLane_ = kNoVariable;
  RuleRecords rules_;
  bool inputTableUsable_ = false;
  bool pitLaneMeasured_ = false;
  bool sourceIsValid_ = false;
  EditFamily edit_;
};

}  // namespace orv::ptl
