#pragma once

#include <optional>

#include "ecu/EcuTable.h"

namespace orv::cal {

// What can be calibrated. Each item has its own exports; a machine calibrates one at a time.
enum class Item {
  TickOverReference,
  TickOverByPedal,
  TickOverByThrottle,
  Pedal,
  MainThrottle,
  Throttle0,
  Throttle1,
  Motor0,
  Motor1,
  Servo0,
  Servo1,
  Servo2,
};
constexpr std::size_t kItemCount = static_cast<std::size_t>(Item::Servo2) + 1;

enum class Mechanism { TickOver, Pedal, Throttle, Motor, Servo };

struct ItemTraits {
  Mechanism mechanism;
  const char* commandVariable = nullptr;  // Forces the item's actuator.
  std::optional<Word> motorisedBy{};      // A throttle is moved by hand unless the ECU has this command.
};

const ItemTraits& TraitsOf(Item item);

}  // namespace orv::cal
