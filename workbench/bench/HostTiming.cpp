#include "HostTiming.h"

#include <windows.h>

#include <cstring>
#include <span>
#include <stdexcept>

#include "Measures.h"
#include "simulator/Imports.h"
#include "simulator/SimulatedHost.h"

namespace orv::sim::host_timing {
namespace {

Totals totals;

int WINAPI TimedEntry(int index, int service, const char* name, HostData* io) noexcept {
  const double start = orv::sim::Now();
  const int code = SimulatedHost::Dispatch(static_cast<unsigned>(index), service, name, *io);
  totals.seconds += orv::sim::Now() - start;
  ++totals.calls;
  return code;
}

template <class Type>
Type* At(HMODULE module, DWORD offset) {
  return reinterpret_cast<Type*>(reinterpret_cast<BYTE*>(module) + offset);
}

// A plug-in looks the host's entry up among this program's exports as it loads. The entry and its
// replacement both lie in this program, so one offset from its base can be swapped for the other.
void RedirectExport(const char* entry, const void* replacement) {
  const HMODULE program = GetModuleHandleW(nullptr);
  const auto* header = At<IMAGE_NT_HEADERS>(program, At<IMAGE_DOS_HEADER>(program, 0)->e_lfanew);
  const auto* exports = At<IMAGE_EXPORT_DIRECTORY>(
      program, header->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress);
  const std::span names(At<DWORD>(program, exports->AddressOfNames), exports->NumberOfNames);
  const WORD* ordinals = At<WORD>(program, exports->AddressOfNameOrdinals);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (std::strcmp(At<char>(program, names[i]), entry) != 0) continue;
    DWORD& offset = At<DWORD>(program, exports->AddressOfFunctions)[ordinals[i]];
    DWORD protection = 0;
    VirtualProtect(&offset, sizeof offset, PAGE_READWRITE, &protection);
    offset = static_cast<DWORD>(static_cast<const BYTE*>(replacement) - reinterpret_cast<BYTE*>(program));
    VirtualProtect(&offset, sizeof offset, protection, &protection);
    return;
  }
  throw std::logic_error(std::string("this program does not export ") + entry);
}

}  // namespace

void Start() {
  RedirectExport("ACTIONDLL", reinterpret_cast<const void*>(AsEntry(TimedEntry)));
  if (GetProcAddress(GetModuleHandleW(nullptr), "ACTIONDLL") != AsEntry(TimedEntry))
    throw std::logic_error("the host's entry cannot be timed");
}

Totals Now() { return totals; }

double CostOfTiming() {
  constexpr int kTimings = 100000;
  double measured = 0;
  const double whole = SecondsOf([&] {
    for (int timing = 0; timing < kTimings; ++timing) {
      const double start = orv::sim::Now();
      measured += orv::sim::Now() - start;
    }
  });
  return (whole - measured) / kTimings;
}

}  // namespace orv::sim::host_timing
