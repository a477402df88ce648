#pragma once

#include "Measures.h"
#include "Rig.h"

namespace orv::sim {

// How much more RUN and the opening of each variable picker cost on a machine of ten times the variables.
std::vector<Outcome> MeasureScaling(Rig& rig);

}  // namespace orv::sim
