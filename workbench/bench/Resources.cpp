#include "Resources.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "host/Libraries.h"
#include "simulator/Dialog.h"
#include "simulator/HostHeap.h"

namespace orv::sim {
namespace {

std::size_t BusyBlocks() {
  std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
  heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
  std::size_t busy = 0;
  for (const HANDLE heap : heaps) {
    if (!HeapLock(heap)) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry)) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) ++busy;
    }
    HeapUnlock(heap);
  }
  return busy;
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<std::size_t*>(count);
  return TRUE;
}

// Windows', top-level and child, and the message-only ones, each once.
std::size_t OwnWindows() {
  std::size_t count = 0;
  for (HWND window : ProcessWindows()) {
    ++count;
    EnumChildWindows(window, CountWindow, reinterpret_cast<LPARAM>(&count));
  }
  return count;
}

// Windows counts a process's GDI objects. Wine does not, but keeps them in a table that the process
// environment block points to, as Windows did before: an entry of 24 bytes for each of 65,536 handles,
// whose byte 14 gives the type, 0 for a free entry.
std::size_t GdiObjectsInTable() {
#ifdef _WIN64
  constexpr std::size_t kHandleTable = 0xF8;
#else
  constexpr std::size_t kHandleTable = 0x94;
#endif
  constexpr std::size_t kEntries = 0x10000, kEntrySize = 24, kTypeByte = 14;
  using QueryProcess = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  const auto query = FindEntry<QueryProcess>(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess");
  constexpr int kBasicInformation = 0;
  struct {
    LONG exitStatus;
    const unsigned char* environmentBlock;
    ULONG_PTR unused[4];
  } basic{};
  if (!query || query(GetCurrentProcess(), kBasicInformation, &basic, sizeof basic, nullptr) != 0) return 0;
  const auto* table = *reinterpret_cast<const unsigned char* const*>(basic.environmentBlock + kHandleTable);
  if (!table) return 0;
  std::size_t count = 0;
  for (std::size_t entry = 0; entry < kEntries; ++entry) count += table[entry * kEntrySize + kTypeByte] != 0;
  return count;
}

}  // namespace

Resources CountResources() {
  Resources counted{.hostBlocks = heap::LiveBlocks(), .processBlocks = BusyBlocks()};
  const HANDLE self = GetCurrentProcess();
  SetLastError(ERROR_SUCCESS);
  counted.windows = GetGuiResources(self, GR_USEROBJECTS);
  counted.gdiObjects = GetGuiResources(self, GR_GDIOBJECTS);
  if (GetLastError() == ERROR_CALL_NOT_IMPLEMENTED) {
    counted.windows = OwnWindows();
    counted.gdiObjects = GdiObjectsInTable();
  }
  return counted;
}

}  // namespace orv::sim
