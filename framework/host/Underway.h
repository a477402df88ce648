#pragma once

namespace orv {

// Marks a piece of work as under way for as long as it lives: the host that comes back in from inside it
// finds the flag set, and does not start the work again.
class Underway {
 public:
  explicit Underway(bool& flag) : flag_(flag) { flag_ = true; }
  Underway(const Underway&) = delete;
  Underway& operator=(const Underway&) = delete;
  ~Underway() { flag_ = false; }

 private:
  bool& flag_;
};

}  // namespace orv
