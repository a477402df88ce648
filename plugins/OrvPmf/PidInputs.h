#pragma once

#include <array>
#include <optional>

#include "ecu/EcuTable.h"
#include "ecu/Findings.h"

namespace orv::pmf {

// The two maps of the fuel pressure PID whose horizontal input the user chooses.
enum Side : std::size_t { kDifferential, kIntegral };
constexpr Side kSides[] = {kDifferential, kIntegral};
template <class Value>
using PerSide = std::array<Value, 2>;

// The configuration table. An input that is not set means the pressure difference; the only other that the
// ECU accepts is the engine speed.
struct PidInputs {
  static std::optional<PidInputs> From(const EcuTable& table);
  // Leaves every other word as it is, a wrong directory included.
  void WriteTo(EcuTable& table) const;

  PerSide<IdPair> inputs{};
  bool hasKnownDirectory = true;
};

// The inputs matter only to a `managed` fuel pressure: one with a sensor and a command.
Findings CheckConfiguration(const EcuTable& words, bool managed, VariableId engineSpeed);

}  // namespace orv::pmf
