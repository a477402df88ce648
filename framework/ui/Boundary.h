#pragma once

// Every way into a plug-in, export or window procedure, goes through Guarded().

#include <memory>
#include <vector>

namespace orv {

// Frees `object` once no call into the plug-in is running. A message box, a dialog or a host call can let
// the host back in, so whatever that inner call discards may still be in use further up the stack.
void FreeWhenIdle(std::shared_ptr<void> object);

// Marks a call into the plug-in for as long as it lives.
class RunningCall {
 public:
  RunningCall() noexcept;
  RunningCall(const RunningCall&) = delete;
  RunningCall& operator=(const RunningCall&) = delete;
  ~RunningCall();

  // The checked build stops here, so that no test can miss an exception.
  static void NoteException() noexcept;

 private:
  friend void FreeWhenIdle(std::shared_ptr<void> object);
  std::vector<std::shared_ptr<void>> discarded_;
};

// Runs `work`, and `recover` if that throws. No exception leaves.
template <class Work, class Recover>
void Guarded(Work&& work, Recover&& recover) noexcept {
  RunningCall call;
  try {
    work();
  } catch (...) {
    RunningCall::NoteException();
    try {
      recover();
    } catch (...) {
      // Nothing is left to try, and the host must not see it.
    }
  }
}

template <class Work>
void Guarded(Work&& work) noexcept {
  Guarded(work, [] {});
}

}  // namespace orv
