#pragma once

#include <gmock/gmock.h>

#include "simulator/SimulatedHost.h"
#include "simulator/SimulatedUser.h"

namespace orv::sim {

using testing::_;
using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

// Texts that many plug-ins show.
inline const std::string kBusyText =
    "This function can not be executed\nAn other action is running on this machine";
inline const std::string kBusyCalibrationText =
    "This function can not be executed\nAn other calibration is running on this machine";
inline const std::string kNotReceivedText =
    "The data to be tuned has not been received from the machine\n\nThe setting can not be done yet";
inline const std::string kMajorErrorHeading =
    "MAPFOLIO MAJOR ERROR\nThis Mapfolio cannot be used and cannot be saved:\n";
inline const std::string kUnknownFormatText =
    kMajorErrorHeading + "Command table format unknown\nAction canceled";
inline const std::string kDataErrorText = "Action canceled\nDll data error";
// The machine reset texts, in the order failed, question, needs a stop.
inline const Names kResetTexts = {
    "Machine reset failed\nSorry, you have to switch off machine by hand",
    "The machine must be reset to activate this configuration\nDo you want that Pexaro do it now ?",
    "The machine must be switched off and engine stopped to activate this configuration"};

// Fails the test for whatever the simulator noticed, once everything declared after it is gone.
struct FaultCheck {
  ~FaultCheck();
};

// One plug-in in use as the host uses it, on its sample machine.
//
// It fails the test for a leaked block or window, a damaged table, a dialog that a script could not operate,
// and any message box that the test did not take.
class PluginBench {
 public:
  explicit PluginBench(const std::string& pluginName, unsigned slot = kLiveSlot, int language = kEnglish);
  ~PluginBench();

  // Goes on with a new sample machine, for the next case of a table or for an offline document.
  void NewMachine(unsigned slot);
  void NewMachine() { NewMachine(nextSlot_++); }
  SimulatedEcu& ecu() const { return *ecu_; }

  void RunModule() { host.CallLifeCycle("RUN", plugin, ecu()); }
  void Close() { host.CallLifeCycle("CLS", plugin, ecu()); }
  // SAV. True when the document may be saved.
  bool Save();
  void Call(const std::string& symbol, const std::string& name) const {
    plugin.Call(symbol, ecu().slot(), name);
  }
  // Gives a variable a new value and notifies the plug-in.
  void Change(const std::string& variable, const Payload& value);

  // Begins the sample's action; without a script, no modal dialog may open.
  void Begin(const std::string& symbol, const Script& script = {}) { Begin(symbol, {}, script); }
  void Begin(const std::string& symbol, const std::string& tag, const Script& script);
  void Begin(const SampleAction& action, const Script& script, const std::string& tag = {});
  // Begins the action with the write of `table` refused, lets `edit` change its dialog and presses OK. True
  // when the refusal's box came with the dialog still open under it.
  bool RefusalIsShownOverTheDialog(const std::string& symbol, const std::string& tag,
                                   const std::string& table, const Script& edit);
  void Settle() { host.Settle(); }  // Delivers the VAL, FEM, ERR and RST that are due.
  void Reset() { host.ResetActions(ecu()); }

  Names Messages() { return user.TakeMessages(); }
  // A text as it is shown under the machine's name.
  std::string OnMachine(const std::string& text) const { return ecu().name + '\n' + text; }
  Names Report() const;              // Its rows; none while it is hidden.
  std::string String(int id) const;  // From the plug-in's own string table; empty when it has none.

 private:
  FaultCheck faults_;

 public:
  SimulatedUser user;
  SimulatedHost host;
  Plugin& plugin;
  const Sample& sample;

 private:
  SimulatedEcu* ecu_ = nullptr;
  unsigned nextSlot_ = 100;
};

class PluginTest : public testing::Test, public PluginBench {
 protected:
  using PluginBench::PluginBench;
};

}  // namespace orv::sim
