#pragma once

#include "SpeedControlTable.h"
#include "WheelPidMachine.h"

namespace orv::ptl {

// The pit-lane speed limiter: the wheels that measure the vehicle speed, and the inputs of its three maps.
class SpeedControlMachine : public wheelpid::WheelPidMachine {
 public:
  explicit SpeedControlMachine(Host& host);

  void OnConfigTableChanged(const std::string& name);
  void OnInputTableChanged(const std::string& name);
  void OnWheelVariableChanged(const std::string& name);

  void BeginMapEdit(const std::string& tag) { EditMapInputs<SpeedControlTable>(tag); }
  void BeginSpeedSourceEdit(const std::string& tag);

 private:
  bool LoadInputIds() override;
  bool IsControlling() const override;
  void Start() override;

  void ScanInputTable();
  void RecheckUnlessEditing();
  void Recheck();
  void CheckConfiguration();
  void PublishScaleInputs();
  void ApplyRuleRecords();

  VariableId pitLane_ = kNoVariable;
  bool inputTableUsable_ = false;
  bool pitLaneMeasured_ = false;
  bool sourceIsValid_ = false;
};

}  // namespace orv::ptl
