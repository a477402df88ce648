#pragma once

#include <optional>

#include "ecu/EcuTable.h"

namespace orv {

constexpr Word kMotorisedThrottleBank0 = 0x2808;
constexpr Word kMotorisedThrottleBank1 = 0x2809;

// The output functions configured in the ECU. The default is a table without commands.
struct CommandTable {
  static constexpr std::size_t kRecordWords = 3;

  static std::optional<CommandTable> From(const EcuTable& table);

  bool Contains(std::int32_t code) const;

  std::vector<Word> codes;
};

}  // namespace orv
