#include "simulator/Faults.h"

#include <utility>

namespace orv::sim {
namespace {

Names faults;

}  // namespace

void NoteFault(std::string what) { faults.push_back(std::move(what)); }

Names TakeFaults() { return std::exchange(faults, {}); }

}  // namespace orv::sim
