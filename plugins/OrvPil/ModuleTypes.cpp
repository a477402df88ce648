#include "ModuleTypes.h"

#include <bit>

#include "resource.h"

namespace orv::pil {

using enum TypeKind;

// clang-format off
const std::array<ModuleType, kTypeCount> kModuleTypes{{
    //                start               form                              mask   input  word 5  word 6  limits
    {Coordinate,     0x001, Start::Forced,    InitialisationForm::Forced,         false, false, 0,      0x8000, true},
    {Average,        0x002, Start::Memorised, InitialisationForm::Memorised,      false, true,  0,      0,      true},
    {Differential,   0x004, Start::Automatic, InitialisationForm::None,           false, true,  0x8000, 0x8000, true},
    {Integral,       0x008, Start::Memorised, InitialisationForm::Memorised,      false, false, 0x8000, 0x8000, true},
    {Temporal,       0x010, Start::Automatic, InitialisationForm::None,           false, false, 0,      0,      false},
    {SignedDivision, 0x020, Start::Forced,    InitialisationForm::Forced,         false, false, 0,      0x8000, true},
    {MaskBitSet,     0x040, Start::Memorised, InitialisationForm::MemorisedState, true,  false, 0,      0,      true},
    {MaskBitReset,   0x080, Start::Memorised, InitialisationForm::MemorisedState, true,  false, 0,      0,      true},
    {MaskAllSet,     0x100, Start::Memorised, InitialisationForm::MemorisedState, true,  false, 0,      0,      true},
    {MaskAllReset,   0x200, Start::Memorised, InitialisationForm::MemorisedState, true,  false, 0,      0,      true},
}};
// clang-format on

TextId ModuleType::name() const { return IDS_FIRST_TYPE_NAME + static_cast<TextId>(index()); }

TextId ModuleType::help() const { return IDS_FIRST_TYPE_HELP + static_cast<TextId>(index()); }

std::optional<std::size_t> ModuleType::valueWord() const {
  switch (start) {
    case Start::Forced: return 6;
    case Start::Memorised: return 5;
    case Start::Automatic: return std::nullopt;
  }
  return std::nullopt;
}

const ModuleType* TypeOf(Word configuration, Word mask) {
  const Word types = configuration & mask & Configuration::kTypes;
  return types ? &kModuleTypes[std::countr_zero(types)] : nullptr;
}

std::optional<Limits> Limits::From(const DescriptorTable& table) {
  constexpr std::size_t kComparedTypes = 6;  // The ECU does not bound the maps of the masks.
  if (table.size() != kWords) return std::nullopt;
  for (std::size_t k = 0; k < kComparedTypes; ++k) {
    if (static_cast<std::uint32_t>(table[1 + 3 * k]) > static_cast<std::uint32_t>(table[2 + 3 * k]))
      return std::nullopt;
  }
  Limits limits;
  limits.words[0] = 0xF8;
  for (std::size_t i = 1; i < kWords; ++i) limits.words[i] = static_cast<Word>(table[i]);
  return limits;
}

}  // namespace orv::pil
