#include "Actuator.h"

namespace orv::cal {

// Forced even by a command that is refused: there is no knowing how far it got. The release's own command
// leaves the engine forced by whatever came in while it was being sent.
bool Actuator::WriteCalibrationCommand(Command command) {
  if (command == kRelease) {
    return hold_.ReleaseThrough(
        [&] { return host_.WriteHostInt(variable_, command) && host_.SendHostCommand(variable_); });
  }
  hold_.Force();
  if (!host_.WriteHostInt(variable_, command)) return false;
  hold_.Force();
  return host_.SendHostCommand(variable_);
}

bool Actuator::Release() { return hold_.Release(); }

}  // namespace orv::cal
