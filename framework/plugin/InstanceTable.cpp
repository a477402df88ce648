#include "plugin/InstanceTable.h"

#include <utility>

#include "host/ProcessEnd.h"
#include "ui/Boundary.h"
#include "ui/MessageBoxes.h"

namespace orv {
namespace {

constexpr int kLowestSlotLevel = 3;

TextId MessageFor(int code) {
  if (code == HOST_ERR_REPLY) return MESSAGE_BAD_REPLY;
  if (code < HOST_ERR_DATA || code > HOST_ERR_TRANSFER) return MESSAGE_UNKNOWN_ERROR;
  return static_cast<TextId>(MESSAGE_FIRST_HOST_ERROR + code - HOST_ERR_DATA);
}

}  // namespace

// The engines get what their machines still owed them, those released on the way out included, and
// those whose release is still awaited. This runs as the DLL is unloaded, under the loader's lock: no
// message box may wait for the user, and a refusal leaves nothing more to be done.
//
// When the process ends, the host's objects and threads may be gone already: everything is left as it is,
// the process's end frees it. The releases owed went at CLS and at every earlier call.
InstanceTable::~InstanceTable() {
  if (ProcessEnds()) {
    for (Slot& slot : slots_) {
      static_cast<void>(slot.machine.release());
      static_cast<void>(slot.host.release());
    }
    return;
  }
  const SilentMessages silent;
  for (Slot& slot : slots_) {
    if (slot.host) slot.host->BeginUnloading();
    if (slot.machine) Guarded([&] { slot.machine->Retire(); });
    Guarded([&] { slot.machine.reset(); });
    if (slot.host) Guarded([&] { slot.host->SendReleasesBeforeUnloading(); });
  }
}

MachineInstance* InstanceTable::Find(unsigned slot) const {
  return slot < kSlotCount ? slots_[slot].machine.get() : nullptr;
}

MachineInstance* InstanceTable::FindOrCreate(unsigned slot, const std::string& tag) {
  if (MachineInstance* machine = Find(slot)) return machine;

  const auto showError = [base = traits_.messageBase](Host& host, int code) {
    ShowMachineMessage(host, base + MessageFor(code));
  };
  auto host = std::make_unique<Host>(entry_, slot, showError, traits_.captionRequest);
  if (slot >= kSlotCount || !Accepts(*host)) {
    host->EndHostAction(tag);
    return nullptr;
  }
  // The host may have come back in and filled the slot while it was being asked.
  if (!Find(slot)) {
    auto machine = factory_(*host);
    slots_[slot] = {std::move(host), std::move(machine)};
  }
  return Find(slot);
}

bool InstanceTable::Accepts(Host& host) const {
  if (traits_.testsSlotLevel) host.ReadHostLevel();
  return host.RefreshMachineName() && (!traits_.testsSlotLevel || host.level() >= kLowestSlotLevel);
}

void InstanceTable::Renew(unsigned slot) {
  Slot& renewed = slots_.at(slot);
  auto previous = std::exchange(renewed.machine, factory_(*renewed.host));
  previous->Retire();
  FreeWhenIdle(std::move(previous));
}

Host* InstanceTable::HostOf(unsigned slot) const {
  return slot < kSlotCount ? slots_[slot].host.get() : nullptr;
}

void InstanceTable::SendOwedReleases(unsigned slot) const {
  if (slot < kSlotCount && slots_[slot].host) slots_[slot].host->SendOwedReleases();
}

void InstanceTable::Hear(unsigned slot, const std::string& name, TransmissionAnswer answer) const {
  if (slot >= kSlotCount || !slots_[slot].host) return;
  Host& host = *slots_[slot].host;
  answer == TransmissionAnswer::Transmitted ? host.HearTransmitted(name) : host.HearTransmissionFailed(name);
}

void InstanceTable::Abort(unsigned slot, const char* tag) const {
  if (MachineInstance* machine = Find(slot)) return machine->Abort();
  Host(entry_, slot).EndHostAction(tag ? tag : "");
}

}  // namespace orv
