#pragma once

#include <functional>

namespace orv {

// The notifications that writes of ours will still cause: the host answers each write that it took with a
// notification of its own, possibly from inside the write, so two writes before the first notification
// arrives are two echoes.
class EchoCount {
 public:
  // Counts the echo before the write, and takes it back when the write is refused.
  bool Expect(const std::function<bool()>& write) {
    ++due_;
    if (write()) return true;
    if (due_ > 0) --due_;
    return false;
  }
  // True once for each write that the host took.
  bool Swallow() {
    if (due_ == 0) return false;
    --due_;
    return true;
  }
  bool IsEmpty() const { return due_ == 0; }

 private:
  int due_ = 0;
};

}  // namespace orv
