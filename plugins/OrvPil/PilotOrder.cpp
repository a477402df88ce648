#include <set>

#include "CVekCalOrdDialog.h"
#include "PilotMachine.h"
#include "resource.h"

namespace orv::pil {
namespace {

// The order is a permutation of the module numbers. A repaired table is known to have its shape.
Findings CheckOrderTable(const EcuTable& words, std::size_t modules, bool shapeKnown) {
  if (!shapeKnown && !HasWordCount(words, modules + 1)) return Findings::Malformed(IDS_UNKNOWN_ORDER);
  Findings findings;
  std::set<Word> seen;
  for (std::size_t j = 1; j < words.size(); ++j) {
    if (words[j] >= modules) {
      findings.Add(IDS_ORDINAL_TOO_LARGE);
      break;
    }
    if (!seen.insert(words[j]).second) {
      findings.Add(IDS_ORDINAL_TWICE);
      break;
    }
  }
  return findings;
}

}  // namespace

void PilotMachine::BeginOrderEdit(const std::string& tag) {
  EditAction* action = ordering_.Begin(tag);
  if (!action) return;
  action->Edit(orderTable_.name);
  // A table re-read while its control waits may have another shape than the one controlled.
  const EcuTable& words = orderTable_.words;
  const auto order = action->Admit(
      orderTable_.state, HasWordCount(words, modules_.size() + 1) ? std::optional(words) : std::nullopt, {});
  if (order) RunOrderDialog(*action, *order);
}

void PilotMachine::RunOrderDialog(EditAction& action, const EcuTable& order) {
  CVekCalOrdDialog dialog(*this, MachineTitle(host_, LoadTextW(IDS_ORDER_TITLE)), order);
  // Written from OK, so that a refusal is shown over the dialog.
  bool failed = false;
  const auto write = [&] {
    if (!action.IsCurrent()) return;
    // An order left as it was admitted is not written, whatever the host's copy has become since.
    const EcuTable& edited = dialog.order();
    const bool changed = edited != order;
    failed = changed && !action.Write(orderTable_.name, edited);
    if (changed && !failed) {
      orderCopy_ = edited;
      orderWritten_ = true;
    }
    if (!failed) action.FinishEditing();
  };
  if (!action.Run(dialog, write)) return;
  if (failed && !action.TransmitsAfterFailedWrite()) return action.Transmit({});
  // Once written, the order is transmitted at every OK until the host releases the action, a refused one
  // included.
  action.Transmit(orderWritten_ ? Names{orderTable_.name} : Names{});
}

void PilotMachine::AbortOrderEdit(const std::string& tag) {
  if (ordering_.IsRunning(tag)) orderWritten_ = false;
  ordering_.Reset(tag);
}

bool PilotMachine::CheckOrder() {
  const unsigned control = ++orderControls_;
  // A control that began meanwhile, for a newer copy, has judged the order and reported it in its place.
  const auto overtaken = [&] { return orderControls_ != control; };
  const bool repaired =
      !host_.IsLive() && !orderCopy_.empty() && host_.IsReceived(orderTable_.name) && RepairOrderTable();
  if (overtaken()) return orderTable_.state == CheckState::Consistent;
  const Findings findings = orderTable_.Control(host_, [&](const EcuTable& words) {
    Findings found = CheckOrderTable(words, modules_.size(), repaired);
    if (!repaired && found.state() != CheckState::Malformed) orderCopy_ = words;
    return found;
  });
  if (!overtaken()) report_.SetOrderText(JoinTexts(findings.texts()));
  return orderTable_.state == CheckState::Consistent;
}

// An offline document keeps the size of the last order that was valid; modules that the host's table lacks
// are calculated in their own place.
bool PilotMachine::RepairOrderTable() {
  EcuTable repaired = orderCopy_;
  for (std::size_t j = 1; j < repaired.size(); ++j) {
    repaired[j] = j < orderTable_.words.size() ? orderTable_.words[j] : static_cast<Word>(j - 1);
  }
  orderCopy_ = repaired;
  if (repaired == orderTable_.words) return true;
  if (!orderEcho_.Write(host_, orderTable_.name, repaired)) return false;
  orderTable_.words = repaired;
  return true;
}

}  // namespace orv::pil
