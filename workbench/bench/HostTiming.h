#pragma once

#include <cstddef>

// The time that the simulated host spends serving the plug-ins, measured at its entry, so that it can be
// told from theirs.
namespace orv::sim::host_timing {

// Plug-ins loaded from now on find the timed entry.
void Start();

struct Totals {
  double seconds = 0;
  std::size_t calls = 0;
};
Totals Now();

// What timing one call adds to the caller's share, beside what it measures.
double CostOfTiming();

}  // namespace orv::sim::host_timing
