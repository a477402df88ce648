#pragma once

#include "CVekCalCboDialog.h"
#include "plugin/EditFamily.h"

namespace orv::mis {

// The coil loading and deceleration cut-off actions of one machine. They read what they need when they
// begin; one of them runs at a time.
class ComplementaryMachine : public MachineInstance {
 public:
  explicit ComplementaryMachine(Host& host);

  void BeginCoilLoading(const std::string& tag);
  void BeginDecelCutoff(const std::string& tag);
  void OnCoilTransmitted(const std::string& name);
  void OnCutoffTransmitted(const std::string& name);
  void OnTransmissionError(const std::string& name);
  EditFamily& edit() { return edit_; }

 private:
  bool FindCoilTables(const std::string& tag);
  void FollowTransmissions(EditAction& action);
  std::optional<CoilTables> ReadCoilTables(EditAction& action);
  bool WriteCoilTables(EditAction& action, const CoilTables& tables);
  bool ApplyCoilLoading(EditAction& action, const CoilTables& edited, const CoilTables& saved,
                        bool& writeFailed);
  void TransmitCoilTables(EditAction& action);

  EditFamily edit_;
  std::string coilMap_;
  std::string coilTimes_;
};

}  // namespace orv::mis
