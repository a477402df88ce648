#pragma once

#include <functional>
#include <optional>

#include "ModuleTypes.h"

namespace orv::pil {

// The configuration table of one pilot module.
struct ModuleRecord {
  static constexpr std::size_t kWords = 11;
  static constexpr Word kDirectory[] = {2, 6, 8};
  static constexpr std::size_t kConfigurationWord = 4;
  static constexpr std::size_t kInputsWord = 7;

  // Nothing unless the table has its 11 words and says so.
  static std::optional<ModuleRecord> From(const EcuTable& table);
  // The same, whatever the size word says.
  static std::optional<ModuleRecord> FromWords(const EcuTable& table);
  EcuTable ToTable() const;

  const ModuleType* type() const { return TypeOf(configuration); }
  bool HasKnownDirectory() const;
  void RepairDirectory();
  Word& word(std::size_t position);  // 5 or 6
  Word word(std::size_t position) const;

  bool operator==(const ModuleRecord&) const = default;

  std::array<Word, 3> directory{2, 6, 8};
  Word configuration = 0;
  Word first = 0;        // Word 5: how a coordinate is shown, or the first value of most other types.
  Word second = 0;       // Word 6: the first value of a coordinate or a signed division.
  ScaleInputs inputs{};  // For an average or a differential, the vertical one is the variable it works on.
};

// The homogeneity control of one record. `allowed` is the module's allowed configuration word.
Findings CheckModuleRecord(const EcuTable& words, Word allowed,
                           const std::function<bool(IdPair)>& isKnownOrUnset);

// The record as the configuration dialog opens it: only what the module may take, and consistent options.
ModuleRecord NormaliseForEdit(ModuleRecord record, Word allowed);

}  // namespace orv::pil
