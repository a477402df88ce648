#pragma once

#include <array>

#include "FuelTable.h"
#include "dialogs/VariablePicker.h"
#include "ui/CColorStatic.h"
#include "ui/ScrollingDialog.h"
#include "ui/Slider.h"

namespace orv::ffl {

// The values between which a reset variable resets the consumption. A variable of the two-valued classes
// whose texts say so has only 0 and 1.
std::optional<ValueRange> ReadResetRange(Host& host, const std::string& name, std::uint32_t twoValuedClasses);

// Sets the injector flow, and which variable resets the consumption between which of its values.
class CVekCalFflDialog : public ScrollingDialog {
 public:
  CVekCalFflDialog(Host& host, Text title, const VariableFilter& filter, std::uint32_t twoValuedClasses,
                   const FuelTable& table, std::function<void()> resetNow);

  const FuelTable& table() const { return table_; }
  void OnResetDone();

 private:
  enum Field { kFlow, kMinimum, kMaximum, kFieldCount };

  // A word of the table, with its slider, its static and its arrows of 100, 10 and 1.
  struct FieldControls {
    Slider slider;
    CColorStatic value;
  };

  void OnInitDialog() override;
  void OnOK() override;
  void Refresh();
  void OnChosen();
  Word& WordOf(Field field);
  ValueRange RangeOf(Field field) const;
  void ShowField(Field field);
  void SetField(Field field, int value);
  bool FollowsThumb(Field field) const;

  Host& host_;
  VariableFilter filter_;
  std::uint32_t twoValuedClasses_;
  FuelTable table_;
  std::function<void()> resetNow_;
  ValueRange limits_{};  // Of the reset variable; 0 to 0 when there is none.
  bool limitsRead_ = false;
  bool tracking_ = false;  // Whether the sliders' paints move the words.
  int kept_ = ComboBox::kNoSelection;
  Names candidates_;
  VariablePicker variable_;
  std::array<FieldControls, kFieldCount> fields_;
};

}  // namespace orv::ffl
