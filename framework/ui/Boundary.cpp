#include "ui/Boundary.h"

#include <exception>

namespace orv {
namespace {

// Plug-ins run on the host's user-interface thread only.
RunningCall* outermostCall = nullptr;

}  // namespace

RunningCall::RunningCall() noexcept {
  if (!outermostCall) outermostCall = this;
}

RunningCall::~RunningCall() {
  if (outermostCall == this) outermostCall = nullptr;
}

void RunningCall::NoteException() noexcept {
#ifdef ORV_CHECKED
  std::terminate();
#endif
}

void FreeWhenIdle(std::shared_ptr<void> object) {
  if (outermostCall) outermostCall->discarded_.push_back(std::move(object));
}

}  // namespace orv
