#pragma once

#include "Protections.h"
#include "plugin/ConfiguredMachine.h"

namespace orv::prt {

// Switches the engine protections that can work on this machine on, and the others off, and feeds the
// protection maps with the measure that the machine has.
class ProtectionMachine : public ConfiguredMachine {
 public:
  explicit ProtectionMachine(Host& host) : ConfiguredMachine(host) {}

  void OnSensorTableChanged(const std::string& name);
  void OnCommandTableChanged(const std::string& name);

 private:
  bool Load(const std::string& descriptor) override;
  void Start() override { Apply(); }

  bool LoadRecords(VariableId text, RuleRecords& records);
  void ScanSensors();
  void ScanCommands();
  void Apply();

  HostTable sensorTable_;
  HostTable commandTable_;
  // Replaced only once their table has been read again.
  MeasureSet measures_;
  CommandSet commands_;
  RuleRecords protections_;
  RuleRecords selections_;
};

}  // namespace orv::prt
