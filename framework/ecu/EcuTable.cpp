#include "ecu/EcuTable.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace orv {

EcuTable MakeTable(const std::vector<Word>& body) {
  if (body.size() >= kMaxTableWords) throw std::length_error("table too long for its size word");
  EcuTable table(body.size() + 1);
  table[0] = static_cast<Word>(table.size() * sizeof(Word));
  std::ranges::copy(body, table.begin() + 1);
  return table;
}

bool CheckTableSize(const EcuTable& table, std::size_t bytes) {
  return !table.empty() && table.size() * sizeof(Word) == bytes && table[0] / sizeof(Word) == table.size();
}

bool HoldsRecords(const EcuTable& table, std::size_t recordWords) {
  return table.size() > 1 && (table.size() - 1) % recordWords == 0;
}

bool HasDirectory(const EcuTable& table, IdDirectory directory) {
  return table.size() > directory.size() && std::equal(directory.begin(), directory.end(), table.begin() + 1);
}

void WriteDirectory(EcuTable& table, IdDirectory directory) {
  for (std::size_t i = 0; i < directory.size(); ++i) table.at(1 + i) = directory[i];
}

int CountBits16(int value) { return std::popcount(static_cast<Word>(value)); }

IdPair IdPair::At(std::span<const Word> words, std::size_t position) {
  if (position + 1 >= words.size()) throw std::out_of_range("identifier past the end of its table");
  return {words[position], words[position + 1]};
}

IdPair IdPair::Of(VariableId id) {
  if (id == kNoVariable) return {};
  return {static_cast<Word>(id), static_cast<Word>(id >> 16)};
}

void IdPair::WriteTo(EcuTable& table, std::size_t position) const {
  table.at(position) = low;
  table.at(position + 1) = high;
}

ScaleInputs ScaleInputs::At(std::span<const Word> words, std::size_t position) {
  return {IdPair::At(words, position), IdPair::At(words, position + 2)};
}

void ScaleInputs::WriteTo(EcuTable& table, std::size_t position) const {
  vertical.WriteTo(table, position);
  horizontal.WriteTo(table, position + 2);
}

}  // namespace orv
