#pragma once

#include "simulator/BaseEngine.h"
#include "simulator/Dialog.h"

namespace orv::sim {

class SimulatedHost;

// The export that the host calls when a variable changes.
struct Watch {
  std::string variable;
  std::string notification;
};

// Something that the user can start from the host.
struct SampleAction {
  std::string label;
  std::string begin;
  std::string reset;
  std::string transmitted{};  // FEM
  std::string failed{};       // ERR
  std::string tag;
  std::string object{};  // What HOST_GET_ACTION_OBJECT answers for the tag.

  int dialog = 0;  // The template that it opens, modal or not; 0 for none.
  // The bytes of the file that the user picks when the action shows the system's file dialog.
  std::optional<std::string> file{};
  bool needsMachine = false;
  bool endsItself = true;  // False when only the host's RST ends it.
  // Puts the machine in the state that this action needs, before its configuration is loaded.
  std::function<void(SimulatedEcu&)> prepare{};
  // What the host itself changes on the machine as the action begins, and as it is reset.
  std::function<void(SimulatedEcu&)> onBegin{};
  std::function<void(SimulatedEcu&)> onReset{};
  // The begin export of another of the sample's actions, one that ends itself, which the user performs just
  // before each time: a paste follows a copy.
  std::string follows{};
  // How a user makes a change and confirms it, and how one leaves without.
  Script confirm = [](Dialog& shown) { shown.Ok(); };
  Script cancel = [](Dialog& shown) { shown.Cancel(); };
  // Why confirming the action's dialog writes no table, for one whose confirmation writes none.
  std::string writesNoTable{};
  // Why an OK that changed nothing still writes, for an action whose OK always writes.
  std::string writesUnchanged{};
};

// What the host's own configuration says of a plug-in, and its module of the sample machine.
struct Sample {
  // The exports whose names begin with `verb`.
  Names ExportsFor(const std::string& verb) const;
  // The action that `begin` starts: the one with this tag, or else the first.
  const SampleAction& Action(const std::string& begin, const std::string& tag = {}) const;

  std::string name;    // Of the DLL.
  std::string module;  // As it registers.

  Names exports;  // Those that take a slot and a name.
  Names machineTextExports{};
  Names textExports{};

  std::string descriptor{};  // Empty for a plug-in without RUN.
  int report = 0;            // The template of its error report.
  std::vector<Watch> watches{};
  std::vector<SampleAction> actions{};

  // Adds the module to the base engine. All the samples must be able to share one machine.
  std::function<void(SimulatedEcu&)> describe;
  // Makes a mistake that the error report lists.
  std::function<void(SimulatedEcu&)> spoil{};
  // How the machine behaves beyond holding values: at each tick, and after each request it has served.
  std::function<void(SimulatedHost&, SimulatedEcu&)> onTick{};
  std::function<void(SimulatedHost&, SimulatedEcu&, const Request&)> onRequest{};
  // For a plug-in that commands the engine: what the values last transmitted to the machine still force on
  // it, by name (a command, a forced value, an advance, a motor drive). Empty when the engine is at rest.
  std::function<Names(const SimulatedEcu&)> forced{};
};

// The samples linked into this program, by name. Each sample's file holds one registration.
const std::vector<const Sample*>& AllSamples();
const Sample& SampleNamed(const std::string& name);

class SampleRegistration {
 public:
  explicit SampleRegistration(Sample sample);
  SampleRegistration(const SampleRegistration&) = delete;

 private:
  Sample sample_;
};

}  // namespace orv::sim
