#pragma once

#include "ecu/EcuTable.h"
#include "ecu/Findings.h"

namespace orv::tmo {

// The four words with which the ECU is put into its test mode, fires one command every second, and is
// taken back to normal mode: size, command word, activation time in microseconds, period in milliseconds.
namespace TestWord {
constexpr Word kTestMode = 0x8000;
constexpr Word kInjection = 0x2000;
constexpr Word kIgnition = 0x4000;
constexpr Word kCommands = kInjection | kIgnition;
constexpr Word kReserved = 0x1F00;
constexpr Word kChannel = 0x00FF;  // 0 is channel A.
}  // namespace TestWord

constexpr std::size_t kTestTableWords = 4;
constexpr Word kCommandPeriodMs = 1000;

EcuTable TestTable(Word command, Word activationUs = 0, Word periodMs = 0);
inline EcuTable OpenTable() { return TestTable(TestWord::kTestMode); }  // Also the stop word.
inline EcuTable ExitTable() { return TestTable(0); }

// A table that makes the ECU fire a command.
bool HasCommand(const EcuTable& table);

Findings CheckTestTable(const EcuTable& table);

}  // namespace orv::tmo
