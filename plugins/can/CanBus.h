#pragma once

#include <vector>

#include "ecu/EcuTable.h"
#include "ecu/Findings.h"

namespace orv::can {

// What tells one auxiliary CAN bus from the other.
struct CanBus {
  // The bus also carries the frames of the sensors that the ECU's inputs ask for, and the descriptor
  // names the input table.
  bool hasSensors;
  Word allowedTypeBits;  // The CAN types that a descriptor may allow.
  // The protocol types, in the order in which the restricted dialog offers them.
  std::vector<Word> protocolTypes;
  const char* headingTag;  // Takes the reception variable's number from 1.
  int fullDialog;
  int restrictedDialog;
  bool fullDialogScrolls;
  TextId frameLimit;  // When the count list asks for more frames than the bus takes.
  TextId totalLimit;  // When OK finds more frames than the bus takes.
};

}  // namespace orv::can
