#include "ecu/SensorTable.h"

#include <algorithm>

namespace orv {
namespace {

SensorRecord ReadRecord(std::span<const Word> words) {
  return {.input = IdPair::At(words, 0).raw(),
          .objectToRefresh = IdPair::At(words, 2),
          .typeCode = words[6],
          .hasReplacementValue = (words[7] & 1) != 0,
          .linkedVariable = IdPair::At(words, 8),
          .replacementVariable = IdPair::At(words, 10),
          .word12 = words[12]};
}

}  // namespace

TypeClass ScaleTypeToFlag(int typeCode) {
  // Wired inputs are classed by the high byte of their code; the last four codes are special.
  constexpr TypeClass kByHighByte[] = {0, 0x4, 0x8, 0x10, 0x28, 0x18, 0x80, 0x40, 0xC0, 0x100};
  constexpr TypeClass kSpecial[] = {0x1000, kLinkedInputClass, 0x4000, kUnwiredInputClass};
  constexpr int kFirstSpecial = 0xFFFC;

  if (typeCode >= 0 && typeCode >> 8 < std::ssize(kByHighByte)) return kByHighByte[typeCode >> 8];
  if (typeCode >= kFirstSpecial && typeCode <= 0xFFFF) return kSpecial[typeCode - kFirstSpecial];
  return 0;
}

std::optional<SensorTable> SensorTable::From(const EcuTable& table) {
  if (!HoldsRecords(table, kRecordWords)) return std::nullopt;
  SensorTable sensors;
  for (std::size_t first = 1; first < table.size(); first += kRecordWords) {
    sensors.records.push_back(ReadRecord(std::span(table).subspan(first, kRecordWords)));
  }
  return sensors;
}

const SensorRecord* SensorTable::Find(VariableId input) const {
  const auto found = std::ranges::find(records.rbegin(), records.rend(), input, &SensorRecord::input);
  return found == records.rend() ? nullptr : &*found;
}

bool SensorTable::IsMeasured(VariableId input) const {
  return std::ranges::any_of(
      records, [input](const SensorRecord& record) { return record.input == input && record.IsMeasured(); });
}

bool SensorTable::IsDeclaredButUnmeasured(VariableId input) const {
  const SensorRecord* record = Find(input);
  return record && !record->IsMeasured();
}

}  // namespace orv
