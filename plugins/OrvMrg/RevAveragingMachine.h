#pragma once

#include "dialogs/UserAccess.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/EditFamily.h"

namespace orv::mrg {

// Rev averaging reads a map of one axis; this keeps the variable that indexes it.
class RevAveragingMachine : public ControlledMachine {
 public:
  explicit RevAveragingMachine(Host& host);

  void OnConfigTableChanged(const std::string& name);

  void BeginEdit(const std::string& tag);
  EditFamily& edit() { return edit_; }

 private:
  bool Load(const std::string& descriptor) override;
  void Start() override { Check(); }
  bool IsConfigurationUsable() const override { return IsUsable(config_.state); }

  bool LoadConfigTable(VariableId id);
  void Check();
  void PublishScaleInput();

  UserAccess access_;
  ControlledTable config_;  // Nameless on a machine that does not use rev averaging.
  std::string outputMap_;
  EditFamily edit_;
};

}  // namespace orv::mrg
