#pragma once

#include "plugin/ConfiguredMachine.h"
#include "plugin/EditFamily.h"

namespace orv::tmo {

class CVekCalTmoDialog;

// Fires single injection and ignition commands of a live ECU through its test table. The test runs in a
// modal dialog inside DEB, while the host comes back in with REC, CON, DEC, FEM, ERR and RST.
class TestMachine : public ControlledMachine {
 public:
  explicit TestMachine(Host& host);

  void Close(const std::string& descriptor);          // CLS
  void OnTestTableChanged(const std::string& name);   // VAL
  void OnTestTableReceived(const std::string& name);  // REC
  void OnChannelsChanged(const std::string& name);    // ENG

  void BeginTest(const std::string& tag);             // DEB
  void Reset(const std::string& tag);                 // RST
  void OnTransmitted(const std::string& name);        // FEM
  void OnTransmissionError(const std::string& name);  // ERR
  void OnConnected(const std::string& name);          // CON
  void OnDisconnected(const std::string& name);       // DEC
  void OnTick(const std::string& name);               // TIM

  void Retire() override;

  // --- For the dialog.
  // The open, run and stop words: written and transmitted at once. True when the machine was sent the word.
  // It takes its own copy: the dialog's may change while the host is in the plug-in.
  bool WriteTestTable(EcuTable table);
  // The exit word: only written here, and transmitted once the dialog has closed.
  void WriteExitTable(const EcuTable& table);
  // Which stops go again: one that is owed, or also one that went and is not yet confirmed.
  enum class Resend { Owed, Unconfirmed };
  // Stops each command that the machine was last sent, if it fires one: what the slot's host records, across
  // loads, whichever table sent it. Until a stop or an exit word is confirmed by its FEM, every later step
  // that may send tries again when it is owed: CON, REC, TIM and a new load; and the steps that end the test
  // or its configuration also when it is only unconfirmed: RST, CLS, a load that replaces this one, and
  // unloading. Never FEM or ERR, nor a step from inside the stop's own calls. It goes at most once in an
  // export call, and waits while the machine is disconnected. Only the first try after a command went out
  // shows a refusal.
  void StopFiring(Resend resend = Resend::Owed);

 private:
  bool Load(const std::string& descriptor) override;
  // A command that an earlier load left firing is stopped now.
  void Start() override {
    CheckTestTable();
    StopFiring();
  }
  bool IsConfigurationUsable() const override { return IsUsable(testTable_.state); }

  void CheckTestTable();
  void CheckOrDefer();
  int ComputeCoilTime();
  CVekCalTmoDialog* OpenDialog() const;
  bool WriteAndTransmit(EcuTable table);
  void Stop(const std::string& name, Refusals refusals);

  ControlledTable testTable_;
  std::string coilLoadMap_;
  HostValue channels_;  // Which channels the machine has.
  // From the start of a test until its exit word is written or the test is reset; checks wait meanwhile.
  bool testOpen_ = false;
  bool exitWritten_ = false;
  // A refused write may have left the host with a word of its own in place of `testTable_.words`.
  bool hostCopyUnsure_ = false;
  bool stopTried_ = false;  // Since the last word that fires went out.
  bool stopping_ = false;
  EditFamily test_;
};

}  // namespace orv::tmo
