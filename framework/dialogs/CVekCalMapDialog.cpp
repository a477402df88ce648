#include "dialogs/CVekCalMapDialog.h"

namespace orv {

CVekCalMapDialog::CVekCalMapDialog(Host& host, const ScaleDialogLayout& layout, Text title,
                                   const VariableFilter& filter, const ScaleInputs& inputs, Axes axes)
    : CDialog(layout.dialog, std::move(title)),
      host_(host),
      filter_(filter),
      initial_(inputs),
      axes_(axes),
      vertical_(*this, layout.verticalCombo, host, layout.noData, {}, layout.picking),
      horizontal_(*this, layout.horizontalCombo, host, layout.noData, {}, layout.picking) {
  if (HasVertical()) vertical_.Name(inputs.vertical.raw());
  if (HasHorizontal()) horizontal_.Name(inputs.horizontal.raw());
}

ScaleInputs CVekCalMapDialog::inputs() const {
  return {HasVertical() ? IdPair::Of(vertical_.id()) : initial_.vertical,
          HasHorizontal() ? IdPair::Of(horizontal_.id()) : initial_.horizontal};
}

void CVekCalMapDialog::OnInitDialog() {
  const Names candidates = BuildCandidateList(host_, filter_);
  if (HasVertical()) vertical_.Fill(candidates, filter_, vertical_.id());
  if (HasHorizontal()) horizontal_.Fill(candidates, filter_, horizontal_.id());
  vertical_.combo().Enable(HasVertical());
  horizontal_.combo().Enable(HasHorizontal());
  if (!HasVertical() && fixedVertical_) vertical_.ShowFixed(*fixedVertical_);
}

}  // namespace orv
