#pragma once

#include <deque>

#include "KnockEdit.h"
#include "ui/CColorStatic.h"

namespace orv::knk {

// Measures each cylinder's knock level on a running engine and balances the cylinders' coefficients, which it
// can send while the dialog stays open.
class CylindersPage : public CDialog {
 public:
  explicit CylindersPage(KnockEdit& edit);

  void Refresh();
  void AddLevel(std::size_t cylinder, std::uint32_t value);
  void StopMeasurement();

 private:
  struct Samples {
    std::uint32_t count = 0;
    std::uint64_t sum = 0;
  };

  void OnInitDialog() override { Refresh(); }
  void Enable(bool measuring);
  void StepCoefficient(std::size_t cylinder, int step, Word size);
  void ShowCoefficient(std::size_t cylinder);
  void StartOrStop();
  bool MayStart();
  void Start();
  void Stop();
  void CorrectAutomatically();
  void SendCorrection();
  bool HasUnsentCoefficients() const;

  KnockEdit& edit_;
  bool measuring_ = false;
  std::array<Samples, kMostCylinders> samples_{};
  std::array<Word, kMostCylinders> sent_;
  std::deque<CColorStatic> coefficients_;
  std::deque<CColorStatic> levels_;
};

}  // namespace orv::knk
