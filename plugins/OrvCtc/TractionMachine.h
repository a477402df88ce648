#pragma once

#include "TractionTable.h"
#include "WheelPidMachine.h"

namespace orv::ctc {

// Traction control works from a measured traction input and both wheel speeds; this keeps the inputs of its
// three maps and gives the gear map its input.
class TractionMachine : public wheelpid::WheelPidMachine {
 public:
  explicit TractionMachine(Host& host);

  void OnConfigTableChanged(const std::string& name);
  void OnInputTableChanged(const std::string& name);
  void OnWheelVariableChanged(const std::string& name);

  void BeginMapEdit(const std::string& tag) { EditMapInputs<TractionTable>(tag); }

 private:
  struct Input {
    const char* name;
    VariableId id = kNoVariable;
    bool measured = false;
  };

  bool LoadModuleNames(const DescriptorTable& ids) override;
  bool LoadInputIds() override;
  bool IsControlling() const override;
  void Start() override;

  void ScanInputTable();
  void CheckConfiguration();
  void PublishScaleInputs();
  void Push();
  void ApplyRuleRecords();

  std::string gearMap_;
  Input gear_{"GEAR_POS_0"};
  Input pushSwitch_{"PSH_SWITCH_0"};
  Input traction_{"TRC_CTRL_0"};
};

}  // namespace orv::ctc
