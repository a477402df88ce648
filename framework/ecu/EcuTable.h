#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orv {

using Word = std::uint16_t;

// Element 0 of every table is its own size in bytes.
using EcuTable = std::vector<Word>;
using DescriptorTable = std::vector<std::int32_t>;

// The size word is 16 bits wide, so no table is longer than this.
constexpr std::size_t kMaxTableWords = 0x7FFF;

using VariableId = std::int32_t;
constexpr VariableId kNoVariable = -1;

// Puts the size word in front of `body`.
EcuTable MakeTable(const std::vector<Word>& body);

// True when the table is `bytes` long and its size word says so.
bool CheckTableSize(const EcuTable& table, std::size_t bytes);
inline bool HasWordCount(const EcuTable& table, std::size_t words) {
  return CheckTableSize(table, words * sizeof(Word));
}
// True when the words after the size word make one or more whole records of `recordWords`.
bool HoldsRecords(const EcuTable& table, std::size_t recordWords);

// From word 1 of a configuration table: how many identifiers it holds, then where each one lies.
using IdDirectory = std::span<const Word>;
bool HasDirectory(const EcuTable& table, IdDirectory directory);
void WriteDirectory(EcuTable& table, IdDirectory directory);

int CountBits16(int value);

// A variable identifier as a 16-bit table holds it. The default is how "no variable" is written.
struct IdPair {
  static IdPair At(std::span<const Word> words, std::size_t position);
  static IdPair Of(VariableId id);
  void WriteTo(EcuTable& table, std::size_t position) const;

  // The ECU looks at the low word alone to tell whether a variable is set.
  bool IsSet() const { return low != 0; }
  VariableId raw() const { return static_cast<VariableId>(std::uint32_t{high} << 16 | low); }
  VariableId id() const { return IsSet() ? raw() : kNoVariable; }

  bool operator==(const IdPair&) const = default;

  Word low = 0;
  Word high = 0xFFFF;
};

// The variables that feed the two axes of a map. Tables hold the vertical one first.
struct ScaleInputs {
  static ScaleInputs At(std::span<const Word> words, std::size_t position);
  void WriteTo(EcuTable& table, std::size_t position) const;

  bool operator==(const ScaleInputs&) const = default;

  IdPair vertical{};
  IdPair horizontal{};
};

}  // namespace orv
