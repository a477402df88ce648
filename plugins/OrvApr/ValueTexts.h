#pragma once

#include <string>

namespace orv::apr {

// Eight characters each, for the host's displays.
std::string LearningStateText(int value, bool difference);
std::string QualityText(int value, bool difference);

}  // namespace orv::apr
