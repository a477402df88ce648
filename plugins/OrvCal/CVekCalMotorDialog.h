#pragma once

#include "DrivenDialog.h"
#include "MotorProcedure.h"

namespace orv::cal {

// Calibrates an electric motor or a motorised throttle.
class CVekCalMotorDialog : public DrivenDialog<MotorProcedure> {
 public:
  CVekCalMotorDialog(const Subject& subject, EditAction& action, const std::string& commandVariable,
                     MotorForm form);

 private:
  void OnInitDialog() override;
  Travel CalibrationPoints() const override;
  void ShowStrength() const;

  MotorForm form_;
  CColorStatic strength_;
};

}  // namespace orv::cal
