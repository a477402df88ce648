#pragma once

#include "dialogs/UserAccess.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/EditFamily.h"

namespace orv::dep {

class CVekCalDepDialog;

// Records how far and how long watched variables overshoot the limits of a map, one channel for each.
class OvershootMachine : public ControlledMachine {
 public:
  explicit OvershootMachine(Host& host);

  void OnTableChanged(const std::string& name);

  void BeginEdit(const std::string& tag);
  EditFamily& edit() { return edit_; }

 private:
  struct Channel {
    ControlledTable table{};
    std::string map{};  // The limits map.
    Word alarmModes = 0;
  };

  bool Load(const std::string& descriptor) override;
  bool LoadChannel(std::span<const std::int32_t> record);
  void OpenReports() override;
  void Start() override { CheckAll(); }
  bool IsConfigurationUsable() const override;

  void CheckAll();
  void ControlChannel(std::size_t line);
  std::size_t IndexOf(const Channel& channel) const {
    return static_cast<std::size_t>(&channel - channels_.data());
  }
  bool Admit(EditAction& action);
  void WriteTables(EditAction& action, const CVekCalDepDialog& dialog, Names& written);
  void Transmit(EditAction& action, const CVekCalDepDialog& dialog, Names written);

  UserAccess access_;
  std::vector<Channel> channels_;
  EditFamily edit_;
};

}  // namespace orv::dep
