#pragma once

#include "BangBangCheck.h"
#include "dialogs/UserAccess.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/EditFamily.h"

namespace orv::bng {

// Bang-bang control switches by a state map; this keeps the two variables that index it.
class BangBangMachine : public ControlledMachine {
 public:
  explicit BangBangMachine(Host& host);

  void OnConfigTableChanged(const std::string& name);
  void OnSensorTableChanged(const std::string& name);
  void OnCommandTableChanged(const std::string& name);
  void OnActivationChanged(const std::string& name);

  void BeginEdit(const std::string& tag);
  EditFamily& edit() { return edit_; }

 private:
  bool Load(const std::string& descriptor) override;
  void Start() override;
  bool IsConfigurationUsable() const override { return IsUsable(config_.state); }

  bool LoadThrottlePositions();
  bool ParseDescriptor(const std::string& name);
  bool LoadActivation();
  void ScanSensors();
  void ScanCommands();
  void CheckUnlessEditing();
  void CheckAndPublish();
  void PublishScaleInputs();

  UserAccess access_;
  ControlledTable config_;
  HostTable sensorTable_;
  HostTable commandTable_;
  std::string stateMap_;
  std::string activationVariable_;
  Engine engine_;
  EditFamily edit_;
};

}  // namespace orv::bng
