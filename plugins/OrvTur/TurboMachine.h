#pragma once

#include "TurboPackTable.h"
#include "dialogs/MapInputAccess.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/EditFamily.h"
#include "plugin/MigratingTable.h"

namespace orv::tur {

// The turbo module drives one or more packs; this keeps the variables that index each pack's maps.
class TurboMachine : public ControlledMachine {
 public:
  explicit TurboMachine(Host& host);

  void OnPackTableChanged(const std::string& name);

  void BeginEdit(const std::string& tag);
  EditFamily& edit() { return edit_; }

 private:
  struct Pack {
    MigratingTable table{};
    std::array<std::string, kMapsPerPack> maps{};  // By PackMap.
  };

  bool Load(const std::string& descriptor) override;
  void OpenReports() override;
  void Start() override;
  bool IsConfigurationUsable() const override;

  bool LoadPacks(const DescriptorTable& ids);
  Pack* FindPack(const std::string& table);
  void CheckPack(std::size_t index);
  void PublishScaleInputs(const Pack& pack);
  void EditMap(EditAction& action, Pack& pack, PackMap map);

  MapInputAccess access_;
  std::vector<Pack> packs_;  // Fixed by the load: the deferred checks keep their addresses.
  MigrationEcho packEcho_;   // One for all the packs.
  EditFamily edit_;
};

}  // namespace orv::tur
