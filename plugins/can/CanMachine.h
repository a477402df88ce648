#pragma once

#include <set>

#include "CanBus.h"
#include "CanCheck.h"
#include "CanTables.h"
#include "dialogs/UserAccess.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/EditFamily.h"

namespace orv::can {

// The frames that one auxiliary CAN bus of a machine emits and receives, and the variables they fill.
class CanMachine : public ControlledMachine {
 public:
  CanMachine(Host& host, const CanBus& bus);

  void OnFrameTableChanged(const std::string& name);      // VAL
  void OnCompanionTableChanged(const std::string& name);  // VER
  void OnSensorTableChanged(const std::string& name);     // SEN
  void OnConnection(const std::string&);                  // CON
  void OnDisconnection(const std::string&);               // DEC

  void BeginSetting(const std::string& tag);
  EditFamily& edit() { return edit_; }

  // The value of a reception variable, or of a map on one, in decimal; any other in hexadecimal.
  std::string FormatValue(VariableId id, int value, bool difference);

 private:
  // A reception variable and the companion variable that mirrors it.
  struct VariablePair {
    VariableId receptionId;
    VariableId companionId;
    std::string reception{};
    std::string companion{};
  };
  struct Outcome {
    bool structureGood;
    bool contentGood;
  };

  bool Load(const std::string& descriptor) override;
  void Start() override;
  bool IsConfigurationUsable() const override { return IsUsable(frameTable_.state); }

  bool ReadDescriptor(const std::string& name);
  bool ReadSensorTable();
  bool TagHeadings();

  void RunHomogeneityControl();
  // Nothing when a newer control has judged a table read again meanwhile.
  std::optional<FrameTableInspection> Inspect(MaskLimit limit);
  std::optional<Outcome> CheckFrameTable();
  std::optional<Outcome> RepairFrameTable();
  void SyncCompanionTable();
  void RequestOnConnection();
  void CheckOrDefer();

  // Whether `name` is the reception variable of one of `pairs`.
  static bool Receives(std::span<const VariablePair> pairs, const std::string& name);
  bool IsReceptionVariable(VariableId id);
  bool MayBeEmitted(VariableId id);
  std::uint32_t EmissionClasses() const { return access_.ClassesOf(kListSel | kListInf | kListRme); }
  std::vector<std::string> ReceptionNames() const;

  void SetGeneralText(const Text& text);
  void SetFrameLine(std::size_t frame, const Text& text);

  const CanBus& bus_;
  UserAccess access_;
  CanBusHeader header_;
  ControlledTable frameTable_;
  bool hasPassedStructure_ = false;  // Since the load: the repair works only on a table once known good.
  HostTable companionTable_;
  EcuTable companionSnapshot_;
  HostTable sensorTable_;
  bool sensorTableUsable_ = false;
  std::set<VariableId> requestedSensors_;
  std::vector<VariablePair> pairs_;
  std::set<VariableId> used_;
  bool connectPending_ = false;
  unsigned controls_ = 0;  // Begun since the load.
  EchoGuard frameEcho_;
  EchoGuard companionEcho_;
  EditFamily edit_;
};

}  // namespace orv::can
