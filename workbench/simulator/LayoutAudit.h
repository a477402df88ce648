#pragma once

#include "simulator/Dialog.h"

namespace orv::sim {

// The texts that are cut and the controls that overlap or stick out, among those now visible.
Names AuditLayout(const Dialog& dialog);

}  // namespace orv::sim
