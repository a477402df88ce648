#pragma once

#include "PidTables.h"
#include "dialogs/UserAccess.h"
#include "ecu/RulesText.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/ConnectionRequests.h"
#include "plugin/EditFamily.h"

namespace orv::pid {

// The maps of a regulator other than its target map, in the order of its descriptor block.
enum PidMap : std::size_t { kProportionalMap, kDifferentialMap, kIncrementMap, kResetMap, kPidMapCount };

// What a regulator computes: its set point, its deviation, then four more.
constexpr std::size_t kResultCount = 6;
constexpr std::size_t kSetpoint = 0;
constexpr std::size_t kDeviation = 1;

struct MapEdit;

struct Pid {
  ControlledTable config{};
  ControlledTable targetMap{};
  VariableId targetMapId = kNoVariable;
  std::array<std::string, kPidMapCount> maps{};
  std::string statusText{};
  std::array<VariableId, kResultCount> resultIds{};
  std::array<std::string, kResultCount> results{};

  VariableId target = kNoVariable;  // The looping target that the last check accepted.
  std::string targetName{};
  VariableId linkedTarget = kNoVariable;  // The one that the display items were last linked to.
};

// A machine's auxiliary PID regulators: each loops one variable that the user chooses onto a target map.
class PidMachine : public ControlledMachine {
 public:
  explicit PidMachine(Host& host);

  void OnConfigTableChanged(const std::string& name);
  void OnTargetMapChanged(const std::string& name);
  void OnConnected(const std::string& name) { probe_.OnConnected(name); }

  void BeginEdit(const std::string& tag);
  void OnTransmissionError(const std::string& name);
  EditFamily& edit() { return edit_; }

  // --- The value texts: PidValueTexts.cpp
  std::string FormatTargetMapValue(int key, int value, bool difference);
  std::string FormatSetpointText(int key, int value, bool difference);
  std::string FormatDeviationText(int key, int value, bool);

 private:
  bool Load(const std::string& descriptor) override;
  void OpenReports() override;
  void Start() override;
  bool IsConfigurationUsable() const override;

  bool LoadRulesTexts(const DescriptorTable& ids);
  bool LoadPid(std::span<const VariableId> block);
  bool TagResultVariables();

  // --- The control and its pushes: PidCheck.cpp
  void CheckAllPids();
  bool CheckPidConfiguration(std::size_t i);
  bool CheckPidTargetMap(std::size_t i);
  void ApplyPidConfiguration(std::size_t i);
  void PublishInputs(const Pid& pid, bool active);
  void LinkDisplays(Pid& pid, const RuleRecord* displays);
  void UnlinkDisplays(const Pid& pid, const RuleRecord& displays);
  void WritePidStatusText(std::size_t i);
  std::optional<Names> VariablesToProbe() const;
  const RuleRecord* RecordFor(const RuleRecords& records, std::size_t i) const;

  // --- The edits: PidEdit.cpp
  // On the words that were admitted.
  void EditConfiguration(EditAction& action, Pid& pid, const EcuTable& words);
  void EditMap(EditAction& action, Pid& pid, const EcuTable& words, const MapEdit& map, const Text& title);

  // --- The value texts
  std::optional<std::size_t> FindSetpointIndex(VariableId key) const;
  std::optional<std::size_t> FindDeviationIndex(VariableId key) const;
  std::optional<VariableId> ScaleInputOfMap(VariableId key);
  std::string FormatPidValue(std::optional<std::size_t> pid, int value);
  std::string FormatPidDifference(std::optional<std::size_t> pid, int value);
  const Pid* TargetOf(std::optional<std::size_t> pid) const;

  UserAccess access_;
  std::vector<Pid> pids_;
  RuleRecords switching_;
  RuleRecords displays_;
  ConnectionRequests probe_;
  EditFamily edit_;
};

}  // namespace orv::pid
