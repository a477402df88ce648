#pragma once

#include "Measures.h"
#include "Rig.h"

namespace orv::sim {

// How much more RUN and the opening of each variable picker cost on a machine of ten times the variables,
// and how much more such an opening costs than its floor.
std::vector<Outcome> MeasureScaling(Rig& rig);

}  // namespace orv::sim
