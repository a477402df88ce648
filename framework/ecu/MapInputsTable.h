#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "ecu/EcuTable.h"
#include "ecu/Findings.h"

namespace orv {

// A configuration table that holds a directory, the scale inputs of several maps, then the module's settings.
template <std::size_t MapCount, std::size_t SettingCount = 0>
class MapInputsTable {
  static constexpr std::size_t kIdCount = 2 * MapCount;
  static constexpr std::size_t kWordsPerMap = 4;
  static constexpr std::size_t kInputsWord = 2 + kIdCount;
  static constexpr std::size_t kSettingsWord = kInputsWord + MapCount * kWordsPerMap;

 public:
  static constexpr std::size_t kWordCount = kSettingsWord + SettingCount;

  static std::optional<MapInputsTable> From(const EcuTable& words) {
    if (!HasWordCount(words, kWordCount)) return std::nullopt;
    MapInputsTable table{.hasKnownDirectory = HasDirectory(words, Directory()), .sizeWord = words[0]};
    for (std::size_t map = 0; map < MapCount; ++map) {
      table.maps[map] = ScaleInputs::At(words, kInputsWord + map * kWordsPerMap);
    }
    std::copy_n(words.begin() + kSettingsWord, SettingCount, table.settings.begin());
    return table;
  }

  // Always carries the right directory, so an edit repairs a wrong one. The size word that was read stays:
  // the control also takes one that counts a byte more.
  EcuTable ToTable() const {
    EcuTable words = MakeTable(std::vector<Word>(kWordCount - 1));
    if (sizeWord / sizeof(Word) == kWordCount) words[0] = sizeWord;
    WriteDirectory(words, Directory());
    for (std::size_t map = 0; map < MapCount; ++map)
      maps[map].WriteTo(words, kInputsWord + map * kWordsPerMap);
    std::ranges::copy(settings, words.begin() + kSettingsWord);
    return words;
  }

  std::array<ScaleInputs, MapCount> maps{};
  std::array<Word, SettingCount> settings{};
  bool hasKnownDirectory = true;
  Word sizeWord = kWordCount * sizeof(Word);

 private:
  // Positions are counted from word 1.
  static constexpr std::array<Word, 1 + kIdCount> Directory() {
    std::array<Word, 1 + kIdCount> directory{kIdCount};
    for (std::size_t id = 0; id < kIdCount; ++id)
      directory[1 + id] = static_cast<Word>(kInputsWord - 1 + 2 * id);
    return directory;
  }
};

// What the report says of a map's inputs when they are not accepted.
struct ScaleInputTexts {
  TextId vertical;
  TextId horizontal;
};

// Asked only about inputs that are set.
using InputTest = std::function<bool(VariableId)>;

// Adds a finding for each input that `accepts` turns down. The n-th texts go with the n-th map.
void CheckScaleInputs(std::span<const ScaleInputs> maps, std::span<const ScaleInputTexts> texts,
                      const InputTest& accepts, Findings& findings);

// What the report says of a table of another size, and of one with another directory: both are malformed.
struct TableShapeTexts {
  TextId unknownTable;
  TextId unknownStructure;
};

// The whole check of a MapInputsTable whose only rule is on its maps' inputs.
template <class Table>
Findings CheckMapInputsTable(const EcuTable& words, const TableShapeTexts& shape,
                             std::span<const ScaleInputTexts> texts, const InputTest& accepts) {
  const auto table = Table::From(words);
  if (!table) return Findings::Malformed(shape.unknownTable);
  if (!table->hasKnownDirectory) return Findings::Malformed(shape.unknownStructure);
  Findings findings;
  CheckScaleInputs(table->maps, texts, accepts, findings);
  return findings;
}

}  // namespace orv
