#include "Actuator.h"

namespace orv::cal {

// Forced even by a command that is refused: there is no knowing how far it got.
bool Actuator::WriteCalibrationCommand(Command command) {
  hold_.Force();
  if (!host_.WriteHostInt(variable_, command)) return false;
  hold_.Force();
  if (!host_.SendHostCommand(variable_)) return false;
  if (command == kRelease) hold_.Released();
  return true;
}

bool Actuator::Release() { return hold_.Release(); }

}  // namespace orv::cal
