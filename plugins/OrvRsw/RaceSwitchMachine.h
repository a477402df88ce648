#pragma once

#include "plugin/ConfiguredMachine.h"
#include "plugin/EditFamily.h"

namespace orv::rsw {

// The race switch can be calculated from an analog input, which it compares with two levels. This keeps the
// levels within the input's measurement range.
class RaceSwitchMachine : public ControlledMachine {
 public:
  explicit RaceSwitchMachine(Host& host);

  void OnConfigTableChanged(const std::string& name);
  void OnSensorTableChanged(const std::string& name);

  void BeginEdit(const std::string& tag);
  EditFamily& edit() { return edit_; }

 private:
  bool Load(const std::string& descriptor) override;
  void Start() override;
  bool IsConfigurationUsable() const override { return IsUsable(config_.state); }

  void FindAnalogInput();
  void Check();

  ControlledTable config_;
  HostTable sensorTable_;
  VariableId switch_ = kNoVariable;
  bool calculated_ = false;  // From the analog input, whose name may be empty.
  std::string input_;
  EditFamily edit_;
};

}  // namespace orv::rsw
