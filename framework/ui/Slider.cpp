#include "ui/Slider.h"

#include <commctrl.h>

namespace orv {

Slider::Slider(CDialog& dialog, int id, std::function<void(int position)> onMove) : Control(dialog, id) {
  dialog.OnScroll(id, [this, onMove = std::move(onMove)] {
    const int position = ReadPosition();
    if (position != std::exchange(lastPosition_, position)) onMove(position);
  });
}

void Slider::SetRange(int min, int max) {
  // TBM_SETRANGE would cut both ends to 16 signed bits.
  Send(TBM_SETRANGEMIN, FALSE, min);
  Send(TBM_SETRANGEMAX, TRUE, max);
  lastPosition_ = ReadPosition();
}

void Slider::SetPosition(int position) {
  Send(TBM_SETPOS, TRUE, position);
  lastPosition_ = ReadPosition();
}

int Slider::ReadPosition() const { return static_cast<int>(Send(TBM_GETPOS)); }

}  // namespace orv
