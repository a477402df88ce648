#include "host/Libraries.h"

namespace orv {
namespace {

constexpr DWORD kLongestPath = 522;

}  // namespace

HMODULE OwnModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&kLongestPath), &module);
  return module;
}

std::wstring PathOf(HMODULE module) {
  wchar_t path[kLongestPath];
  return {path, GetModuleFileNameW(module, path, kLongestPath)};
}

Library LoadSystemLibrary(const std::wstring& fileName) {
  wchar_t folder[kLongestPath];
  const UINT length = GetSystemDirectoryW(folder, kLongestPath);
  if (length == 0 || length >= kLongestPath) return nullptr;
  return Library(LoadLibraryW((std::wstring(folder, length) + L'\\' + fileName).c_str()));
}

}  // namespace orv
