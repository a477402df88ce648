#pragma once

#include <functional>

#include "ecu/CommandTable.h"
#include "ecu/Findings.h"
#include "ecu/SensorTable.h"

namespace orv::bng {

// What the state map's inputs are held against.
struct Engine {
  bool bangBangActivated = false;
  SensorTable sensors{};
  CommandTable commands{};
  std::vector<VariableId> throttlePositions{};
};

Findings CheckConfiguration(const EcuTable& words, const Engine& engine,
                            const std::function<bool(IdPair)>& isKnownOrUnset);

}  // namespace orv::bng
