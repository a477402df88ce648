#include "ecu/CommandTable.h"

#include <algorithm>

namespace orv {

std::optional<CommandTable> CommandTable::From(const EcuTable& table) {
  if (!HoldsRecords(table, kRecordWords)) return std::nullopt;
  CommandTable commands;
  for (std::size_t first = 1; first < table.size(); first += kRecordWords) {
    commands.codes.push_back(table[first]);
  }
  return commands;
}

bool CommandTable::Contains(std::int32_t code) const { return std::ranges::find(codes, code) != codes.end(); }

}  // namespace orv
