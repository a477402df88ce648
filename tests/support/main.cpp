#include <windows.h>

#include <gmock/gmock.h>

#include "simulator/Crashes.h"

int main(int count, char** arguments) {
  // Test programs run side by side; on one desktop they would take the focus from each other.
  const std::wstring desktop = L"Tests" + std::to_wstring(GetCurrentProcessId());
  SetThreadDesktop(CreateDesktopW(desktop.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr));
  orv::sim::EndProcessOnCrash([]() -> const char* {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return test ? test->name() : "no test";
  });
  testing::InitGoogleMock(&count, arguments);
  return RUN_ALL_TESTS();
}
