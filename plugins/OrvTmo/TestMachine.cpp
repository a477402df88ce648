#include "TestMachine.h"

#include <utility>

#include "CVekCalTmoDialog.h"
#include "CoilTime.h"
#include "TestTable.h"
#include "dialogs/MachineMessages.h"
#include "host/Underway.h"
#include "resource.h"

namespace orv::tmo {
namespace {

enum { kTestTable = 1, kChannels, kCoilLoadMap, kDescriptorSize };

constexpr char kSupplyVoltage[] = "ALIM_TENSION_0";
constexpr char kListMask[] = "VALUSER_LSTSEL";

constexpr ReportLayout kReport{IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE};
// A finished test may be taken over before its RST, an open one never. CLS leaves an open test alone: it
// would otherwise leave the ECU in its test mode with nothing to take it back.
constexpr EditRules kTest{.whenBusy = Busy::TakeOverUnlessOpen,
                          .notReceived = IDS_TMO_NOT_RECEIVED,
                          .atClose = AtClose::KeepThroughRun};

// Bit 0 of the channel configuration: eight injection channels and four ignition channels, else six and six.
constexpr int kEightInjectionChannels = 0x1;

}  // namespace

TestMachine::TestMachine(Host& host) : ControlledMachine(host, kReport), test_(*this, kTest) {}

bool TestMachine::Load(const std::string& descriptor) {
  // Nothing uses the list, but a machine without one is not set up for tests.
  if (host_.ReadHostUserValue(kListMask).value_or(0) == 0) return false;
  testTable_.state = CheckState::NotChecked;
  const auto ids = host_.ReadHostIntTable(descriptor);
  if (!ids || ids->size() != kDescriptorSize || !testTable_.Load(host_, (*ids)[kTestTable])) return false;
  hostCopyUnsure_ = false;
  return channels_.Load(host_, (*ids)[kChannels]) && LoadName(host_, (*ids)[kCoilLoadMap], coilLoadMap_) &&
         host_.ReadHostShortTable(coilLoadMap_);
}

void TestMachine::CheckTestTable() { report_.SetText(testTable_.Control(host_, orv::tmo::CheckTestTable)); }

void TestMachine::CheckOrDefer() {
  if (testOpen_) return test_.Defer(testTable_.name, [this] { CheckTestTable(); });
  CheckTestTable();
}

void TestMachine::Close(const std::string& descriptor) {
  const bool loaded = IsLoaded();
  CloseConfiguration(descriptor);
  // An open test goes on, and its command with it.
  if (loaded && !IsLoaded() && !OpenDialog()) StopFiring(Resend::Unconfirmed);
}

void TestMachine::Retire() {
  ControlledMachine::Retire();
  StopFiring(Resend::Unconfirmed);
}

void TestMachine::OnTestTableChanged(const std::string& name) {
  if (!Reload(name, testTable_)) return;
  hostCopyUnsure_ = false;
  CheckOrDefer();
}

void TestMachine::OnTestTableReceived(const std::string& name) {
  if (!IsLoaded() || name != testTable_.name) return;
  const EcuTable previous = testTable_.words;
  const bool read = testTable_.Read(host_);
  if (read) hostCopyUnsure_ = false;
  if (!IsLoaded()) return;
  if (CVekCalTmoDialog* dialog = testOpen_ ? OpenDialog() : nullptr)
    return dialog->HandleReceivedTable(testTable_.words);
  if (host_.CommandFires(testTable_.name)) return StopFiring();
  // Outside a test the ECU's table is kept at its last consistent value, unless that would fire a command.
  if (testTable_.state == CheckState::Consistent && testTable_.words != previous && !HasCommand(previous)) {
    WriteAndTransmit(previous);
    return;
  }
  if (read) CheckOrDefer();
}

void TestMachine::OnChannelsChanged(const std::string& name) { Reload(name, channels_); }

// --- The test action

void TestMachine::BeginTest(const std::string& tag) {
  EditAction* action = test_.Begin(tag);
  if (!action) return;
  exitWritten_ = false;
  if (!host_.IsConnected()) return action->Refuse(IDS_CONNECTION_LOST);
  testOpen_ = true;
  const int coilTime = ComputeCoilTime();
  if (testTable_.state == CheckState::NotChecked || coilTime == kCoilMapNotReceived)
    return action->Refuse(IDS_TMO_NOT_RECEIVED);
  // A table with errors does not refuse the test.
  if (testTable_.state == CheckState::Malformed || coilTime == kCoilMapUnusable)
    return action->Refuse(IDS_UNKNOWN_FORMAT);

  CVekCalTmoDialog dialog(*this, MachineTitle(host_, LoadTextW(IDS_TEST_TITLE)), testTable_.words, coilTime,
                          channels_.value & kEightInjectionChannels);
  if (!action->Run(dialog)) return;
  // The exit word goes to the machine now; its FEM ends the action.
  if (!exitWritten_ || !host_.IsLive() || !host_.IsConnected()) return action->End();
  if (!host_.SendCommandWord(testTable_.name, HasCommand(testTable_.words))) return action->End();
}

int TestMachine::ComputeCoilTime() {
  // A map in error is used all the same, if it has the shape of one.
  if (host_.ClassifyHostVariable(coilLoadMap_, Strictness::Strict) == Availability::NotReceived)
    return kCoilMapNotReceived;
  const auto map = host_.ReadHostShortTable(coilLoadMap_);
  if (!map || !HasCoilMapShape(*map)) return kCoilMapUnusable;
  const auto voltage = host_.ReadHostInt(kSupplyVoltage);
  if (!voltage) return kCoilMapUnusable;
  return CoilLoadingTime(*map, *voltage);
}

CVekCalTmoDialog* TestMachine::OpenDialog() const { return test_.dialog<CVekCalTmoDialog>(); }

void TestMachine::Reset(const std::string& tag) {
  if (!test_.IsRunning(tag)) return;
  // The dialog stops a running command as it closes; no exit word is written.
  test_.Reset(tag);
  if (test_.IsRunning()) return;
  testOpen_ = false;
  exitWritten_ = false;
  // Also when the dialog's stop, or the exit word before it, was refused or is not yet answered.
  StopFiring(Resend::Unconfirmed);
}

void TestMachine::OnTransmitted(const std::string& name) {
  EditAction* action = test_.action();
  if (!action || name != testTable_.name) return;
  host_.RequestTransfer(name, kTransferOnDisconnection);
  if (exitWritten_) action->End();
}

// A stop that failed is owed from here on, and goes again at a later call: from inside the ERR it could run
// away, or nest one box in another.
void TestMachine::OnTransmissionError(const std::string& name) {
  if (name != testTable_.name) return;
  if (EditAction* action = test_.action()) action->ReportTransmissionError(name);
}

// Also when the configuration did not load: what an earlier one left firing is stopped all the same.
void TestMachine::OnConnected(const std::string&) {
  if (CVekCalTmoDialog* dialog = IsLoaded() && host_.IsLive() ? OpenDialog() : nullptr)
    return dialog->MarkReconfigured();
  StopFiring();
}

void TestMachine::OnDisconnected(const std::string&) {
  if (!IsLoaded() || !host_.IsLive()) return;
  if (CVekCalTmoDialog* dialog = OpenDialog()) dialog->HandleDisconnection();
}

bool TestMachine::WriteAndTransmit(EcuTable table) {
  hostCopyUnsure_ = true;
  if (!host_.WriteHostShortTable(testTable_.name, table)) return false;
  hostCopyUnsure_ = false;
  const bool fires = HasCommand(table);
  testTable_.words = std::move(table);
  const bool sent = host_.SendCommandWord(testTable_.name, fires);
  if (sent && fires) stopTried_ = false;
  return sent;
}

// A test reset from inside the write or the transmission stopped the machine before this word reached it.
bool TestMachine::WriteTestTable(EcuTable table) {
  if (!test_.IsRunning() || exitWritten_) return false;
  const bool sent = WriteAndTransmit(std::move(table));
  if (!test_.IsRunning() || !OpenDialog()) StopFiring(Resend::Unconfirmed);
  return sent;
}

void TestMachine::WriteExitTable(const EcuTable& table) {
  EditAction* action = test_.action();
  if (!action) return;
  if (table != testTable_.words) {
    hostCopyUnsure_ = true;
    if (!host_.WriteHostShortTable(testTable_.name, table)) return action->End();
    hostCopyUnsure_ = false;
    testTable_.words = table;
    exitWritten_ = true;
  }
  testOpen_ = false;
}

// A stop that is awaited goes again as something ends: a stop too many harms nothing. At unloading no
// answer will come.
void TestMachine::StopFiring(Resend resend) {
  if (stopping_) return;
  const Underway stopping(stopping_);
  for (const std::string& name : host_.FiringCommands()) {
    if (host_.IsStopAwaited(name) && resend == Resend::Owed && !host_.IsUnloading()) continue;
    if (!host_.TakeResendTurn(name)) continue;
    const Refusals refusals = std::exchange(stopTried_, true) ? Refusals::Silent : Refusals::Shown;
    // Not from inside a transmission or an answer of that table, and a disconnected machine is stopped when
    // it connects again: the slot's rule for every resend.
    if (!host_.IsResendStep({name})) continue;
    Stop(name, refusals);
  }
}

void TestMachine::Stop(const std::string& name, Refusals refusals) {
  const bool ours = name == testTable_.name;
  // The host may hold a word that stops it already, written but not sent: the exit word, which also takes
  // the ECU back to its normal mode.
  if (ours && !hostCopyUnsure_ && !HasCommand(testTable_.words)) {
    host_.SendCommandWord(name, false, refusals);
    return;
  }
  const EcuTable stop = OpenTable();
  if (ours) hostCopyUnsure_ = true;
  if (!host_.WriteHostShortTable(name, stop, refusals)) return;
  if (ours) {
    hostCopyUnsure_ = false;
    testTable_.words = stop;
  }
  host_.SendCommandWord(name, false, refusals);
}

// A command that the dialog runs fires as the user asked.
void TestMachine::OnTick(const std::string&) {
  if (const CVekCalTmoDialog* dialog = OpenDialog(); dialog && dialog->IsRunningCommand()) return;
  StopFiring();
}

}  // namespace orv::tmo
