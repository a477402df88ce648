#pragma once

#include "CommandCheck.h"
#include "dialogs/UserAccess.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/EditFamily.h"

namespace orv::cmp {

// The ECU's complementary commands: each has a table that names the inputs of its map, and a variable
// that tells the user whether its configuration is active.
class CommandMachine : public ControlledMachine {
 public:
  explicit CommandMachine(Host& host);

  void OnCommandTableChanged(const std::string& name);
  void OnKnockActivationChanged(const std::string& name);

  void BeginEdit(const std::string& tag);
  EditFamily& edit() { return edit_; }

 private:
  struct Command {
    ControlledTable table;
    std::string map;
    std::string stateVariable;
  };

  bool Load(const std::string& descriptor) override;
  void Start() override { CheckAll(); }
  bool IsConfigurationUsable() const override;
  void OpenReports() override;

  bool LoadCommand(VariableId table, VariableId map);
  void CheckAll();
  void Check(std::size_t k);
  void CheckOrDefer(const std::string& table, std::size_t k);
  void PushKnockObjects(const Command& command);
  void EditCommand(EditAction& action, std::size_t k);
  std::optional<std::size_t> FindCommand(const std::string& tag);

  UserAccess access_;
  HostValue activation_;
  std::vector<Command> commands_;
  std::optional<std::size_t> knockCommand_;
  bool knockRuleViolated_ = false;
  EditFamily edit_;
};

}  // namespace orv::cmp
