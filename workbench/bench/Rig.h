#pragma once

#include "simulator/SimulatedHost.h"
#include "simulator/SimulatedUser.h"

namespace orv::sim {

// The names of the variables that fill a machine up.
constexpr char kAddedPrefix[] = "BENCH_VALUE_";

// The plug-ins under measure, loaded together into one simulated host as the real host loads them, and the
// sample machines that they run on.
class Rig {
 public:
  explicit Rig(const std::vector<const Sample*>& samples);
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  SimulatedHost& host() { return host_; }
  SimulatedUser& user() { return user_; }
  const std::list<Plugin>& plugins() const { return host_.plugins(); }
  double loadSeconds() const { return loadSeconds_; }

  // A new sample machine with every loaded module. With `variables`, listed single values of the class that
  // pickers offer fill it up to that many variables in all.
  SimulatedEcu& NewMachine(std::size_t variables = 0, const std::function<void(SimulatedEcu&)>& prepare = {});

  // The life cycle of one plug-in, with the calls that the host makes in answer, as a user would see it.
  void Run(const Plugin& plugin, SimulatedEcu& ecu);
  void Close(const Plugin& plugin, SimulatedEcu& ecu);
  // Ends what is running, delivers what is due and forgets the log, so that the simulation holds nothing
  // that grows from one call to the next.
  void Quieten(SimulatedEcu& ecu);

 private:
  SimulatedUser user_;
  SimulatedHost host_;
  double loadSeconds_ = 0;
  unsigned nextSlot_ = kLiveSlot;
};

}  // namespace orv::sim
