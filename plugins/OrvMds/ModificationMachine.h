#pragma once

#include <map>

#include "ModificationTable.h"
#include "dialogs/UserAccess.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/EditFamily.h"

namespace orv::mds {

// Three groups of engine modifications, each switched on by a variable within a window. The machine keeps
// a readable note of them in an ECU text.
class ModificationMachine : public ControlledMachine {
 public:
  explicit ModificationMachine(Host& host);

  void OnConfigTableChanged(const std::string& name);
  void OnTitleChanged(const std::string& name);

  void BeginEdit(const std::string& tag);
  EditFamily& edit() { return edit_; }

 private:
  bool Load(const std::string& descriptor) override;
  void Start() override { Check(); }
  bool IsConfigurationUsable() const override { return IsUsable(config_.state); }
  void OpenReports() override;

  void Check();
  Activation LookUp(IdPair variable);
  // Names the groups' variables in `activations` when it is given.
  std::string BuildNote(std::map<std::string, std::size_t>* activations);
  void PrepareForEdit(ModificationTable& table, CheckState state);

  UserAccess access_;
  ControlledTable config_;
  std::string note_;
  // The activation variables that the note names, whose captions it shows.
  std::map<std::string, std::size_t> activations_;
  EditFamily edit_;
};

}  // namespace orv::mds
