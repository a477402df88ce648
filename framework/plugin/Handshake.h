#pragma once

#include <string>

#include "host/HostData.h"

namespace orv {

// The body of the init export: registers the module with a recent enough host, switches to the French
// satellite when the host speaks French, and leaves {product version, language} in `io`.
void ShakeHands(PFN_ACTIONDLL entry, const std::string& module, HostData& io);

}  // namespace orv
