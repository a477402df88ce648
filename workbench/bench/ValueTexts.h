#pragma once

#include "Measures.h"
#include "Rig.h"

namespace orv::sim {

// What each value-text export costs beside a bare snprintf into a block of the host's heap, leaving out
// the host's services that it calls. `ecu` has had RUN from every plug-in.
std::vector<Outcome> MeasureValueTexts(Rig& rig, SimulatedEcu& ecu);

}  // namespace orv::sim
