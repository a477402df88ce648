#pragma once

#include <optional>

#include "ecu/EcuTable.h"

namespace orv {

// The eight-word configuration table that holds two scale inputs and nothing else.
struct ScaleInputTable {
  static constexpr std::size_t kInputsWord = 4;

  static std::optional<ScaleInputTable> From(const EcuTable& table);
  // Always carries the right directory, so an edit repairs a wrong one.
  EcuTable ToTable() const;

  ScaleInputs inputs{};
  bool hasKnownDirectory = true;
};

}  // namespace orv
