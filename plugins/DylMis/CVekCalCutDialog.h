#pragma once

#include <functional>

#include "ui/ComboBox.h"

namespace orv::mis {

// What the ECU cuts when the driver lets go of the accelerator pedal.
enum Cutoff { kNoCutoff = 0, kInjectionCutoff = 1, kIgnitionCutoff = 2, kFullCutoff = 3 };

class CVekCalCutDialog : public CDialog {
 public:
  // Writes the chosen value; the dialog closes whatever it gives.
  using Write = std::function<void(int value)>;

  CVekCalCutDialog(Text title, int value, Write write);

 private:
  void OnInitDialog() override;
  void OnOK() override;

  int chosen_;
  Write write_;
  ComboBox choices_;
};

}  // namespace orv::mis
