#include "TravelDialog.h"

#include "ui/MessageBoxes.h"

namespace orv::cal {
namespace {

constexpr Tension kShortestPreciseSpan = 1000;

}  // namespace

TravelDialog::TravelDialog(const Subject& subject, const TravelLayout& layout, const TravelMessages& messages)
    : CalibrationDialog(layout.dialog, subject.caption),
      subject_(subject),
      messages_(messages),
      present_(*this, layout.present),
      minimum_(*this, layout.minimum),
      maximum_(*this, layout.maximum) {}

void TravelDialog::ShowPresentValue(int value) {
  presentTension_ = value;
  ShowTension(present_, value);
}

void TravelDialog::OnOK() {
  const Travel ends = travel();
  if (!ends.IsMeasured()) return ShowMessage(LoadTextW(messages_.notMeasured));
  if (ends.span() < kShortestPreciseSpan) {
    // A linked variable has a scale of its own, on which a short span may be all there is.
    if (IsRawTension() || ends.span() == 0) return ShowMessage(LoadTextW(messages_.tooShort));
    ShowMessage(LoadTextW(messages_.imprecise));
  }
  if (commit_) commit_(CalibrationPoints());
  EndDialog(IDOK);
}

void TravelDialog::ClearValues() const {
  minimum_.SetText({});
  maximum_.SetText({});
}

void TravelDialog::ShowTension(const Control& field, Tension tension) const {
  field.SetText(TensionText(static_cast<int>(tension)));
}

// A linked variable that has no name has no format to lend either.
Text TravelDialog::TensionText(int tension) const {
  if (IsRawTension() || subject_.linkedVariable->empty())
    return Format(L"%.4u", static_cast<unsigned>(tension));
  return host().ReadHostValueTextW(*subject_.linkedVariable, tension).value_or(Text());
}

}  // namespace orv::cal
