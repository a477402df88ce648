#pragma once

#include "CanMachine.h"

namespace orv::can {

extern const CanBus kXcanBus;

// The X-CAN bus also receives the frames of the PexNet sensors.
class XcanMachine : public CanMachine {
 public:
  explicit XcanMachine(Host& host) : CanMachine(host, kXcanBus) {}
};

}  // namespace orv::can
