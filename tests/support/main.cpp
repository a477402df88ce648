#include <windows.h>

#include <gmock/gmock.h>

#include <csignal>
#include <cstdio>

#include "host/Encoding.h"
#include "host/Libraries.h"

namespace {

void PrintAddress(void* address) {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<LPCWSTR>(address), &module);
  std::printf("  %s +0x%tx\n", orv::Narrow(orv::PathOf(module)).c_str(),
              static_cast<char*>(address) - reinterpret_cast<char*>(module));
}

// Windows would let a window procedure swallow the crash. tools/where turns the addresses into lines.
[[noreturn]] void Die(const char* why) {
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  std::printf("%s in %s\n", why, test ? test->name() : "no test");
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

int main(int count, char** arguments) {
  // Test programs run side by side; on one desktop they would take the focus from each other.
  const std::wstring desktop = L"Tests" + std::to_wstring(GetCurrentProcessId());
  SetThreadDesktop(CreateDesktopW(desktop.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr));
  AddVectoredExceptionHandler(TRUE, OnException);
  std::signal(SIGABRT, [](int) { Die("Abort"); });
  testing::InitGoogleMock(&count, arguments);
  return RUN_ALL_TESTS();
}
