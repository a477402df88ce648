#pragma once

#include <functional>

#include "host/Host.h"

namespace orv {

// Something that a plug-in forces on the engine, a motor drive or an advance, and the values that release it.
//
// The engine is held from the first forcing write until its release has reached it: a release that went
// out is awaited until the host answers its transmissions, and an ERR for one of them puts the engine back
// as it was last confirmed, forced. A release that the host refuses or reports failed is owed by the slot:
// every later export of the slot sends it again until it gets through, however the dialog or the action
// that forced the engine has ended. So is the release of a hold that goes away while it still holds the
// engine.
class EngineHold {
 public:
  EngineHold(Host& host, EngineRelease release) : host_(host), release_(std::move(release)) {}
  EngineHold(const EngineHold&) = delete;
  EngineHold& operator=(const EngineHold&) = delete;
  ~EngineHold();

  // Before a write that forces the engine: the engine no longer needs a release that is owed or awaited.
  void Force();
  // After that write and its transmission. `stillCurrent` is false when whatever would have released the
  // engine later, a dialog or an action, has gone meanwhile: its release then came too early, and goes now.
  void Forced(bool stillCurrent);
  bool IsHeld() const { return held_; }

  // Sends the release, if the engine is held. False when the host refused it, which the user has been told.
  bool Release();
  // Releases the engine by the caller's own writes, held or not: the host may hold what forces it, whoever
  // wrote that. `writes` is false when one was refused, which the user has been told; the release is then
  // owed, unless a write from inside the refusal forced the engine again.
  bool ReleaseThrough(const std::function<bool()>& writes);

 private:
  bool Follow(bool released, unsigned mark);

  Host& host_;
  EngineRelease release_;
  bool held_ = false;
};

}  // namespace orv
