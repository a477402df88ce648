#include "host/ProcessEnd.h"

#include <windows.h>

namespace {

bool processEnds = false;

}  // namespace

namespace orv {

bool ProcessEnds() { return processEnds; }

}  // namespace orv

// Runs before the DLL's static destructors. At DLL_PROCESS_DETACH the reserved argument is null after a
// FreeLibrary and non-null when the process is ending.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_DETACH) processEnds = reserved != nullptr;
  return TRUE;
}
