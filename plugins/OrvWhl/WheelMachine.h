#pragma once

#include <array>

#include "WheelConfiguration.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/EditFamily.h"

namespace orv::whl {

// Tells the ECU's wheel speed control where the speeds of the driving and non-driving wheels come from,
// and keeps the module's variables, maps and page switched accordingly.
class WheelMachine : public ControlledMachine {
 public:
  explicit WheelMachine(Host& host);

  void OnConfigurationChanged(const std::string& name);
  void OnSensorTableChanged(const std::string& name);
  void OnConnected(const std::string& name);

  void BeginEdit(const std::string& tag);
  EditFamily& edit() { return edit_; }

 private:
  // The inputs that the module looks for in the input table.
  enum Measure {
    kFrontLeft,
    kFrontRight,
    kRearLeft,
    kRearRight,
    kVehicleSpeed,
    kGear,
    kGearSwitch,
    kMeasures
  };

  bool Load(const std::string& descriptor) override;
  void Start() override;
  bool IsConfigurationUsable() const override { return IsUsable(state_); }

  bool ParseDescriptor(const std::string& name);
  bool LoadMeasureIds();
  void ScanInputs();
  void CheckUnlessEditing();
  void Check();
  void SwitchOutputs();
  void RequestOnConnection();

  HostTable inputTable_;
  std::string modeVariable_;
  HostValue configWord_;  // Which wheel speeds the ECU measures, and from where.
  std::array<std::string, 2> drivingVariables_;
  std::array<std::string, 2> nonDrivingVariables_;
  std::string gearMap_;
  std::string calculatedMap_;
  std::array<VariableId, kMeasures> measureIds_{};

  CheckState state_ = CheckState::NotChecked;
  bool inputsScanned_ = false;
  MeasuredWheels measured_;
  bool gearMeasured_ = false;
  bool outputsActive_ = false;
  EditFamily edit_;
};

}  // namespace orv::whl
