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
  return Follow(host_.SendRelease(release_), mark);
}

bool EngineHold::ReleaseThrough(const std::function<bool()>& writes) {
  host_.WithdrawRelease(release_);
  held_ = false;
  const unsigned mark = host_.AnswerMark();
  return Follow(writes(), mark);
}

// A release that went out is awaited from `mark` on, one that was refused is owed; unless a write from
// inside forced the engine again, which holds it again and is released later.
bool EngineHold::Follow(bool released, unsigned mark) {
  if (held_) return released;
  if (released) {
    host_.AwaitRelease(release_, mark);
  } else {
    host_.OweRelease(release_);
  }
  return released;
}

}  // namespace orv
