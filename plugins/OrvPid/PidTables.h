#pragma once

#include <array>
#include <functional>
#include <optional>

#include "ecu/EcuTable.h"
#include "ecu/Findings.h"

namespace orv::pid {

// The seven scale inputs of a regulator's maps, in the order of its configuration table.
enum PidInput : std::size_t {
  kTargetVertical,
  kTargetHorizontal,
  kProportional,
  kDifferential,
  kIntegralIncrement,
  kResetVertical,
  kResetHorizontal,
  kInputCount
};

// One regulator's configuration: the variable that it loops on, then the scale inputs of its maps.
struct PidConfigTable {
  static constexpr std::size_t kWordCount = 26;
  static constexpr std::size_t kTargetWord = 10;

  static constexpr std::size_t InputWord(std::size_t input) { return kTargetWord + 2 + 2 * input; }

  // Nothing for a table of another size.
  static std::optional<PidConfigTable> From(const EcuTable& table);
  // `table` with the directory that the ECU expects.
  static EcuTable WithDirectory(EcuTable table);
  // Word 10 of any copy, 0 when it is too short: a low word of 0 means the regulator is off.
  static Word TargetLowWord(const EcuTable& table);

  IdPair target{};
  std::array<IdPair, kInputCount> inputs{};
  bool hasKnownDirectory = true;
};

// The classes of the variables that may feed each kind of input.
struct InputClasses {
  std::uint32_t target = 0;  // The looping target and the target map's inputs.
  std::uint32_t other = 0;   // The inputs of the four other maps.
};

// The class word of a variable that the host can name, nothing otherwise.
using ClassesOf = std::function<std::optional<std::uint32_t>(VariableId)>;

struct PidCheck {
  Findings findings;
  VariableId target = kNoVariable;  // The looping target, once it is accepted.
};

PidCheck CheckPidConfiguration(const EcuTable& words, const InputClasses& allowed,
                               const ClassesOf& classesOf);

// True when the size word and the header agree; the order of the axes does not matter here.
bool CheckPidMapShape(const EcuTable& map);

struct CellRange {
  int min = 0;
  int max = 0xFFFF;
};

// `range` is that of the looping target, and nothing when the regulator has none.
Findings CheckTargetMap(const EcuTable& map, std::optional<CellRange> range);

}  // namespace orv::pid
