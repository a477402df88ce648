#pragma once

#include "FuelTable.h"
#include "dialogs/UserAccess.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/EditFamily.h"

namespace orv::ffl {

// The fuel consumption that the ECU computes from one injector's flow, and the ways to reset it.
class FuelMachine : public ControlledMachine {
 public:
  explicit FuelMachine(Host& host);

  void OnConfigTableChanged(const std::string& name);
  void OnResetDone(const std::string& name);

  void BeginEdit(const std::string& tag);
  EditFamily& edit() { return edit_; }

 private:
  bool Load(const std::string& descriptor) override;
  void Start() override { Check(); }
  bool IsConfigurationUsable() const override { return IsUsable(config_.state); }

  void Check();
  // The copy that a dialog starts from: the default for a table of no use, and limits that fit.
  // The admitted table, with a reset variable of a table with errors checked again.
  FuelTable PreparedTable(FuelTable table, CheckState state,
                          const std::function<std::optional<ValueRange>(const std::string&)>& rangeOf);
  void ResetConsumptionNow(EditAction& action);

  UserAccess access_;
  ControlledTable config_;
  std::string resetCommand_;
  EditFamily edit_;
};

}  // namespace orv::ffl
