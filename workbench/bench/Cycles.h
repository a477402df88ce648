#pragma once

#include "Measures.h"
#include "Rig.h"

namespace orv::sim {

// Whether RUN, an edit and CLS, over and over, leave more heap blocks, windows or GDI objects behind.
std::vector<Outcome> MeasureCycles(Rig& rig, int cycles);

}  // namespace orv::sim
