#pragma once

#include "LimiterTable.h"
#include "dialogs/MapInputAccess.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/EditFamilies.h"
#include "plugin/MigratingTable.h"

namespace orv::lim {

// Keeps the engine speed limiter's configuration, and the variables that index its maps.
class LimiterMachine : public ControlledMachine {
 public:
  explicit LimiterMachine(Host& host);

  void OnConfigTableChanged(const std::string& name);

  // Two kinds of action, of which one at a time: the limiter's settings, and a map's scale inputs.
  void BeginLimiterEdit(const std::string& tag);
  void BeginMapEdit(const std::string& tag);
  EditFamilies& edits() { return edits_; }

 private:
  bool Load(const std::string& descriptor) override;
  void Start() override { Check(); }
  bool IsConfigurationUsable() const override { return IsUsable(config_.state); }

  bool LoadDescriptor(const std::string& name);
  void Check();
  void PublishScaleInputs(const LimiterTable& table);
  void EditMap(EditAction& action, LimiterMap map);

  MapInputAccess access_;
  Word allowedModes_ = 0;
  MigratingTable config_;
  MigrationEcho configEcho_;
  std::array<std::string, kMapCount> maps_;  // By LimiterMap.
  EditFamily limiterEdit_;
  EditFamily mapEdit_;
  EditFamilies edits_{limiterEdit_, mapEdit_};
};

}  // namespace orv::lim
