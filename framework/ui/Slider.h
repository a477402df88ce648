#pragma once

#include "ui/CDialog.h"

namespace orv {

// A trackbar with a 32-bit range. Only a move by the user reaches `onMove`: neither a redraw, nor a click
// that leaves the thumb where it was, nor the setters below.
class Slider : public Control {
 public:
  Slider(CDialog& dialog, int id, std::function<void(int position)> onMove);
  Slider(const Slider&) = delete;
  Slider& operator=(const Slider&) = delete;

  void SetRange(int min, int max);
  void SetPosition(int position);
  int ReadPosition() const;

 private:
  int lastPosition_ = 0;
};

}  // namespace orv
