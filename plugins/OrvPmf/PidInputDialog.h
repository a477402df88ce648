#pragma once

#include "host/Host.h"
#include "ui/ComboBox.h"

namespace orv::pmf {

// Chooses between the two variables that can index a PID map horizontally.
class PidInputDialog : public CDialog {
 public:
  PidInputDialog(Host& host, Text title, const char* pressureDifference, const char* engineSpeed,
                 bool onEngineSpeed);

  bool onEngineSpeed() const;

 private:
  void OnInitDialog() override;

  Host& host_;
  Names candidates_;
  int initialEntry_;
  ComboBox horizontal_;
};

}  // namespace orv::pmf
