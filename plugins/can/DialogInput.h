#pragma once

#include "CanTables.h"
#include "ecu/Findings.h"
#include "host/Encoding.h"

namespace orv::can {

// What a setting dialog starts from: the machine's table as last read, and how it was judged.
struct DialogInput {
  Text title;
  CanBusHeader header;
  EcuTable table;
  CheckState state;
};

}  // namespace orv::can
