#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

namespace orv {

// Owns a Windows handle that `Release` gives back.
template <class Handle, auto Release>
struct HandleReleaser {
  void operator()(Handle handle) const { Release(handle); }
};
template <class Handle, auto Release>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, HandleReleaser<Handle, Release>>;

using Library = Owned<HMODULE, FreeLibrary>;

// The module that this code is linked into.
HMODULE OwnModule();
std::wstring PathOf(HMODULE module);

// By its full path: a file of that name beside the user's document must never be loaded instead.
Library LoadSystemLibrary(const std::wstring& fileName);

// Null when the module is, or does not export the name.
template <class Function>
Function FindEntry(HMODULE module, const char* name) {
  if (!module) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace orv
