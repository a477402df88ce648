#pragma once

#include "KnockEdit.h"
#include "ui/CColorStatic.h"

namespace orv::knk {

// The threshold, the reaction to a sensor error, the detection window and the filter's centre frequency.
class ConfigurationPage : public CDialog {
 public:
  explicit ConfigurationPage(KnockEdit& edit);

  void Refresh();

 private:
  void OnInitDialog() override;
  void StepThreshold(int step);
  void StepAngle(int step, int centidegrees);
  void StepFrequency(int step, int hz);
  void CalculateFrequency();
  void ShowThreshold();
  void ShowAngle();
  void ShowFrequency();

  KnockEdit& edit_;
  CColorStatic threshold_;
  CColorStatic frequency_;
  CColorStatic angle_;
};

// Proposes the filter frequency that suits a piston diameter.
class CClcFrq : public CDialog {
 public:
  explicit CClcFrq(Text title);

  int hz() const { return hz_; }

 private:
  void OnInitDialog() override;
  void OnOK() override;
  void StepDiameter(int step, int tenths);
  void ShowDiameter();

  int diameter_ = 800;  // Tenths of a millimetre.
  int hz_ = -1;
  CColorStatic shown_;
};

}  // namespace orv::knk
