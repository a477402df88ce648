#pragma once

#include <span>

#include "support/PluginTest.h"

// The conformance tests hold for every plug-in. Each test program runs them on the one sample linked into it.
namespace orv::sim {

inline const Sample& TheSample() { return *AllSamples().at(0); }

// Loads the module on a machine set up for `action` and takes the messages of loading. The user then meets
// whatever boxes the test's faults bring.
inline void PrepareFor(PluginBench& bench, const SampleAction& action) {
  if (action.prepare) action.prepare(bench.ecu());
  bench.RunModule();
  bench.Settle();
  bench.Messages();
  bench.user.tolerant = true;
}

// An action whose dialog edits a table of the machine: a paste edits the copy that the host settled before
// it.
inline bool EditsInADialog(const SampleAction& action) { return action.dialog && action.follows.empty(); }

// After an action: the host delivers what is due and resets whatever still runs, and the boxes are taken.
inline void SettleAndReset(PluginBench& bench) {
  bench.Settle();
  bench.Reset();
  bench.Settle();
  bench.Messages();
}

inline bool IsTransmission(const Request& request) {
  return request.service == HOST_TRANSFER && request.data.integer() == kTransmit;
}

// A plug-in that a conformance test declares to have no case of its rule, with the reason.
struct Exempt {
  const char* plugin;
  const char* reason;
};
// The plug-ins where no second action can come while one runs, or none can write.
extern const std::span<const Exempt> kNoSecondAction;
// The row of these that names the sample's plug-in, if any.
const Exempt* FindExempt(std::span<const Exempt> rows);
// A rule has at least one case in each plug-in, and none in one declared without.
void ExpectCases(int exercised, const Exempt* declared, const char* what);

// How a host may give a value another shape while the plug-in looks away.
enum class Reshaping { Shorter, Longer, OtherWords };
constexpr unsigned kReshapings = 3;

// A table keeps its length word and loses its body but for one element (a body of one loses it), gains
// eight, or has each element inverted; its elements are as wide as the variable declares. A number and a
// text change likewise. Whatever the value, what comes back differs from it.
Payload Reshaped(const Variable& variable, Reshaping way);

}  // namespace orv::sim
