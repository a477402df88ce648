#pragma once

#include <functional>
#include <optional>

#include "ecu/EcuTable.h"
#include "ecu/Findings.h"

namespace orv::mrg {

// The configuration table: which variable indexes the rev averaging map.
struct RevAveragingTable {
  static std::optional<RevAveragingTable> From(const EcuTable& table);
  // Always carries the right directory, so an edit repairs a wrong one.
  EcuTable ToTable() const;

  IdPair input{};
  bool hasKnownDirectory = true;
};

Findings CheckConfiguration(const EcuTable& words, const std::function<bool(IdPair)>& isKnownOrUnset);

}  // namespace orv::mrg
