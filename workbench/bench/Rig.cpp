#include "Rig.h"

#include <stdexcept>

#include "Measures.h"

namespace orv::sim {

Rig::Rig(const std::vector<const Sample*>& samples) {
  loadSeconds_ = SecondsOf([&] {
    for (const Sample* sample : samples) host_.Load(*sample).Initialise();
  });
}

SimulatedEcu& Rig::NewMachine(std::size_t variables, const std::function<void(SimulatedEcu&)>& prepare) {
  if (nextSlot_ == kSlotCount) throw std::length_error("the host has no more machine slots");
  SimulatedEcu& ecu = host_.AddMachine(nextSlot_++);
  if (prepare) prepare(ecu);
  const std::size_t described = ecu.AllNames().size();
  if (variables != 0 && described > variables)
    throw std::invalid_argument("the sample machine alone has " + std::to_string(described) + " variables");
  for (std::size_t added = described; added < variables; ++added) {
    const std::string number = std::to_string(added);
    ecu.AddListed(std::string(kAddedPrefix) + number, "Bench value " + number, kClassSel);
  }
  return ecu;
}

void Rig::Run(const Plugin& plugin, SimulatedEcu& ecu) {
  host_.CallLifeCycle("RUN", plugin, ecu);
  host_.Settle();
}

void Rig::Close(const Plugin& plugin, SimulatedEcu& ecu) {
  host_.CallLifeCycle("CLS", plugin, ecu);
  host_.Settle();
}

void Rig::Quieten(SimulatedEcu& ecu) {
  host_.Settle();
  host_.ResetActions(ecu);
  host_.Settle();
  user_.TakeMessages();
  user_.TakeMenuEntries();
  ecu.Forget();
}

}  // namespace orv::sim
