#pragma once

#include <windows.h>

#include "simulator/Payload.h"

// What the headers of a loaded DLL say, and a way to stand between it and Windows.
namespace orv::sim {

template <class Function>
FARPROC AsEntry(Function* function) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(function));
}

// Sends the module's calls of a Windows function to `replacement`, if it makes any.
void RedirectImport(HMODULE module, const std::string& function, FARPROC replacement);

Names ImportedLibraries(HMODULE module);
Names ExportedNames(HMODULE module);

}  // namespace orv::sim
