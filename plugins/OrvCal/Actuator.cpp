#include "Actuator.h"

#include <utility>

namespace orv::cal {

bool Actuator::WriteCalibrationCommand(Command command) {
  forced_ = true;  // Even by a command that is refused: there is no knowing how far it got.
  if (!host_.WriteHostInt(variable_, command)) return false;
  forced_ = true;  // Again: this write may have undone a release that came in while it was under way.
  if (!host_.SendHostCommand(variable_)) return false;
  if (command == kRelease) forced_ = false;
  return true;
}

bool Actuator::Release() {
  if (!std::exchange(forced_, false)) return true;
  return host_.WriteHostInt(variable_, kRelease) && host_.SendHostCommand(variable_);
}

}  // namespace orv::cal
