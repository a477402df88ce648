#pragma once

#include "simulator/Payload.h"

namespace orv::sim {

// Misbehaviour that the simulator noticed. Whoever runs it takes the list and decides what follows.
void NoteFault(std::string what);
Names TakeFaults();

}  // namespace orv::sim
