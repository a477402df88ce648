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

bool EngineHold::Release() {
  if (!std::exchange(held_, false)) return true;
  if (host_.SendRelease(release_)) return true;
  // Unless a write from inside the refusal forced the engine again, which a later Release() will answer.
  if (!held_) host_.OweRelease(release_);
  return false;
}

bool EngineHold::ReleaseThrough(const std::function<bool()>& writes) {
  host_.WithdrawRelease(release_);
  held_ = false;
  if (writes()) return true;
  if (!held_) host_.OweRelease(release_);
  return false;
}

void EngineHold::Released() {
  held_ = false;
  host_.WithdrawRelease(release_);
}

void EngineHold::Owe() {
  if (std::exchange(held_, false)) host_.OweRelease(release_);
}

}  // namespace orv
