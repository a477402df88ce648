#pragma once

#include <array>
#include <memory>

#include "plugin/MachineInstance.h"
#include "plugin/resource.h"

namespace orv {

enum class TransmissionAnswer { Transmitted, Failed };  // FEM, ERR

struct PluginTraits {
  bool testsSlotLevel = true;
  CaptionRequest captionRequest = CaptionRequest::Zero;
  TextId messageBase = DEFAULT_MESSAGE_BASE;
};

// A plug-in's machine instances, by slot. A slot that has been filled stays so until the plug-in is unloaded.
class InstanceTable {
 public:
  using Factory = std::unique_ptr<MachineInstance> (*)(Host&);

  InstanceTable(PFN_ACTIONDLL entry, const PluginTraits& traits, Factory factory)
      : entry_(entry), traits_(traits), factory_(factory) {}
  InstanceTable(const InstanceTable&) = delete;
  InstanceTable& operator=(const InstanceTable&) = delete;
  ~InstanceTable();

  // Null for an empty slot and for an index that is no slot.
  MachineInstance* Find(unsigned slot) const;
  // Fills an empty slot. When that fails, ends the host's action `tag` and gives null.
  MachineInstance* FindOrCreate(unsigned slot, const std::string& tag);
  // Puts a new instance in place of the one in `slot`.
  void Renew(unsigned slot);
  // After an exception in an export.
  void Abort(unsigned slot, const char* tag) const;
  // Null for an empty slot.
  Host* HostOf(unsigned slot) const;
  // Those of the slot's engine, if the slot is filled.
  void SendOwedReleases(unsigned slot) const;
  void Hear(unsigned slot, const std::string& name, TransmissionAnswer answer) const;

 private:
  struct Slot {
    std::unique_ptr<Host> host;
    std::unique_ptr<MachineInstance> machine;
  };

  bool Accepts(Host& host) const;

  PFN_ACTIONDLL entry_;
  PluginTraits traits_;
  Factory factory_;
  std::array<Slot, kSlotCount> slots_;
};

}  // namespace orv
