#include "CVekCalOrdDialog.h"
#include "PilotMachine.h"
#include "resource.h"

namespace orv::pil {

void PilotMachine::BeginOrderEdit(const std::string& tag) {
  EditAction* action = ordering_.Begin(tag);
  if (!action) return;
  action->Edit(orderTable_.name);
  // A table re-read while its control waits may have another shape than the one controlled.
  if (!action->Admit(orderTable_.state, HasWordCount(orderTable_.words, modules_.size() + 1), {})) return;
  RunOrderDialog(*action);
}

void PilotMachine::RunOrderDialog(EditAction& action) {
  CVekCalOrdDialog dialog(*this, MachineTitle(host_, LoadTextW(IDS_ORDER_TITLE)), orderTable_.words);
  if (!action.Run(dialog)) return;
  const EcuTable& edited = dialog.order();
  if (edited != orderTable_.words) {
    if (!action.Write(orderTable_.name, edited)) return action.Transmit({});
    orderCopy_ = edited;
    orderWritten_ = true;
  }
  action.FinishEditing();
  // Once written, the order is transmitted at every OK until the host releases the action.
  action.Transmit(orderWritten_ ? Names{orderTable_.name} : Names{});
}

void PilotMachine::AbortOrderEdit(const std::string& tag) {
  if (ordering_.IsRunning(tag)) orderWritten_ = false;
  ordering_.Reset(tag);
}

}  // namespace orv::pil
