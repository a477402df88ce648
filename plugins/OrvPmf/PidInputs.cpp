#include "PidInputs.h"

#include "ecu/ScaleInputTable.h"
#include "resource.h"

namespace orv::pmf {

// The table has the common layout of two scale inputs, though both of these are horizontal.
std::optional<PidInputs> PidInputs::From(const EcuTable& table) {
  const auto common = ScaleInputTable::From(table);
  if (!common) return std::nullopt;
  return PidInputs{{common->inputs.vertical, common->inputs.horizontal}, common->hasKnownDirectory};
}

void PidInputs::WriteTo(EcuTable& table) const {
  ScaleInputs{inputs[kDifferential], inputs[kIntegral]}.WriteTo(table, ScaleInputTable::kInputsWord);
}

Findings CheckConfiguration(const EcuTable& words, bool managed, VariableId engineSpeed) {
  const auto table = PidInputs::From(words);
  if (!table) return Findings::Malformed(IDS_UNKNOWN_TABLE);
  if (!table->hasKnownDirectory) return Findings::Malformed(IDS_UNKNOWN_STRUCTURE);

  const auto isRefused = [&](IdPair input) { return managed && input.IsSet() && input.raw() != engineSpeed; };
  Findings findings;
  if (isRefused(table->inputs[kDifferential])) findings.Add(IDS_DIFFERENTIAL_INPUT_UNKNOWN);
  if (isRefused(table->inputs[kIntegral])) findings.Add(IDS_INTEGRAL_INPUT_UNKNOWN);
  return findings;
}

}  // namespace orv::pmf
