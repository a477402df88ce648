#pragma once

#include "host/Libraries.h"
#include "plugin/Handshake.h"
#include "plugin/InstanceTable.h"
#include "ui/Boundary.h"

namespace orv {

// What a value-text export answers for a machine or a value that it does not know.
constexpr char kBlankValueText[] = "        ";

// Runs `format` and hands its text over to the host.
template <class Format>
char* ValueTextForHost(Format&& format) noexcept {
  HostBlock text;
  Guarded([&] { text = HostBlock::Text(format()); }, [&] { text = HostBlock::Text(kBlankValueText); });
  return static_cast<char*>(text.Release().data);
}

// A plug-in's application object: the root of its state, from the DLL's loading to its unloading, and the
// shell of its exports. `Machine` is built from a Host&.
template <class Machine>
class CWinApp {
 public:
  explicit CWinApp(const PluginTraits& traits = {})
      : entry_(FindEntry<PFN_ACTIONDLL>(GetModuleHandleW(nullptr), "ACTIONDLL")),
        instances_(entry_, traits, CreateInstance) {}

  void Initialise(const char* module, HostData* io) noexcept {
    if (io) Guarded([&] { ShakeHands(entry_, module, *io); });
  }

  void RunOrCreateMachine(unsigned slot, const char* descriptor) noexcept {
    CreateAndCall(slot, descriptor, [&](Machine& machine, const std::string& name) {
      if (machine.IsSpent()) instances_.Renew(slot);
      Find(slot)->Run(name);
    });
  }

  template <class Work>
  void Call(unsigned slot, const char* name, Work work) noexcept {
    if (Machine* machine = Find(slot))
      Shell(slot, name, [&](const std::string& text) { work(*machine, text); });
  }

  // FEM and ERR: what the slot's engine was last sent hears the answer first, whoever it is for. What went to
  // the variable that it answers for is not sent again under it: a failure goes again at a later call.
  template <class Work>
  void Answer(unsigned slot, const char* name, TransmissionAnswer answer, Work work) noexcept {
    const std::string answered = name ? name : "";
    const Host::ExportCall call(instances_.HostOf(slot), &answered);
    Guarded([&] { instances_.Hear(slot, answered, answer); });
    Call(slot, name, work);
    // Whichever action the handler took it for, and whether or not one took it, the answer has come.
    Guarded([&] {
      if (Machine* machine = Find(slot)) machine->HearAnswer(answered);
    });
  }

  template <class Work>
  void CreateAndCall(unsigned slot, const char* name, Work work) noexcept {
    Shell(slot, name, [&](const std::string& tag) {
      if (instances_.FindOrCreate(slot, tag)) work(*Find(slot), tag);
    });
  }

  template <class Format>
  char* ValueText(unsigned slot, Format format) noexcept {
    return ValueTextForHost([&]() -> std::string {
      Machine* machine = Find(slot);
      return machine ? format(*machine) : kBlankValueText;
    });
  }

 private:
  static std::unique_ptr<MachineInstance> CreateInstance(Host& host) {
    return std::make_unique<Machine>(host);
  }

  Machine* Find(unsigned slot) const { return static_cast<Machine*>(instances_.Find(slot)); }

  // Every call for a slot is a step at which the engine gets what it is still owed, but for a variable whose
  // notification the call is, when it echoes a resend's write: each resend would call for the next.
  template <class Work>
  void Shell(unsigned slot, const char* name, Work work) noexcept {
    const std::string text = name ? name : "";
    const Host::ExportCall call(instances_.HostOf(slot), nullptr, &text);
    Guarded(
        [&] {
          instances_.SendOwedReleases(slot);
          work(text);
        },
        [&] { instances_.Abort(slot, name); });
  }

  PFN_ACTIONDLL entry_;
  InstanceTable instances_;
};

}  // namespace orv
