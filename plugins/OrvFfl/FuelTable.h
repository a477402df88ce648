#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ecu/EcuTable.h"
#include "ecu/Findings.h"
#include "host/Host.h"

namespace orv::ffl {

// The configuration table: the flow of one injector, and the variable whose values reset the consumption.
struct FuelTable {
  static constexpr std::size_t kWordCount = 8;

  static std::optional<FuelTable> From(const EcuTable& words);
  // What an edit starts from when the machine's table is of no use.
  static FuelTable Default() { return {}; }
  // Keeps the directory as it came: the edit does not repair it.
  EcuTable ToTable() const;

  bool HasResetVariable() const { return resetVariable.IsSet(); }

  Word directory[2] = {1, 2};
  IdPair resetVariable{};
  Word resetMinimum = 0;  // The range of values of that variable that resets the consumption.
  Word resetMaximum = 0;
  Word injectorFlow = 0;  // Cc per minute; 0 leaves the consumption uncalculated.
};

// What the check asks of the host about the reset variable.
struct ResetVariableLookup {
  std::function<std::optional<std::string>(VariableId)> name;
  std::function<std::optional<ValueRange>(const std::string&)> range;
};

Findings CheckConfiguration(const EcuTable& words, const ResetVariableLookup& lookup);

}  // namespace orv::ffl
