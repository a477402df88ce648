#pragma once

#include "dialogs/VariablePicker.h"

namespace orv {

enum class Axes { Both, VerticalOnly, HorizontalOnly };

struct ScaleDialogLayout {
  int dialog;
  int verticalCombo;
  int horizontalCombo;
  TextId noData;
  PickRules picking{.looksUpNoData = true};
};

// Lets the user choose the variables that feed the axes of a map. The list of an axis that the map does not
// have stays empty and disabled, and its input is handed back as it came.
class CVekCalMapDialog : public CDialog {
 public:
  CVekCalMapDialog(Host& host, const ScaleDialogLayout& layout, Text title, const VariableFilter& filter,
                   const ScaleInputs& inputs, Axes axes = Axes::Both);

  ScaleInputs inputs() const;
  // Shows, in the list of an axis that the map does not have, the variable that the ECU puts there.
  void ShowFixedVertical(std::string variable) { fixedVertical_ = std::move(variable); }

 private:
  void OnInitDialog() override;
  bool HasVertical() const { return axes_ != Axes::HorizontalOnly; }
  bool HasHorizontal() const { return axes_ != Axes::VerticalOnly; }

  Host& host_;
  VariableFilter filter_;
  ScaleInputs initial_;
  Axes axes_;
  VariablePicker vertical_;
  VariablePicker horizontal_;
  std::optional<std::string> fixedVertical_;
};

}  // namespace orv
