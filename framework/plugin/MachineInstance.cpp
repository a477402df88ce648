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

}  // namespace orv
