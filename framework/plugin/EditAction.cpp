#include "plugin/EditAction.h"

#include <utility>

#include "plugin/EditFamily.h"

namespace orv {

Host& EditAction::host() const { return family_.machine_.host(); }

bool EditAction::IsCurrent() const {
  return standing_ == Standing::Running &&
         (family_.machine_.IsLoaded() || family_.rules_.atClose != AtClose::Dismiss);
}

void EditAction::End() {
  if (standing_ == Standing::Superseded) return;
  // Once released or closed, the host hears of the action's end once, whichever step finds it over.
  if (!IsCurrent() && std::exchange(endedWhenOver_, true)) return;
  const bool untagged = standing_ == Standing::Released && family_.rules_.endsResetActionUntagged;
  host().EndHostAction(untagged ? std::string() : tag_);
}

void EditAction::Abort() {
  if (CDialog* dialog = OpenDialog()) dialog->Dismiss();
  End();
}

bool EditAction::Proceed() {
  const bool current = IsCurrent();
  if (!current) End();
  return current;
}

void EditAction::Edit(const std::string& table) {
  edited_ = table;
  taken_.reset();
  editing_ = standing_ == Standing::Running;
  if (family_.rules_.follows == Follows::EditedTable) Follow(table);
}

void EditAction::Edit(const HostTable& table) {
  Edit(table.name);
  taken_ = table.words;
}

bool EditAction::Admit(CheckState state, bool wellFormed, const std::string& captionOf) {
  const EditRules& rules = family_.rules_;
  const bool repairable = rules.repairsMalformed && state == CheckState::Malformed;
  if ((IsReadable(state) || repairable) && wellFormed) return true;
  Refuse(state == CheckState::NotChecked ? rules.notReceived : rules.unknownFormat, captionOf);
  return false;
}

void EditAction::Refuse(TextId reason, const std::string& captionOf) {
  const bool captioned = family_.rules_.captionInRefusal && !captionOf.empty();
  ShowMachineMessage(host(), (captioned ? CaptionLine(host(), captionOf) : Text()) + LoadTextW(reason));
  End();
}

bool EditAction::Run(CDialog& dialog) {
  if (!Proceed()) return false;
  modal_ = &dialog;
  const bool confirmed = dialog.DoModal();
  modal_ = nullptr;
  if (confirmed) return Proceed();
  End();
  return false;
}

bool EditAction::Open(std::unique_ptr<CDialog> window) {
  if (!Proceed()) return false;
  modeless_ = std::move(window);
  if (!modeless_->Create()) {
    End();
    return false;
  }
  modeless_->OnFailure([this] { End(); });
  modeless_->Show(true);
  return true;
}

CDialog* EditAction::OpenDialog() const {
  CDialog* dialog = modal_ ? modal_ : modeless_.get();
  return dialog && dialog->IsOpen() ? dialog : nullptr;
}

bool EditAction::Run(CDialog& dialog, CDialog::Handler write) {
  dialog.OnConfirmed(std::move(write));
  return Run(dialog);
}

void EditAction::RunAndCommit(CDialog& dialog, const HostTable& kept,
                              const std::function<EcuTable()>& edited) {
  bool written = false;
  if (Run(dialog, [&] { written = WriteEdit(kept, edited()); })) TransmitEdit(kept.name, written);
}

bool EditAction::Changes(const HostTable& kept, const EcuTable& edited) const {
  const bool taken = taken_ && kept.name == edited_;
  return edited != (taken ? *taken_ : kept.words);
}

void EditAction::Commit(const HostTable& kept, const EcuTable& edited) {
  CommitWith(kept.name, Changes(kept, edited), [&] { return Write(kept.name, edited); });
}

void EditAction::Commit(const std::string& variable, int kept, int edited) {
  CommitWith(variable, edited != kept, [&] { return Write(variable, edited); });
}

void EditAction::Commit(const std::string& table, bool changed, const EcuTable& edited) {
  CommitWith(table, changed, [&] { return Write(table, edited); });
}

bool EditAction::WriteEdit(const std::string& table, bool changed, const EcuTable& edited) {
  // One that is over is ended by its dialog's Run.
  return IsCurrent() && WriteChange(changed, [&] { return Write(table, edited); });
}

bool EditAction::WriteEdit(const HostTable& kept, const EcuTable& edited) {
  return WriteEdit(kept.name, Changes(kept, edited), edited);
}

void EditAction::CommitWith(const std::string& name, bool changed, const std::function<bool()>& write) {
  if (Proceed()) TransmitEdit(name, WriteChange(changed, write));
}

bool EditAction::WriteChange(bool changed, const std::function<bool()>& write) {
  const bool failed = changed && !write();
  if (!failed || family_.rules_.refusedWriteEndsEditing) FinishEditing();
  return !failed;
}

void EditAction::TransmitEdit(const std::string& table, bool written) {
  // After a failed write this ends the action a second time, as the host has always seen it.
  const bool sends = family_.written_ && (written || TransmitsAfterFailedWrite());
  Transmit(sends ? Names{table} : Names{});
}

bool EditAction::TransmitsAfterFailedWrite() const { return family_.rules_.transmitsAfterFailedWrite; }

bool EditAction::Write(const std::string& table, const EcuTable& words) {
  return WriteWith([&] { return host().WriteHostShortTable(table, words); });
}

bool EditAction::Write(const std::string& variable, int value) {
  return WriteWith([&] { return host().WriteHostInt(variable, value); });
}

bool EditAction::WriteWithLast(const std::string& table, const EcuTable& words) {
  return WriteWith([&] { return host().WriteHostShortTable(table, words); }, Goes::AfterReset);
}

bool EditAction::WriteWithLast(const std::string& variable, int value) {
  return WriteWith([&] { return host().WriteHostInt(variable, value); }, Goes::AfterReset);
}

bool EditAction::WriteRelease(const std::string& variable, int value) {
  return WriteWith([&] { return host().WriteHostInt(variable, value); }, Goes::Always);
}

bool EditAction::WriteWith(const std::function<bool()>& write, Goes goes) {
  const bool goesAnyway =
      goes == Goes::Always ||
      (goes == Goes::AfterReset && standing_ == Standing::Released && family_.machine_.IsLoaded());
  if (!goesAnyway && !Proceed()) return false;
  if (!write()) {
    End();
    return false;
  }
  if (standing_ == Standing::Running) family_.written_ = true;
  return true;
}

void EditAction::Transmit(const Names& names) {
  const bool reachable = IsCurrent() && !names.empty() && ReachesMachine();
  Send(reachable ? names : Names{});
}

bool EditAction::ReachesMachine() const {
  if (!family_.rules_.linkStateBeforeSlot) return host().IsLive() && host().IsConnected();
  const bool connected = host().IsConnected();
  return connected && host().IsLive();
}

void EditAction::Send(const Names& names, const Names& unawaited) {
  if (standing_ != Standing::Running) return;
  if (names.empty()) return End();
  // All of them beforehand: a FEM may arrive from inside the first request. The unawaited ones hold the end
  // back until they are sent.
  awaited_.insert(names.begin(), names.end());
  awaited_.insert(unawaited.begin(), unawaited.end());
  followed_.insert(names.begin(), names.end());
  // The unawaited ones go with what was sent before them, even once an RST has released the action or another
  // has taken over: the names are this action's own, and the machine would otherwise keep half an edit. Such
  // a late one's answer is the family's to expect, as that of any retired action.
  for (const Names* list : {&names, &unawaited}) {
    for (const std::string& name : *list) {
      const bool late = list == &unawaited && standing_ != Standing::Running;
      if (standing_ != Standing::Running && !late) return;
      if (late && !family_.machine_.IsLoaded()) return;
      if (!late && !IsCurrent()) return End();
      std::set<std::string>& unanswered = late ? family_.unanswered_ : unanswered_;
      unanswered.insert(name);
      if (!host().SendHostCommand(name)) {
        unanswered.erase(name);
        return End();
      }
      if (list == &unawaited) StopAwaiting(name);
    }
  }
}

void EditAction::NoteTransmitted(const std::string& name) {
  unanswered_.erase(name);
  StopAwaiting(name);
}

void EditAction::StopAwaiting(const std::string& name) {
  awaited_.erase(name);
  // Under an open dialog the FEM belongs to an earlier transmission.
  if (awaited_.empty() && !modal_) End();
}

void EditAction::ReportTransmissionError(const std::string& name, const std::function<void()>& beforeEnding) {
  // An earlier action's transmission that fails under this one's dialog ends nothing, as its FEM would not.
  // Its box is shown all the same: nothing else tells the user that the table never reached the machine, and
  // nothing sends it again when this dialog is cancelled or edits another table.
  const bool earlier = modal_ && family_.Unanswered().contains(name);
  if (!earlier) unanswered_.erase(name);
  const auto code = host().ReadHostTransmissionErrorCode(name);
  if (code == 0) return;
  if (code) {
    const ErrorCaption caption = family_.rules_.captionInTransmissionError;
    Text message = caption == ErrorCaption::BeforeErrorText ? CaptionLine(host(), name) : Text();
    const auto reason = host().ReadHostTransmissionErrorText(name);
    if (caption == ErrorCaption::AfterErrorText) message = CaptionLine(host(), name);
    message += LoadTextW(IDS_TRANSMISSION_ERROR) + L'\n';
    if (reason) message += *reason + L'\n';
    ShowMachineMessage(host(), message + LoadTextW(IDS_ACTION_ABORTED));
  }
  if (!earlier) {
    if (beforeEnding) beforeEnding();
    End();
  }
}

void EditAction::Leave(Standing standing) {
  standing_ = standing;
  if (CDialog* dialog = OpenDialog()) dialog->Dismiss();
  editing_ = false;
}

}  // namespace orv
