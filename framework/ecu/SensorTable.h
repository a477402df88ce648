#pragma once

#include <optional>

#include "ecu/EcuTable.h"

namespace orv {

using TypeClass = std::uint16_t;
constexpr TypeClass kLinkedInputClass = 0x2000;  // The input takes its value from another variable.
constexpr TypeClass kUnwiredInputClass = 0x8000;
constexpr TypeClass kMeasuredClassMask = 0x71FC;

TypeClass ScaleTypeToFlag(int typeCode);

// One input of the ECU.
struct SensorRecord {
  TypeClass typeClass() const { return ScaleTypeToFlag(typeCode); }
  bool IsMeasured() const { return typeClass() & kMeasuredClassMask; }

  VariableId input = kNoVariable;
  IdPair objectToRefresh{};
  Word typeCode = 0;
  bool hasReplacementValue = false;  // Used on a measurement error.
  IdPair linkedVariable{};
  IdPair replacementVariable{};
  // Read by the speed measurement alone, which counts a measured input only while it is 0.
  Word word12 = 0;
};

// The ECU's input table. The default is a table without inputs.
struct SensorTable {
  static constexpr std::size_t kRecordWords = 16;

  static std::optional<SensorTable> From(const EcuTable& table);

  // Of several records for one input, the last.
  const SensorRecord* Find(VariableId input) const;
  // True when any record of the input measures it.
  bool IsMeasured(VariableId input) const;
  bool IsDeclaredButUnmeasured(VariableId input) const;

  std::vector<SensorRecord> records;
};

}  // namespace orv
