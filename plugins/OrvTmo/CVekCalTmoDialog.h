#pragma once

#include "TestMachine.h"
#include "ui/CPictureCtrl.h"

namespace orv::tmo {

// The engine commands test: asks the ECU for its test mode, waits until it has restarted in it, lets the
// user run and stop one channel's command, and finally sends the exit word. Only the host's RST cancels it.
class CVekCalTmoDialog : public CDialog {
 public:
  CVekCalTmoDialog(TestMachine& machine, Text title, const EcuTable& table, int ignitionTimeUs,
                   bool eightInjectionChannels);

  // CON: the ECU has restarted in its test mode.
  void MarkReconfigured();
  // DEC: the first one is the user restarting the ECU; the next one ends the test.
  void HandleDisconnection();
  // REC: the ECU is driven until it reports the table that the dialog holds.
  void HandleReceivedTable(const EcuTable& table);
  // The user ran a command and has not stopped it.
  bool IsRunningCommand() const { return running_; }

 private:
  struct Channel {
    int button;
    Word command;
    Word activationUs;
    TextId run, stop;
  };

  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override {}
  void OnDismiss() override;

  void Select(const Channel& channel);
  void RunOrStop();
  void Leave();
  // Shows and enables the channels of the machine's layout; running, they stay disabled.
  void ShowChannels();
  bool IsOffered(int button) const;

  TestMachine& machine_;
  EcuTable table_;
  std::vector<Channel> channels_;
  bool eightInjectionChannels_;
  std::optional<Channel> selected_;
  bool running_ = false;
  bool reconfigured_ = false;
  bool disconnected_ = false;
  CPictureCtrl picture_;
};

}  // namespace orv::tmo
