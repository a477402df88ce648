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
  return CheckMapInputsTable<TractionTable>(words, {IDS_UNKNOWN_TABLE, IDS_UNKNOWN_STRUCTURE}, kInputTexts,
                                            accepts);
}

}  // namespace orv::ctc
