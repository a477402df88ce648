#include "plugin/MachineInstance.h"

#include "plugin/EditFamily.h"

namespace orv {

void MachineInstance::Retire() {
  for (EditFamily* family : families_) family->Release();
}

void MachineInstance::Abort() {
  for (EditFamily* family : families_) {
    if (EditAction* action = family->action()) action->Abort();
  }
}

void MachineInstance::HearAnswer(const std::string& name) {
  unanswered_.erase(name);
  for (EditFamily* family : families_) family->HearAnswer(name);
}

}  // namespace orv
