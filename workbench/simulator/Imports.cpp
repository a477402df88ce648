#include "simulator/Imports.h"

namespace orv::sim {
namespace {

template <class Record>
Record* At(HMODULE module, std::size_t offset) {
  return reinterpret_cast<Record*>(reinterpret_cast<char*>(module) + offset);
}

template <class Record>
Record* Directory(HMODULE module, int index) {
  const auto* headers = At<IMAGE_NT_HEADERS>(module, At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
  return At<Record>(module, headers->OptionalHeader.DataDirectory[index].VirtualAddress);
}

IMAGE_IMPORT_DESCRIPTOR* FirstImport(HMODULE module) {
  return Directory<IMAGE_IMPORT_DESCRIPTOR>(module, IMAGE_DIRECTORY_ENTRY_IMPORT);
}

}  // namespace

void RedirectImport(HMODULE module, const std::string& function, FARPROC replacement) {
  for (auto* library = FirstImport(module); library->Name; ++library) {
    const auto* name = At<IMAGE_THUNK_DATA>(module, library->OriginalFirstThunk);
    for (auto* target = At<FARPROC>(module, library->FirstThunk); name->u1.AddressOfData; ++name, ++target) {
      if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) continue;
      if (function != At<char>(module, name->u1.AddressOfData + offsetof(IMAGE_IMPORT_BY_NAME, Name)))
        continue;
      DWORD protection = 0;
      VirtualProtect(target, sizeof *target, PAGE_READWRITE, &protection);
      *target = replacement;
      VirtualProtect(target, sizeof *target, protection, &protection);
    }
  }
}

Names ImportedLibraries(HMODULE module) {
  Names names;
  for (auto* library = FirstImport(module); library->Name; ++library)
    names.emplace_back(At<char>(module, library->Name));
  return names;
}

Names ExportedNames(HMODULE module) {
  const auto* exports = Directory<IMAGE_EXPORT_DIRECTORY>(module, IMAGE_DIRECTORY_ENTRY_EXPORT);
  Names names;
  for (const DWORD name : std::span(At<DWORD>(module, exports->AddressOfNames), exports->NumberOfNames)) {
    names.emplace_back(At<char>(module, name));
  }
  return names;
}

}  // namespace orv::sim
