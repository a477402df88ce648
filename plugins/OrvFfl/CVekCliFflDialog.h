#pragma once

#include "FuelTable.h"
#include "ui/CDialog.h"

namespace orv::ffl {

// What a user without the right to modify sees of the configuration. The reset to zero is still offered.
class CVekCliFflDialog : public CDialog {
 public:
  CVekCliFflDialog(Host& host, Text title, const FuelTable& table, std::function<void()> resetNow);

  void OnResetDone();

 private:
  void OnInitDialog() override;
  void ShowChoice(int chosen, int other);

  Host& host_;
  FuelTable table_;
  std::function<void()> resetNow_;
};

}  // namespace orv::ffl
