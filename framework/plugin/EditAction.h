#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "plugin/HostTable.h"
#include "ui/CDialog.h"

namespace orv {

class EditFamily;

// One action of the host, from its DEB to its RST. The usual road:
//
//   Edit -> Admit -> Run the dialog -> Commit (write, transmit) -> FEM ends it
//
// A step that answers false has already ended the action. Any step can find that the host has meanwhile
// released the action, begun another or closed the configuration; nothing is written from then on.
class EditAction {
 public:
  EditAction(EditFamily& family, std::string tag) : family_(family), tag_(std::move(tag)) {}

  const std::string& tag() const { return tag_; }
  // For modules whose tags are one letter followed by the name of the object to edit.
  std::string ObjectInTag() const { return tag_.empty() ? tag_ : tag_.substr(1); }
  bool IsCurrent() const;

  // Tells the host that the action is over; says nothing for an action that was taken over.
  void End();
  // Closes the dialog too.
  void Abort();

  // Names the table under edit, whose checks now wait for RST.
  void Edit(const std::string& table);
  // The same, keeping the table's words as they are now, before any host call can replace the copy: Commit
  // then writes an edit only where it differs from them, so that an OK that changed nothing writes nothing,
  // whatever the host's copy has become meanwhile.
  void Edit(const HostTable& table);
  const std::string& edited() const { return edited_; }
  void FinishEditing() { editing_ = false; }

  // Refuses a table that was never checked or is malformed. `wellFormed` says whether the present copy
  // parses, for it may be newer than the state.
  bool Admit(const ControlledTable& table, bool wellFormed) {
    return Admit(table.state, wellFormed, table.name);
  }
  bool Admit(CheckState state, bool wellFormed, const std::string& captionOf);
  // The same for the value parsed from the table before any host call, which the action then edits: the
  // table's copy may be replaced, with any length, under any later host call. Nothing when refused.
  template <class Parsed>
  std::optional<Parsed> Admit(const ControlledTable& table, std::optional<Parsed> parsed) {
    return Admit(table.state, std::move(parsed), table.name);
  }
  template <class Parsed>
  std::optional<Parsed> Admit(CheckState state, std::optional<Parsed> parsed, const std::string& captionOf) {
    if (!Admit(state, parsed.has_value(), captionOf)) return std::nullopt;
    return parsed;
  }
  void Refuse(TextId reason, const std::string& captionOf = {});

  // Runs a modal dialog. True when the user confirmed and the action is still current.
  bool Run(CDialog& dialog);
  // The same for a dialog whose OK writes before it closes, so that a refused write is shown over it.
  bool Run(CDialog& dialog, CDialog::Handler write);
  // Runs the dialog and commits the table that `edited` then makes, as Commit does: the write from its OK,
  // the transmission once it has closed.
  void RunAndCommit(CDialog& dialog, const HostTable& kept, const std::function<EcuTable()>& edited);
  // Shows a modeless dialog, which the action keeps until it is released or taken over.
  bool Open(std::unique_ptr<CDialog> window);
  CDialog* OpenDialog() const;

  // Writes the edit if it differs from the table as Edit kept it, or else from the copy. Then transmits it
  // while a write of the family counts (EditRules::written), and otherwise only ends the action. The copy is
  // left to the host's VAL.
  void Commit(const HostTable& kept, const EcuTable& edited);
  void Commit(const std::string& variable, int kept, int edited);
  // The same, for a module that decides itself whether the edit must be written.
  void Commit(const std::string& table, bool changed, const EcuTable& edited);
  // That Commit in two steps, for a dialog that writes from its OK, before it closes: WriteEdit while it is
  // open, which answers false when the write failed, then TransmitEdit with that answer once it has closed.
  bool WriteEdit(const std::string& table, bool changed, const EcuTable& edited);
  bool WriteEdit(const HostTable& kept, const EcuTable& edited);
  void TransmitEdit(const std::string& table, bool written);

  // Whether the transmission step still follows an OK whose write was refused (EditRules).
  bool TransmitsAfterFailedWrite() const;

  // The steps of Commit, for an action that writes several tables.
  bool Write(const std::string& table, const EcuTable& words);
  bool Write(const std::string& variable, int value);
  // The same for a value that completes what the action has just written: it goes even once an RST has
  // released the action meanwhile, so that the host's document is not left with half an edit, but not once
  // another action has taken over or the configuration has closed.
  bool WriteWithLast(const std::string& table, const EcuTable& words);
  bool WriteWithLast(const std::string& variable, int value);
  // A value that gives the engine back to itself is written however the action stands: the host may have
  // come back in and ended it under an earlier write of the same release. A refusal ends the action.
  bool WriteRelease(const std::string& variable, int value);
  // Ends the action at once when there is nothing to send or no machine to send it to, else at the last FEM.
  void Transmit(const Names& names);
  // The same without asking whether a machine is there. The names of `unawaited` follow those sent, even
  // when an RST has released the action meanwhile or another has taken over, for the machine would otherwise
  // hold half an edit; their FEM is not waited for.
  void Send(const Names& names, const Names& unawaited = {});
  // Whether the slot is a live one whose machine is connected.
  bool ReachesMachine() const;

  // Makes FEM and ERR react to a name that the action has not transmitted.
  void Follow(const std::string& name) { followed_.insert(name); }
  bool IsFollowing(const std::string& name) const { return followed_.contains(name); }
  // The work of ERR, for any name. Under the action's modal dialog, the ERR of a transmission that an earlier
  // action of a family sharing the running bit sent, and that the host had not yet answered, shows its box
  // but ends nothing, as its FEM would not.
  void ReportTransmissionError(const std::string& name, const std::function<void()>& beforeEnding = {});

 private:
  friend class EditFamily;
  enum class Standing { Running, Released, Superseded };

  Host& host() const;
  bool Proceed();
  // When a write goes: while the action is current, also once an RST has released it (but not once another
  // has taken over or the configuration has closed), or however the action stands.
  enum class Goes { WhileCurrent, AfterReset, Always };
  bool WriteWith(const std::function<bool()>& write, Goes goes = Goes::WhileCurrent);
  void CommitWith(const std::string& name, bool changed, const std::function<bool()>& write);
  bool WriteChange(bool changed, const std::function<bool()>& write);
  bool Changes(const HostTable& kept, const EcuTable& edited) const;
  void NoteTransmitted(const std::string& name);
  void StopAwaiting(const std::string& name);
  void Leave(Standing standing);

  EditFamily& family_;
  std::string tag_;
  Standing standing_ = Standing::Running;
  std::string edited_;
  std::optional<EcuTable> taken_;  // The edited table's words when Edit took it up.
  bool editing_ = false;
  bool endedWhenOver_ = false;
  CDialog* modal_ = nullptr;
  std::unique_ptr<CDialog> modeless_;
  std::set<std::string> followed_;
  std::set<std::string> awaited_;
  std::set<std::string> unanswered_;  // Sent, with neither FEM nor ERR yet.
};

}  // namespace orv
