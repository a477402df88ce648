#include "ecu/ScaleInputTable.h"

namespace orv {
namespace {

constexpr std::size_t kWordCount = 8;
constexpr Word kDirectory[] = {2, 3, 5};

}  // namespace

std::optional<ScaleInputTable> ScaleInputTable::From(const EcuTable& table) {
  if (!HasWordCount(table, kWordCount)) return std::nullopt;
  return ScaleInputTable{ScaleInputs::At(table, kInputsWord), HasDirectory(table, kDirectory)};
}

EcuTable ScaleInputTable::ToTable() const {
  EcuTable table = MakeTable(std::vector<Word>(kWordCount - 1));
  WriteDirectory(table, kDirectory);
  inputs.WriteTo(table, kInputsWord);
  return table;
}

}  // namespace orv
