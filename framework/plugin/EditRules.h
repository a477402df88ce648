#pragma once

#include "ecu/Findings.h"
#include "plugin/resource.h"

namespace orv {

// What a DEB does, after the busy message, about a running action of its own family. While an action of
// another family runs, or when the running one was released under the message, the new action is ended.
enum class Busy {
  TakeOver,            // The running action's dialog closes as cancelled; its tag is never ended.
  TakeOverUnlessOpen,  // As TakeOver; while the running action's dialog is open, as Refuse.
  Refuse,              // The new action is ended, unless it bears the running action's tag.
  GoOn,                // Always begins, and takes no notice of other families.
};

// For how long one successful write makes every OK transmit, changed or not.
enum class WrittenUntil { NextBegin, Reset, NextRun };

// Whether ERR puts the caption of the failed table in its message, and whether it asks the host for the
// caption before or after the host's error text.
enum class ErrorCaption { None, AfterErrorText, BeforeErrorText };

// What CLS does to a dialog of the family that is open.
enum class AtClose {
  Dismiss,         // It closes as cancelled, and its action is over.
  KeepUntilRun,    // It stays open and may go on writing, until the next RUN, which loads a new machine
                   // object and releases the action.
  KeepThroughRun,  // It stays open and may go on writing; the next RUN loads the same machine object again.
};

// Which names FEM and ERR react to, besides those that the action transmitted.
enum class Follows {
  EditedTable,
  TransmittedTables,  // No others.
  WrittenTable,       // The edited table, while a write of the family counts.
};

// How the actions of one family differ from another's.
struct EditRules {
  Busy whenBusy = Busy::TakeOver;
  TextId busy = IDS_BUSY;
  TextId notReceived = 0;
  TextId unknownFormat = IDS_UNKNOWN_FORMAT;
  bool repairsMalformed = false;  // A table found malformed is admitted all the same, if it parses.
  bool captionInRefusal = false;
  ErrorCaption captionInTransmissionError = ErrorCaption::None;
  Follows follows = Follows::EditedTable;
  // A FEM of any name, followed or not, ends an action that awaits nothing more.
  bool endsAtAnyFem = false;
  WrittenUntil written = WrittenUntil::Reset;
  // An OK whose write was refused still goes on to the transmission step, which sends the table as the host
  // holds it while an earlier write of the family counts (`written`). Off for a module whose refused write
  // leaves nothing to send.
  bool transmitsAfterFailedWrite = true;
  // A refused write ends the edit all the same, so that a change the host reports before its RST is checked
  // at once. Otherwise that check waits for the RST.
  bool refusedWriteEndsEditing = false;
  // A transmission asks for the machine's link state before it looks at the slot, so an offline document is
  // asked too.
  bool linkStateBeforeSlot = false;
  AtClose atClose = AtClose::Dismiss;
  // A restart leaves the table that the running action was editing under edit, until the new action edits
  // one itself or RST comes, so that its checks still wait.
  bool editSurvivesRestart = false;
  // A dialog that the host's RST closed ends its action without naming it, as that host expects.
  bool endsResetActionUntagged = false;
};

}  // namespace orv
