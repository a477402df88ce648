#pragma once

#include "host/Host.h"

namespace orv {

// The variable that an action works on: the host's object for it, or else the part of its tag after the
// first "_" ("DEB_MAP_X" names "MAP_X"). Nothing when the host knows neither.
std::optional<std::string> FindActionVariable(Host& host, const std::string& tag);

}  // namespace orv
