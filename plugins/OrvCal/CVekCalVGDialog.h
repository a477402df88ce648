#pragma once

#include "DrivenDialog.h"
#include "ServoProcedure.h"

namespace orv::cal {

// Calibrates a turbo servo.
class CVekCalVGDialog : public DrivenDialog<ServoProcedure> {
 public:
  CVekCalVGDialog(const Subject& subject, EditAction& action, const std::string& commandVariable);

 private:
  void OnInitDialog() override;
  void ShowRunState() override;
  void Choose(const ServoCommandType& type);
};

}  // namespace orv::cal
