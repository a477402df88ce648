#include "simulator/HostHeap.h"

#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "host/Libraries.h"
#include "simulator/Faults.h"
#include "simulator/Imports.h"

namespace orv::sim::heap {
namespace {

// On a system without that run-time, both sides use the one they were built with and nothing is watched.
HMODULE runtime = nullptr;
void* (*runtimeMalloc)(std::size_t) = std::malloc;
void (*runtimeFree)(void*) = std::free;
std::unordered_set<void*> blocks;

void* Allocate(std::size_t size) {
  void* block = runtimeMalloc(size);
  if (runtime) blocks.insert(block);
  return block;
}

}  // namespace

void Prepare() {
  if (runtime) return;
  runtime = LoadSystemLibrary(L"msvcr100.dll").release();
  if (!runtime) return;
  runtimeMalloc = FindEntry<decltype(runtimeMalloc)>(runtime, "malloc");
  runtimeFree = FindEntry<decltype(runtimeFree)>(runtime, "free");
}

FARPROC Substitute(HMODULE module, const char* entry) {
  if (!runtime || module != runtime) return nullptr;
  if (std::strcmp(entry, "malloc") == 0) return AsEntry(Allocate);
  if (std::strcmp(entry, "free") == 0) return AsEntry(Free);
  return nullptr;
}

HostData Give(const Payload& payload) {
  if (!payload.data) return {payload.len, nullptr};
  void* block = Allocate(payload.data->size());
  std::memcpy(block, payload.data->data(), payload.data->size());
  return {payload.len, block};
}

Payload Copy(const HostData& block) {
  Payload payload;
  payload.len = block.len;
  if (block.data) {
    payload.data.emplace(static_cast<const char*>(block.data),
                         block.len == kOneInteger ? sizeof(int) : block.len);
  }
  return payload;
}

void Free(void* block) {
  if (!block) return;
  if (runtime && blocks.erase(block) == 0)
    return NoteFault("a block was freed twice, or is not on the host's heap");
  runtimeFree(block);
}

std::size_t LiveBlocks() { return blocks.size(); }

void NoteLeaks() {
  if (!blocks.empty()) NoteFault(std::to_string(blocks.size()) + " blocks of the host's heap were leaked");
  blocks.clear();
}

}  // namespace orv::sim::heap
