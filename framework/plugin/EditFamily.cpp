#include "plugin/EditFamily.h"

#include <algorithm>

#include "ui/Boundary.h"

namespace orv {

EditFamily::EditFamily(MachineInstance& machine, const EditRules& rules) : machine_(machine), rules_(rules) {
  machine.families_.push_back(this);
}

EditAction* EditFamily::Begin(const std::string& tag) {
  Host& host = machine_.host();
  if (!machine_.IsLoaded()) {
    machine_.ShowMajorError();
    host.EndHostAction(tag);
    return nullptr;
  }
  if (IsMachineBusy()) {
    ShowMachineMessage(host, rules_.busy);
    if (!machine_.IsLoaded() || !MayBeginAfterBusyMessage()) {
      if (!SparesRunningTag() || !IsRunning(tag)) host.EndHostAction(tag);
      return nullptr;
    }
  }

  if (rules_.written == WrittenUntil::NextBegin) written_ = false;
  auto superseded = std::exchange(action_, std::make_unique<EditAction>(*this, tag));
  EditAction* action = action_.get();
  if (superseded) {
    if (rules_.editSurvivesRestart) {
      action->edited_ = superseded->edited_;
      action->editing_ = superseded->editing_;
    }
    superseded->Leave(EditAction::Standing::Superseded);
    Retire(*superseded);
    FreeWhenIdle(std::move(superseded));
  }
  return action;
}

bool EditFamily::IsMachineBusy() const {
  if (rules_.whenBusy == Busy::GoOn) return IsRunning();
  return std::ranges::any_of(machine_.families_,
                             [](const EditFamily* family) { return family->IsRunning(); });
}

// Ending the new tag would end the running action, which goes on.
bool EditFamily::SparesRunningTag() const {
  return rules_.whenBusy == Busy::Refuse || rules_.whenBusy == Busy::TakeOverUnlessOpen;
}

bool EditFamily::MayBeginAfterBusyMessage() const {
  switch (rules_.whenBusy) {
    case Busy::TakeOver: return IsRunning();
    case Busy::TakeOverUnlessOpen: return IsRunning() && !action_->OpenDialog();
    case Busy::Refuse: return false;
    case Busy::GoOn: return true;
  }
  return false;
}

void EditFamily::Reset(const std::string& tag) {
  if (!IsRunning(tag)) return;
  EditAction* action = action_.get();
  action->Leave(EditAction::Standing::Released);
  RunDeferredChecks();
  // A message box on the way may have let a new action take over.
  if (action_.get() == action) Release();
}

void EditFamily::RunDeferredChecks() {
  for (const DeferredCheck& check : std::exchange(deferred_, {})) {
    if (machine_.IsLoaded()) check.run();
  }
}

void EditFamily::Release() {
  if (rules_.written != WrittenUntil::NextRun) written_ = false;
  if (auto action = std::move(action_)) {
    action->Leave(EditAction::Standing::Released);
    Retire(*action);
    FreeWhenIdle(std::move(action));
  }
}

void EditFamily::Retire(EditAction& action) {
  Unanswered().insert(action.unanswered_.begin(), action.unanswered_.end());
}

// The families that exclude each other share one running bit, and with it the record of what their earlier
// actions sent: an answer under one family's dialog may be for what another family's action sent.
std::set<std::string>& EditFamily::Unanswered() {
  return rules_.whenBusy == Busy::GoOn ? unanswered_ : machine_.unanswered_;
}

void EditFamily::HearAnswer(const std::string& name) {
  unanswered_.erase(name);
  if (action_) action_->unanswered_.erase(name);
}

bool EditFamily::IsFollowing(const std::string& name) const {
  if (!action_) return false;
  const bool written = rules_.follows == Follows::WrittenTable && written_ && name == action_->edited();
  return written || action_->IsFollowing(name);
}

void EditFamily::OnTransmitted(const std::string& name) {
  if (IsFollowing(name) || (action_ && rules_.endsAtAnyFem)) action_->NoteTransmitted(name);
}

void EditFamily::OnTransmissionError(const std::string& name) {
  // Under the running action's dialog, an error for what an earlier action sent is shown even when this
  // action has nothing to do with that table.
  const bool earlier = action_ && action_->modal_ && Unanswered().contains(name);
  if (IsFollowing(name) || earlier) action_->ReportTransmissionError(name);
}

void EditFamily::Defer(const std::string& table, std::function<void()> check) {
  if (std::ranges::find(deferred_, table, &DeferredCheck::table) == deferred_.end()) {
    deferred_.push_back({table, std::move(check)});
  }
}

void EditFamily::CheckOrDefer(const std::string& table, const std::function<void()>& check) {
  if (IsEditing(table)) return Defer(table, check);
  check();
}

void EditFamily::OnConfigurationClosed() {
  if (action_ && action_->modal_ && rules_.atClose == AtClose::Dismiss) action_->modal_->Dismiss();
}

bool EditFamily::OutlivesConfiguration() const {
  return rules_.atClose == AtClose::KeepThroughRun && action_ && action_->OpenDialog();
}

}  // namespace orv
