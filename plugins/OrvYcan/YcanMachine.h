#pragma once

#include "CanMachine.h"

namespace orv::can {

extern const CanBus kYcanBus;

// The Y-CAN bus carries frames of the user's own only.
class YcanMachine : public CanMachine {
 public:
  explicit YcanMachine(Host& host) : CanMachine(host, kYcanBus) {}
};

}  // namespace orv::can
