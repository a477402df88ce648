#pragma once

#include <functional>
#include <memory>
#include <set>

#include "plugin/EditAction.h"
#include "plugin/EditRules.h"
#include "plugin/MachineInstance.h"

namespace orv {

// The actions that one DEB export begins and one RST export releases; a member of its machine.
//
// Ending an action only tells the host. It stays the family's running action until the host's RST.
class EditFamily {
 public:
  EditFamily(MachineInstance& machine, const EditRules& rules);
  EditFamily(const EditFamily&) = delete;
  EditFamily& operator=(const EditFamily&) = delete;

  // DEB. Null when the action was refused, which the user and the host have then been told. The action
  // stays in memory for the rest of the export, whatever happens to it.
  EditAction* Begin(const std::string& tag);
  // RST: closes the dialog, runs the checks that waited and releases the action.
  void Reset(const std::string& tag);
  void OnTransmitted(const std::string& name);        // FEM
  void OnTransmissionError(const std::string& name);  // ERR

  EditAction* action() const { return action_.get(); }
  bool IsRunning() const { return action_ != nullptr; }
  bool IsRunning(const std::string& tag) const { return action_ && action_->tag() == tag; }
  // The running action's dialog, while it is open.
  template <class Dialog>
  Dialog* dialog() const {
    return action_ ? dynamic_cast<Dialog*>(action_->OpenDialog()) : nullptr;
  }

  // From EditAction::Edit until the edit is written or the action released; Cancel does not end it.
  bool IsEditing() const { return action_ && action_->editing_; }
  bool IsEditing(const std::string& table) const { return IsEditing() && action_->edited_ == table; }
  // Leaves `check` for RST, once for each `table`.
  void Defer(const std::string& table, std::function<void()> check);
  // Defers it only while that table is being edited.
  void CheckOrDefer(const std::string& table, const std::function<void()>& check);

  // --- For the life cycle.
  void HearAnswer(const std::string& name);
  void OnConfigurationClosed();
  bool OutlivesConfiguration() const;
  void Release();

 private:
  friend class EditAction;
  struct DeferredCheck {
    std::string table;
    std::function<void()> run;
  };

  bool IsMachineBusy() const;
  bool IsFollowing(const std::string& name) const;
  void Retire(EditAction& action);
  std::set<std::string>& Unanswered();
  bool MayBeginAfterBusyMessage() const;
  bool SparesRunningTag() const;
  void RunDeferredChecks();

  MachineInstance& machine_;
  EditRules rules_;
  std::unique_ptr<EditAction> action_;
  std::vector<DeferredCheck> deferred_;
  bool written_ = false;
  // What the family's earlier actions transmitted and the host has not yet answered, for a family that does
  // not share the machine's running bit; the others keep it in the machine.
  std::set<std::string> unanswered_;
};

}  // namespace orv
