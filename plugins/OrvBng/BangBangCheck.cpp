#include "BangBangCheck.h"

#include <algorithm>

#include "ecu/ScaleInputTable.h"
#include "resource.h"

namespace orv::bng {
namespace {

Findings CheckActivatedInputs(const ScaleInputs& inputs, const Engine& engine) {
  const auto isInactive = [&](IdPair input) {
    return input.IsSet() && engine.sensors.IsDeclaredButUnmeasured(input.id());
  };
  const auto isThrottle = [&](IdPair input) {
    return std::ranges::count(engine.throttlePositions, input.id()) > 0;
  };
  const bool isMotorised =
      engine.commands.Contains(kMotorisedThrottleBank0) || engine.commands.Contains(kMotorisedThrottleBank1);

  Findings findings;
  if (!inputs.vertical.IsSet() && !inputs.horizontal.IsSet()) findings.Add(IDS_NO_SCALE_INPUT);
  if (isInactive(inputs.vertical)) findings.Add(IDS_VERTICAL_INACTIVE);
  if (isInactive(inputs.horizontal)) findings.Add(IDS_HORIZONTAL_INACTIVE);
  // Bang-bang opens a motorised throttle itself, so the throttle no longer says what the driver wants.
  if (isMotorised && (isThrottle(inputs.vertical) || isThrottle(inputs.horizontal))) {
    findings.Add(IDS_INDEXED_ON_THROTTLE);
  }
  return findings;
}

}  // namespace

Findings CheckConfiguration(const EcuTable& words, const Engine& engine,
                            const std::function<bool(IdPair)>& isKnownOrUnset) {
  const auto table = ScaleInputTable::From(words);
  if (!table) return Findings::Malformed(IDS_UNKNOWN_TABLE);

  Findings findings;
  if (!table->hasKnownDirectory) findings.Add(IDS_UNKNOWN_STRUCTURE);
  if (!isKnownOrUnset(table->inputs.vertical)) findings.Add(IDS_VERTICAL_UNKNOWN);
  if (!isKnownOrUnset(table->inputs.horizontal)) findings.Add(IDS_HORIZONTAL_UNKNOWN);
  return findings.empty() && engine.bangBangActivated ? CheckActivatedInputs(table->inputs, engine)
                                                      : findings;
}

}  // namespace orv::bng
