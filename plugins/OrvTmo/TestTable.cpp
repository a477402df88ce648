#include "TestTable.h"

#include "resource.h"

namespace orv::tmo {

EcuTable TestTable(Word command, Word activationUs, Word periodMs) {
  return MakeTable({command, activationUs, periodMs});
}

bool HasCommand(const EcuTable& table) { return table.size() > 1 && (table[1] & TestWord::kCommands); }

Findings CheckTestTable(const EcuTable& table) {
  // Word 0 is 8, or 9 for a size counted in words and a half.
  if (table.size() != kTestTableWords || table[0] / 2 != kTestTableWords)
    return Findings::Malformed(IDS_UNKNOWN_TABLE);
  Findings findings;
  const Word command = table[1];
  if (command & TestWord::kReserved) {
    findings.Add(IDS_UNKNOWN_TYPE);
  } else if ((command & TestWord::kCommands) == TestWord::kCommands || (command & TestWord::kChannel) > 1) {
    // The dialog offers more channels than this accepts.
    findings.Add(IDS_CONFIGURATION_ERROR);
  }
  return findings;
}

}  // namespace orv::tmo
