#pragma once

#include <array>
#include <set>

#include "SpeedConfiguration.h"
#include "dialogs/MapInputAccess.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/ConnectionRequests.h"
#include "plugin/EditFamily.h"

namespace orv::vit {

// Keeps each speed measurement's configuration table, its five parameter variables and its speed limit maps
// in step, and switches the measurement's objects with its input.
class SpeedMachine : public ControlledMachine {
 public:
  explicit SpeedMachine(Host& host);

  void OnConfigTableChanged(const std::string& name);
  void OnSensorTableChanged(const std::string& name);
  void OnStateChanged(const std::string& name);
  void OnParameterChanged(Parameter parameter, const std::string& name);
  void OnConnected(const std::string& name) { connection_.OnConnected(name); }

  void BeginEdit(const std::string& tag);
  EditFamily& edit() { return edit_; }

 private:
  struct Configuration {
    VariableId input = kNoVariable;
    std::array<std::string, 2> requested;  // Variables 1 and 2.
    std::array<std::string, kSpeedLimitMaps> maps;
    std::array<std::string, kParameters> parameters;
    ControlledTable table;
    bool parametersSynced = false;  // Once the check has written them, and except while it does.
  };

  bool Load(const std::string& descriptor) override;
  void Start() override;
  bool IsConfigurationUsable() const override;
  void OpenReports() override;

  bool ParseDescriptor(const std::string& name);
  bool LoadConfiguration(const DescriptorTable& ids, std::size_t first);
  bool ScanInputs();
  Configuration* Find(const std::string& table);
  // The first measurement with a minimum map of that name, else the first with such a maximum map.
  std::optional<std::pair<Configuration*, SpeedLimitMap>> FindMap(const std::string& map);
  bool IsActive(const Configuration& configuration) const;
  void Check(Configuration& configuration);
  void WriteParameters(Configuration& configuration, const SpeedConfigRecord& record);
  void Push(const Configuration& configuration);
  void PushAll();
  void WriteBack(Configuration& configuration);
  std::optional<Names> RequestedOnConnection();

  MapInputAccess access_;
  HostTable inputTable_;
  std::set<VariableId> activeInputs_;
  std::vector<Configuration> configurations_;
  EchoGuard echo_;
  ConnectionRequests connection_;
  EditFamily edit_;
};

}  // namespace orv::vit
