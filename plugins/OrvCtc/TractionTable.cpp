#include "TractionTable.h"

#include "resource.h"

namespace orv::ctc {
namespace {

constexpr ScaleInputTexts kInputTexts[] = {
    {IDS_SLIP_VERTICAL_UNKNOWN, IDS_SLIP_HORIZONTAL_UNKNOWN},
    {IDS_RESET_VERTICAL_UNKNOWN, IDS_RESET_HORIZONTAL_UNKNOWN},
    {IDS_RCO_VERTICAL_UNKNOWN, IDS_RCO_HORIZONTAL_UNKNOWN},
};

}  // namespace

Findings CheckTraction(const EcuTable& words, const InputTest& accepts) {
  const auto table = TractionTable::From(words);
  if (!table) return Findings::Malformed(IDS_UNKNOWN_TABLE);
  if (!table->hasKnownDirectory) return Findings::Malformed(IDS_UNKNOWN_STRUCTURE);
  Findings findings;
  CheckScaleInputs(table->maps, kInputTexts, accepts, findings);
  return findings;
}

}  // namespace orv::ctc
