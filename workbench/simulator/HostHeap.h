#pragma once

#include <windows.h>

#include "simulator/Payload.h"

// The heap of the host's run-time, watched: a block that is leaked, freed twice or allocated elsewhere is
// a fault.
namespace orv::sim::heap {

// Loads the run-time, as the real host has before it loads a plug-in.
void Prepare();
// Makes a plug-in's look-ups of the run-time's malloc and free find the watched ones.
FARPROC Substitute(HMODULE module, const char* entry);

HostData Give(const Payload& payload);
Payload Copy(const HostData& block);
void Free(void* block);

// The blocks that are out: given and not yet freed. Zero on a system without that run-time.
std::size_t LiveBlocks();
void NoteLeaks();

}  // namespace orv::sim::heap
