#include "simulator/Plugin.h"

#include <stdexcept>

#include "host/Encoding.h"
#include "simulator/Faults.h"
#include "simulator/HostHeap.h"
#include "simulator/Imports.h"
#include "simulator/SimulatedUser.h"

namespace orv::sim {
namespace {

FARPROC WINAPI WatchedGetProcAddress(HMODULE module, const char* entry) {
  if (IS_INTRESOURCE(entry)) return GetProcAddress(module, entry);
  if (const FARPROC watched = heap::Substitute(module, entry)) return watched;
  if (const FARPROC watched = SimulatedUser::Substitute(entry)) return watched;
  return GetProcAddress(module, entry);
}

std::string TakeText(char* text) {
  if (!text) NoteFault("a value text is null");
  std::string copy = text ? text : "";
  heap::Free(text);
  return copy;
}

}  // namespace

std::wstring Plugin::PathOf(const std::string& dllName) {
  const std::wstring program = orv::PathOf(nullptr);
  return program.substr(0, program.rfind(L'\\')) + L"\\plugins\\" + Widen(dllName) + L".dll";
}

Plugin::Plugin(const Sample& sample) : sample_(sample) {
  heap::Prepare();
  library_.reset(LoadLibraryW(PathOf(sample.name).c_str()));
  if (!library_) throw std::runtime_error("cannot load " + Narrow(PathOf(sample.name)));
  RedirectImport(module(), "GetProcAddress", AsEntry(WatchedGetProcAddress));
  SimulatedUser::Watch(module());
}

template <class Function>
Function Plugin::Export(const std::string& symbol) const {
  const auto function = FindEntry<Function>(module(), symbol.c_str());
  if (!function) throw std::out_of_range(sample_.name + " does not export " + symbol);
  return function;
}

std::vector<int> Plugin::Initialise(const Payload& index) const {
  const HostData request = heap::Give(index);
  HostData io = request;
  Export<void(WINAPI*)(HostData*)>(sample_.module + "100")(&io);
  const Payload reply = heap::Copy(io);
  heap::Free(request.data);
  heap::Free(io.data);
  return reply.integers();
}

void Plugin::Call(const std::string& symbol, unsigned slot, const std::string& name) const {
  Export<void(WINAPI*)(unsigned, const char*)>(symbol)(slot, name.c_str());
}

void Plugin::EndProcess() const {
  const auto* base = reinterpret_cast<const BYTE*>(module());
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
  using Entry = BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID);
  const auto entry = reinterpret_cast<Entry>(base + headers->OptionalHeader.AddressOfEntryPoint);
  // Non-null: the process is ending, as opposed to a FreeLibrary.
  static int ending;
  entry(module(), DLL_PROCESS_DETACH, &ending);
}

std::string Plugin::ValueText(const std::string& symbol, unsigned slot, int id, int value,
                              bool difference) const {
  return TakeText(Export<char*(WINAPI*)(unsigned, int, int, int)>(symbol)(slot, id, value, difference));
}

std::string Plugin::ValueText(const std::string& symbol, int value, bool difference) const {
  return TakeText(Export<char*(WINAPI*)(int, int)>(symbol)(value, difference));
}

}  // namespace orv::sim
