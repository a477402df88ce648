#pragma once

#include "ImportControl.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/EditFamily.h"

namespace orv::pmf {

// Keeps the fuel pressure maps indexed on the variables that go with the engine's fuel pressure sensor.
class FuelPressureMachine : public ControlledMachine {
 public:
  explicit FuelPressureMachine(Host& host);

  void OnConfigTableChanged(const std::string& name);
  void OnSensorTableChanged(const std::string& name);
  void OnCommandTableChanged(const std::string& name);
  void OnMapChanged(const std::string& name);

  void BeginImport(const std::string&);
  void EndImport(const std::string&);

  void BeginEdit(const std::string& tag);
  EditFamily& edit() { return edit_; }

 private:
  struct Variable {
    const char* name;
    VariableId id = kNoVariable;
  };
  // The high- or the low-pressure side of the fuel system.
  struct Circuit {
    Variable pressure;
    Variable difference;
  };

  bool Load(const std::string& descriptor) override;
  void Start() override;
  bool IsConfigurationUsable() const override { return IsUsable(config_.state); }

  bool LoadVariableIds();
  bool ParseDescriptor(const std::string& name);
  void ScanSensors();
  void ScanCommands();
  bool IsManaged() const { return measured_ && hasCommand_; }
  void Recheck();
  void CheckAndPublish();
  void PublishScaleInputs(const std::optional<PidInputs>& accepted);
  void EditInput(EditAction& action, Side side);

  Variable engineSpeed_{"ENGINE_RPMMES_0"};
  Circuit highPressure_{{"PRS_HFUEL_0"}, {"DIF_PRSHFUEL_0"}};
  Circuit lowPressure_{{"PRS_LFUEL_0"}, {"DIF_PRSLFUEL_0"}};
  const Circuit* measured_ = nullptr;
  bool hasCommand_ = false;

  ControlledTable config_;
  HostTable sensorTable_;
  HostTable commandTable_;
  PerSide<HostTable> pidMaps_;
  std::array<HostTable, 3> pressureMaps_;
  ImportControl import_;
  EditFamily edit_;
};

}  // namespace orv::pmf
