#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "ecu/EcuTable.h"
#include "ecu/Findings.h"

namespace orv::pil {

// The word of a module record that chooses its calculation and its initialisation.
namespace Configuration {
constexpr Word kTypes = 0x03FF;         // One bit at most.
constexpr Word kSelection = 0x1FFF;     // The types and the three bits the ECU reserves beside them.
constexpr Word kForcedValue = 0x2000;   // Start from the record's value (coordinate, signed division).
constexpr Word kReinitialise = 0x4000;  // Start once more from the record's value, then memorise.
constexpr Word kMemorised = 0x8000;     // Kept over an ECU switch-off.
constexpr Word kOptions = 0xE000;
}  // namespace Configuration

enum class TypeKind {
  Coordinate,
  Average,
  Differential,
  Integral,
  Temporal,
  SignedDivision,
  MaskBitSet,
  MaskBitReset,
  MaskAllSet,
  MaskAllReset,
};
constexpr std::size_t kTypeCount = 10;

// How the ECU gives the pilot variable its first value.
enum class Start {
  Forced,     // From the map, or from the record's value when the record forces it.
  Memorised,  // From the record's value, or from the value kept at the last switch-off.
  Automatic,  // By the ECU, whatever the record says.
};

// How the configuration dialog lets the user set that first value.
enum class InitialisationForm { Forced, Memorised, MemorisedState, None };

struct ModuleType {
  TypeKind kind;
  Word bit;
  Start start;
  InitialisationForm form;
  bool isMask;
  bool labelsItsInput;  // The dialog names the variable the module works on, not the pilot variable.
  Word resetFirst;      // Words 5 and 6 after the user chooses this type.
  Word resetSecond;
  bool hasMapLimits;

  std::size_t index() const { return static_cast<std::size_t>(kind); }
  TextId name() const;
  TextId help() const;
  // The record word that holds the first value, if the type has one.
  std::optional<std::size_t> valueWord() const;
  Word largestValue() const { return isMask ? 1 : 0xFFFF; }
};

extern const std::array<ModuleType, kTypeCount> kModuleTypes;

// The type of the lowest type bit among `mask`, or nothing.
const ModuleType* TypeOf(Word configuration, Word mask = Configuration::kTypes);
inline bool Is(const ModuleType* type, TypeKind kind) { return type && type->kind == kind; }

// The ECU's limits for each type: map values and how many modules may take it.
struct Limits {
  static constexpr std::size_t kWords = 31;
  // Nothing unless the table has its 31 words and each non-mask type's smallest value is not above its
  // largest.
  static std::optional<Limits> From(const DescriptorTable& table);

  Word smallest(const ModuleType& type) const { return words[1 + 3 * type.index()]; }
  Word largest(const ModuleType& type) const { return words[2 + 3 * type.index()]; }
  Word modules(const ModuleType& type) const { return words[3 + 3 * type.index()]; }

  std::array<Word, kWords> words{};
};

}  // namespace orv::pil
