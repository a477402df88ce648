#pragma once

#include "CVekCalKnkDialog.h"
#include "CorrectionMap.h"
#include "MapSizeWindow.h"
#include "ecu/RulesText.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/ConnectionRequests.h"
#include "plugin/EditFamily.h"

namespace orv::knk {

// The knock detection of one machine: its configuration, the engine's cylinders and the ignition advance
// correction map, and the calibration that measures the cylinders' knock levels.
class KnockMachine : public ControlledMachine {
 public:
  explicit KnockMachine(Host& host);

  void OnConfigChanged(const std::string& name);
  void OnEngineChanged(const std::string& name);
  void OnMapChanged(const std::string& name);
  void OnMapEditor(const std::string& name);
  void BeginImport(const std::string&);
  void EndImport(const std::string&);
  void OnConnected(const std::string& name) { connection_.OnConnected(name); }
  void OnDisconnection(const std::string& name);
  void OnLevel(const std::string& name);

  void BeginEdit(const std::string& tag);
  void OnTransmissionError(const std::string& name);
  EditFamily& edit() { return edit_; }

 private:
  bool Load(const std::string& descriptor) override;
  void Start() override;
  bool IsConfigurationUsable() const override;
  void OpenReports() override;
  void CloseReports() override;
  void UpdateReportVisibility() override;

  bool LoadDescriptor(const std::string& name);
  void ReadEngineTable();
  void Recheck();
  void CheckConfiguration();
  void ApplyEnabling();
  bool IsDetectionActive() const;
  std::optional<Names> ConnectionVariables();
  RuleRecords ApplicableRules() const;
  void CheckCorrectionMap();
  void ShrinkCorrectionMap();
  void CloseSizeWindow();

  KnockOwner Owner();
  CorrectionSent SendCorrection(const EcuTable& table, bool unsent);
  void RequestLevelVariables();

  MapLimits limits_;
  ControlledTable config_;
  HostTable engine_;
  HostTable map_;
  CheckState mapState_ = CheckState::NotChecked;
  int cylinders_ = -1;
  std::string detectionFlag_;
  std::string sensor1_;
  std::string sensor2_;
  std::map<std::size_t, std::string> switched_;  // By their place in the descriptor.
  Names levels_;                                 // One for each cylinder, in firing order.
  RuleRecords rules_;
  bool importRunning_ = false;
  bool mapEditorOpen_ = false;
  EchoGuard mapEcho_;

  CVekReport mapReport_;
  std::unique_ptr<CCorMap> sizeWindow_;
  ConnectionRequests connection_;
  EditFamily edit_;
};

}  // namespace orv::knk
