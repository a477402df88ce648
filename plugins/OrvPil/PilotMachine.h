#pragma once

#include <map>

#include "ModuleRecord.h"
#include "dialogs/UserAccess.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/ConnectionRequests.h"
#include "plugin/EditFamily.h"

namespace orv::pil {

// One calculated pilot variable of the ECU: its record, its map and the variable it computes.
struct PilotModule {
  ControlledTable record{};  // Named after the configuration table.
  std::string map{};
  VariableId mapId = kNoVariable;
  std::string pilotVariable{};
  VariableId variableId = kNoVariable;
  std::string textVariable{};           // Receives the module's description; names its configuration action.
  Word allowed = 0;                     // The types and options that the module may take.
  const ModuleType* counted = nullptr;  // The type that the module takes up, once it passed its control.
  unsigned controls = 0;                // How many controls of the record have begun.
  // The input whose measurement the pilot variable replaces when it fails.
  std::optional<VariableId> replacementInput{};
  std::string replacementInputName{};
};

// The pilot modules of one machine: their control, their calculation order, and their edits.
class PilotMachine : public ControlledMachine {
 public:
  explicit PilotMachine(Host& host);

  // --- The configuration: PilotMachine.cpp
  void OnModuleTableChanged(const std::string& name);
  void OnSensorTableChanged(const std::string& name);
  void OnOrderTableChanged(const std::string& name);
  void RequestOnConnection(const std::string& name) { connection_.OnConnected(name); }

  // --- The edits of a module: PilotActions.cpp
  void BeginModuleEdit(const std::string& tag);
  void BeginReinitialisation(const std::string& tag);
  void NormaliseModuleMap(const std::string& tag);
  EditFamily& edit() { return edit_; }

  // --- The calculation order: PilotOrder.cpp
  void BeginOrderEdit(const std::string& tag);
  void AbortOrderEdit(const std::string& tag);
  EditFamily& ordering() { return ordering_; }

  // --- Copy and paste: PilotClipboard.cpp
  void CopyModule(const std::string& tag);
  void PasteModule(const std::string& tag);
  void BeginSpecialPaste(const std::string& tag);

  // --- Value texts: PilotTexts.cpp
  std::string FormatMapValue(int mapId, int value, int differenceFlag);
  std::string FormatVariableValue(int variableId, int value, int differenceFlag);
  // A pilot value as module `i` of type `configuration` computes it; eight blanks unless it is
  // consistent. `displayMode` stands for the record's, of a coordinate module.
  std::string FormatPilotValue(std::size_t i, int value, Word configuration,
                               std::optional<Word> displayMode = std::nullopt);
  std::string FormatPilotDifference(std::size_t i, int value, Word configuration);

  // --- For the dialogs
  const std::vector<PilotModule>& modules() const { return modules_; }
  // The module's state; a kept record of the wrong shape counts as malformed, whatever its last control.
  CheckState StateOf(std::size_t module) const;
  std::optional<ModuleRecord> RecordOf(std::size_t module) const;
  // The record of a module whose last control found it consistent.
  std::optional<ModuleRecord> ConsistentRecordOf(std::size_t module) const;
  const Limits& limits() const { return limits_; }
  std::size_t CountOn(const ModuleType& type) const;
  // True when the module can take the type without going over the ECU's limit.
  bool CanTake(std::size_t module, const ModuleType& type) const;

 private:
  bool Load(const std::string& descriptor) override;
  void OpenReports() override;
  void Start() override;
  bool IsConfigurationUsable() const override;

  bool LoadDescriptor(const std::string& name);
  bool LoadModule(std::span<const std::int32_t> ids);
  bool TagModuleHeadings();
  PilotModule* FindByTable(const std::string& name);
  std::optional<std::size_t> IndexOf(std::string PilotModule::*name, const std::string& value) const;
  static std::optional<std::size_t> IndexIn(std::span<const PilotModule> modules,
                                            std::string PilotModule::*name, const std::string& value);

  // True while what a step works for is still the latest: no newer control, and no CLS, came in meanwhile.
  using Current = std::function<bool()>;

  // The control of one module, and what follows from it in the host.
  bool CheckModule(std::size_t i);
  void CheckAllModules();
  bool ReportTypeCounts();
  void ApplyModuleActivation(std::size_t i, const Current& current);
  void WriteModuleDescription(std::size_t i, const Current& current);
  Text Describe(std::size_t i);
  std::optional<SensorTable> UsableSensors();
  bool ScanSensors();
  bool ApplySensorLinks(std::size_t i, const Current& current);
  void FollowReplacement(std::size_t i, const Current& current);
  void RefreshLinkedObject(std::size_t i, const Current& current);
  std::optional<Names> WantedOnConnection() const;

  // The calculation order: PilotOrder.cpp
  bool CheckOrder();
  bool RepairOrderTable();
  // Edits `order`, the table as it was admitted.
  void RunOrderDialog(EditAction& action, const EcuTable& order);

  // The steps that the actions of the module family share.
  EditAction* BeginInFamily(const std::string& tag);
  EditAction* BeginOnModule(const std::string& tag, std::string PilotModule::*object, std::size_t& module,
                            TextId notFound = 0);
  std::optional<ModuleRecord> AdmitModule(EditAction& action, std::size_t module);
  void RunConfigurationDialog(EditAction& action, std::size_t module);
  void RunScaleDialog(EditAction& action, std::size_t module);
  Text ModuleTitle(std::size_t module, TextId fallback);
  void RunSpecialPasteDialog(EditAction& action, std::size_t module);

  UserAccess access_;
  std::vector<PilotModule> modules_;
  Limits limits_;
  std::array<bool, kTypeCount> typeCountOk_{};
  ControlledTable orderTable_;
  unsigned orderControls_ = 0;  // How many controls of the order have begun.
  EcuTable orderCopy_;          // The last order whose shape passed, or that the order dialog wrote.
  EchoGuard orderEcho_;
  bool orderWritten_ = false;
  HostTable sensorTable_;
  std::map<VariableId, VariableId> replacements_;  // Replacement value to the input it stands for.
  std::map<VariableId, VariableId> refreshes_;     // Linked variable to the object it refreshes.
  ConnectionRequests connection_;
  EditFamily edit_;
  EditFamily ordering_;
};

}  // namespace orv::pil
