#pragma once

#include <cstddef>

namespace orv::sim {

// What this process holds, as far as a leak would show in it.
struct Resources {
  std::size_t hostBlocks = 0;     // Out of the simulated host's heap.
  std::size_t processBlocks = 0;  // Busy in every heap of the process.
  std::size_t windows = 0;  // Where Windows counts them, its user objects: menus, icons and the like too.
  std::size_t gdiObjects = 0;
};

Resources CountResources();

}  // namespace orv::sim
