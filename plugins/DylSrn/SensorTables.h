#pragma once

#include <array>
#include <optional>

#include "ecu/EcuTable.h"
#include "ecu/Findings.h"

namespace orv::srn {

// What a sensor is: the crank sensor, or one of four camshaft roles.
using Role = int;
constexpr Role kCrank = 0xFFFF;
constexpr int kCamshaftRoles = 4;  // Bank 1 intake, bank 1 exhaust, bank 2 intake, bank 2 exhaust.

// The sensor types, as bits of the configuration table and of what the descriptor allows.
constexpr Word kInductive = 0x1;
constexpr Word kHall = 0x2;
constexpr Word kAllTypes = kInductive | kHall;

// What the descriptor says of one sensor.
struct SensorEntry {
  bool IsValid() const;

  Word input = kCrank;  // kCrank, or a camshaft input 0 to 3.
  Word allowedTypes = 0;
};

// The configuration table of one sensor: its type.
struct SensorConfig {
  static std::optional<SensorConfig> From(const EcuTable& table);
  EcuTable ToTable() const;

  Word type = 0;
};

Findings CheckSensorConfig(const EcuTable& table, Word allowedTypes);

// The type that the dialog starts from: an allowed one, inductive if it can be.
Word NormalisedType(Word type, Word allowedTypes);

// TAB_CNFVLM: which camshaft inputs are present, and the role of each.
struct CamshaftTable {
  static std::optional<CamshaftTable> From(const EcuTable& table);

  // Only a known configuration declares roles to the rules.
  bool DeclaresRole(Role role) const;
  // The first present input with that role, whatever the configuration.
  std::optional<Word> InputWithRole(Role role) const;

  int configuration = 0;
  std::array<Role, kCamshaftRoles> roles{};
  std::array<bool, kCamshaftRoles> present{};
};

}  // namespace orv::srn
