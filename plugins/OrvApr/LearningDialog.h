#pragma once

#include "LearningTables.h"
#include "SelfLearning.h"
#include "ui/CColorStatic.h"

namespace orv::apr {

class LearningMachine;

// The window of a learning action: it shows the ECU's learning state, starts or continues the learning, and
// while a run goes on turns each record into a step on copies of the two maps, which it then sends.
//
// It stays open, whatever the user does, until the host's RST.
class LearningDialog : public CDialog {
 public:
  LearningDialog(LearningMachine& machine, Text title);

  void StartRun();         // The ECU has the learning command.
  void RefreshState();     // The ECU's learning state changed.
  void Learn();            // A record arrived.
  void ForgetStateSeen();  // The machine was connected again.

 private:
  void OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override;  // Stop Learning.
  void OnDismiss() override { running_ = false; }

  void OnStartLearning();
  void OnContinueLearning();
  MapsFit LoadCopies();
  void CopyAxes();

  LearningMachine& machine_;
  CColorStatic state_;
  bool stateSeen_ = false;
  bool fromScratch_ = false;
  bool running_ = false;
  bool recordFetched_ = false;
  LearningProgress progress_;
  EcuTable times_;
  EcuTable qualities_;
  EcuTable sentQualities_;
};

}  // namespace orv::apr
