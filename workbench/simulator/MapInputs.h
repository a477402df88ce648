#pragma once

#include "simulator/SimulatedEcu.h"

namespace orv::sim {

// In both functions an empty name stands for no variable.

// A table of `head`, the identifiers of `variables`, then `tail`.
EcuTable TableOfIds(SimulatedEcu& ecu, std::vector<Word> head, const Names& variables,
                    const std::vector<Word>& tail = {});

// The vertical and the horizontal input of each map, as the host was last told.
Names ScaleInputsOf(SimulatedEcu& ecu, const Names& maps);

}  // namespace orv::sim
