#include "simulator/Crashes.h"

#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "host/Encoding.h"
#include "host/Libraries.h"

namespace orv::sim {
namespace {

const char* (*running)() = nullptr;

void PrintAddress(void* address) {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<LPCWSTR>(address), &module);
  std::printf("  %s +0x%tx\n", Narrow(PathOf(module)).c_str(),
              static_cast<char*>(address) - reinterpret_cast<char*>(module));
}

// tools/where turns the addresses into lines.
[[noreturn]] void Die(const char* why) {
  const char* where = running ? running() : nullptr;
  std::printf("%s in %s\n", why, where ? where : "nothing known");
  void* frames[40];
  const int count = CaptureStackBackTrace(0, std::size(frames), frames, nullptr);
  for (int i = 0; i < count; ++i) PrintAddress(frames[i]);
  std::fflush(stdout);
  TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
  std::_Exit(EXIT_FAILURE);
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* exception) {
  switch (exception->ExceptionRecord->ExceptionCode) {
    case EXCEPTION_ILLEGAL_INSTRUCTION: Die("Undefined behaviour");
    case EXCEPTION_ACCESS_VIOLATION: Die("Access violation");
    case EXCEPTION_INT_DIVIDE_BY_ZERO: Die("Division by zero");
    default: return EXCEPTION_CONTINUE_SEARCH;
  }
}

}  // namespace

void EndProcessOnCrash(const char* (*where)()) {
  running = where;
  AddVectoredExceptionHandler(TRUE, OnException);
  std::signal(SIGABRT, [](int) { Die("Abort"); });
}

}  // namespace orv::sim
