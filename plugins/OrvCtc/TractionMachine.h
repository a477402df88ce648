#pragma once

#include "TractionTable.h"
#include "dialogs/MapInputAccess.h"
#include "ecu/RulesText.h"
#include "ecu/WheelSpeedWord.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/EditFamily.h"

namespace orv::ctc {

// Traction control works from a measured traction input and both wheel speeds; this keeps the inputs of its
// three maps and gives the gear map its input.
class TractionMachine : public ControlledMachine {
 public:
  explicit TractionMachine(Host& host);

  void OnConfigTableChanged(const std::string& name);
  void OnInputTableChanged(const std::string& name);
  void OnWheelVariableChanged(const std::string& name);
  void OnConnected(const std::string&);

  void BeginMapEdit(const std::string& tag);
  EditFamily& edit() { return edit_; }

 private:
  struct Input {
    const char* name;
    VariableId id = kNoVariable;
    bool measured = false;
  };

  bool Load(const std::string& descriptor) override;
  void Start() override;
  bool IsConfigurationUsable() const override { return IsUsable(config_.state); }

  bool LoadInputIds();
  bool ParseDescriptor(const std::string& name);
  bool LoadWheels();
  void ScanInputTable();
  void CheckConfiguration();
  void PublishScaleInputs();
  void Push();
  void ApplyRuleRecords();
  void RequestRuleVariables();
  bool IsTractionControlled() const;

  MapInputAccess access_;
  ControlledTable config_;
  HostTable inputTable_;
  std::string wheelVariable_;
  WheelSpeedWord wheels_;
  std::string gearMap_;
  std::array<std::string, kMapCount> maps_;
  Input gear_{"GEAR_POS_0"};
  Input pushSwitch_{"PSH_SWITCH_0"};
  Input traction_{"TRC_CTRL_0"};
  RuleRecords rules_;
  EditFamily edit_;
};

}  // namespace orv::ctc
