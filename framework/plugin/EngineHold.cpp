#include "plugin/EngineHold.h"

#include <utility>

namespace orv {

EngineHold::~EngineHold() {
  if (held_) host_.OweRelease(release_);
}

void EngineHold::Force() {
  host_.WithdrawRelease(release_);
  held_ = true;
}

void EngineHold::Forced(bool stillCurrent) {
  Force();
  if (!stillCurrent) Release();
}

bool EngineHold::Release() {
  if (!std::exchange(held_, false)) return true;
  const unsigned mark = host_.AnswerMark();
  if (host_.SendRelease(release_)) {
    if (!held_) host_.AwaitRelease(release_, mark);
    return true;
  }
  // Unless a write from inside the refusal forced the engine again, which a later Release() will answer.
  if (!held_) host_.OweRelease(release_);
  return false;
}

// Whatever forced the engine from inside the writes holds it again, and is released later.
bool EngineHold::ReleaseThrough(const std::function<bool()>& writes) {
  host_.WithdrawRelease(release_);
  held_ = false;
  const unsigned mark = host_.AnswerMark();
  const bool released = writes();
  if (held_) return released;
  if (released) {
    host_.AwaitRelease(release_, mark);
  } else {
    host_.OweRelease(release_);
  }
  return released;
}

}  // namespace orv
