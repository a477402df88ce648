#include "CVekCalTmoDialog.h"

#include <utility>

#include "TestTable.h"
#include "dialogs/MachineMessages.h"
#include "resource.h"

namespace orv::tmo {
namespace {

constexpr int kInjectionChannels = 8;
constexpr int kIgnitionChannels = 6;
constexpr Word kInjectionTimeUs = 10000;

// In the layout of eight injection channels, these two are offered and the two last ignition ones are not.
constexpr int kInjectionG = IDC_INJECTION_A + 6, kInjectionH = IDC_INJECTION_A + 7;
constexpr int kIgnitionE = IDC_IGNITION_A + 4, kIgnitionF = IDC_IGNITION_A + 5;

}  // namespace

CVekCalTmoDialog::CVekCalTmoDialog(TestMachine& machine, Text title, const EcuTable& table,
                                   int ignitionTimeUs, bool eightInjectionChannels)
    : CDialog(IDD_TEST, std::move(title)),
      machine_(machine),
      table_(table.size() == kTestTableWords ? table : ExitTable()),
      eightInjectionChannels_(eightInjectionChannels),
      picture_(*this, IDC_WARNING_PICTURE) {
  for (int k = 0; k < kInjectionChannels; ++k) {
    channels_.push_back({IDC_INJECTION_A + k, static_cast<Word>(TestWord::kInjection + k), kInjectionTimeUs,
                         static_cast<TextId>(IDS_RUN_INJECTION_A + k),
                         static_cast<TextId>(IDS_STOP_INJECTION_A + k)});
  }
  for (int k = 0; k < kIgnitionChannels; ++k) {
    channels_.push_back({IDC_IGNITION_A + k, static_cast<Word>(TestWord::kIgnition + k),
                         static_cast<Word>(ignitionTimeUs), static_cast<TextId>(IDS_RUN_IGNITION_A + k),
                         static_cast<TextId>(IDS_STOP_IGNITION_A + k)});
  }
  for (const Channel& channel : channels_) OnClick(channel.button, [this, channel] { Select(channel); });
  OnClick(IDC_RUN_STOP, [this] { RunOrStop(); });
}

void CVekCalTmoDialog::OnInitDialog() {
  picture_.ShrinkToPicture();
  Item(IDC_WARNING_TEXT).SetText(LoadTextW(IDS_WARNING));
  Item(IDC_HELP_TEXT).SetText(LoadTextW(IDS_HELP));
  for (const Channel& channel : channels_) Item(channel.button).SetChecked(false);
  // An ECU that is in its test mode already needs no restart, and its next disconnection ends the test.
  if (table_[1] & TestWord::kTestMode) {
    MarkReconfigured();
    disconnected_ = true;
  }
  table_ = OpenTable();
  machine_.WriteTestTable(table_);
}

bool CVekCalTmoDialog::IsOffered(int button) const {
  if (button == kInjectionG || button == kInjectionH) return eightInjectionChannels_;
  if (button == kIgnitionE || button == kIgnitionF) return !eightInjectionChannels_;
  return true;
}

void CVekCalTmoDialog::ShowChannels() {
  for (const Channel& channel : channels_) {
    Control button = Item(channel.button);
    button.Show(IsOffered(channel.button));
    button.Enable(IsOffered(channel.button) && !running_);
  }
}

void CVekCalTmoDialog::MarkReconfigured() {
  reconfigured_ = true;
  Item(IDC_WAITING).Show(false);
  ShowChannels();
  Item(IDC_RUN_STOP).Show(true);
  Item(IDC_RUN_STOP).Enable(selected_.has_value());
}

void CVekCalTmoDialog::Select(const Channel& channel) {
  selected_ = channel;
  Item(IDC_RUN_STOP).SetText(LoadTextW(channel.run));
  Item(IDC_RUN_STOP).Enable(true);
}

void CVekCalTmoDialog::RunOrStop() {
  if (!selected_) return;
  const EcuTable previous =
      std::exchange(table_, running_ ? OpenTable()
                                     : TestTable(TestWord::kTestMode | selected_->command,
                                                 selected_->activationUs, kCommandPeriodMs));
  // The button says what the machine does: a word that did not reach it changes nothing, and the next press
  // sends it again.
  if (!machine_.WriteTestTable(table_)) {
    table_ = previous;
    return;
  }
  running_ = !running_;
  Item(IDC_RUN_STOP).SetText(LoadTextW(running_ ? selected_->stop : selected_->run));
  ShowChannels();
}

void CVekCalTmoDialog::OnOK() {
  if (!reconfigured_) {
    const Text question = machine_.host().GetMachineName() + L"\n\n" + LoadTextW(IDS_LEAVE_WHILE_WAITING);
    if (ShowMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION) != IDYES || !IsOpen()) return;
  }
  Leave();
}

void CVekCalTmoDialog::Leave() {
  table_ = ExitTable();
  machine_.WriteExitTable(table_);
  EndDialog(IDOK);
}

void CVekCalTmoDialog::HandleDisconnection() {
  if (disconnected_) Leave();
  disconnected_ = true;
}

void CVekCalTmoDialog::HandleReceivedTable(const EcuTable& table) {
  if (table != table_) {
    machine_.WriteTestTable(table_);
    return;
  }
  if (table.size() == kTestTableWords && !(table[1] & TestWord::kTestMode)) EndDialog(IDOK);
}

void CVekCalTmoDialog::OnDismiss() {
  machine_.StopFiring(TestMachine::Resend::Unconfirmed);
  running_ = false;
}

}  // namespace orv::tmo
