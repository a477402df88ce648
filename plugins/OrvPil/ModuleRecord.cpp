#include "ModuleRecord.h"

#include <algorithm>

#include "resource.h"

namespace orv::pil {

using namespace Configuration;

namespace {

// Sets of types, by their bits.
constexpr Word kAverage = 0x002;
constexpr Word kDifferential = 0x004;
constexpr Word kMasks = 0x3C0;
constexpr Word kFirstMask = 0x040;
constexpr Word kNeverMemorised = 0x035;  // Coordinate, differential, temporal and signed division.
constexpr Word kNeverForced = 0x3DE;     // All but coordinate and signed division.

}  // namespace

std::optional<ModuleRecord> ModuleRecord::From(const EcuTable& table) {
  return HasWordCount(table, kWords) ? FromWords(table) : std::nullopt;
}

std::optional<ModuleRecord> ModuleRecord::FromWords(const EcuTable& table) {
  if (table.size() != kWords) return std::nullopt;
  return ModuleRecord{.directory = {table[1], table[2], table[3]},
                      .configuration = table[kConfigurationWord],
                      .first = table[5],
                      .second = table[6],
                      .inputs = ScaleInputs::At(table, kInputsWord)};
}

EcuTable ModuleRecord::ToTable() const {
  EcuTable table = MakeTable(std::vector<Word>(kWords - 1));
  std::ranges::copy(directory, table.begin() + 1);
  table[kConfigurationWord] = configuration;
  table[5] = first;
  table[6] = second;
  inputs.WriteTo(table, kInputsWord);
  return table;
}

bool ModuleRecord::HasKnownDirectory() const { return std::ranges::equal(directory, kDirectory); }

void ModuleRecord::RepairDirectory() { std::ranges::copy(kDirectory, directory.begin()); }

Word& ModuleRecord::word(std::size_t position) { return position == 5 ? first : second; }

Word ModuleRecord::word(std::size_t position) const { return position == 5 ? first : second; }

Findings CheckModuleRecord(const EcuTable& words, Word allowed,
                           const std::function<bool(IdPair)>& isKnownOrUnset) {
  const auto record = ModuleRecord::From(words);
  if (!record) return Findings::Malformed(IDS_UNKNOWN_MODULE);
  const Word g = record->configuration;
  const IdPair vertical = record->inputs.vertical;
  const IdPair horizontal = record->inputs.horizontal;

  Findings findings;
  if (!record->HasKnownDirectory()) findings.Add(IDS_UNKNOWN_STRUCTURE);
  if (g & ~allowed) findings.Add(IDS_UNKNOWN_TYPE);
  if ((g & kNeverMemorised) && (g & (kMemorised | kReinitialise))) findings.Add(IDS_UNKNOWN_TYPE);
  if ((g & kNeverForced) && (g & kForcedValue)) findings.Add(IDS_UNKNOWN_TYPE);
  if ((g & (kMemorised | kReinitialise)) == kReinitialise) findings.Add(IDS_UNKNOWN_TYPE);
  // A mask holds a state.
  if ((g & kMasks) && (g & (kMemorised | kReinitialise)) && (record->first > 1 || record->second > 1))
    findings.Add(IDS_BAD_INITIALISATION);

  const int types = CountBits16(g & kSelection);
  if (types == 0 && (g & kOptions)) findings.Add(IDS_INIT_WITHOUT_TYPE);
  if (types > 1) findings.Add(IDS_MANY_TYPES);

  if (vertical.IsSet()) {
    if (!isKnownOrUnset(vertical)) findings.Add(IDS_VERTICAL_UNKNOWN);
    if (g == 0) findings.Add(IDS_VERTICAL_WITHOUT_TYPE);
  } else if (horizontal.IsSet()) {
    if (g & kAverage) findings.Add(IDS_AVERAGE_WITHOUT_INPUT);
    if (g & kDifferential) findings.Add(IDS_DIFFERENTIAL_WITHOUT_INPUT);
    for (TextId mask = 0; mask < 4; ++mask) {
      if (g & (kFirstMask << mask)) findings.Add(IDS_MASK_WITHOUT_INPUT + mask);
    }
  }
  if (horizontal.IsSet()) {
    if (!isKnownOrUnset(horizontal)) findings.Add(IDS_HORIZONTAL_UNKNOWN);
    if (g == 0) findings.Add(IDS_HORIZONTAL_WITHOUT_TYPE);
  }
  return findings;
}

ModuleRecord NormaliseForEdit(ModuleRecord record, Word allowed) {
  record.RepairDirectory();
  Word g = record.configuration & allowed;
  const ModuleType* type = TypeOf(g, kSelection);
  if (!type) {
    record.configuration = 0;
    record.first = record.second = 0;
    return record;
  }
  switch (type->start) {
    case Start::Forced:
      record.configuration = type->bit | (g & kForcedValue);
      if (type->kind == TypeKind::SignedDivision) record.first = 0;
      break;
    case Start::Memorised:
      if (!(g & kMemorised)) g &= ~kReinitialise;
      record.configuration = type->bit | (g & (kMemorised | kReinitialise));
      if (type->isMask) {
        if (record.first > 1) record.first = 0;
        if (record.second > 1) record.second = 0;
      }
      break;
    case Start::Automatic:
      record.configuration = type->bit;
      record.first = record.second = type->kind == TypeKind::Differential ? 0x8000 : 0;
      break;
  }
  return record;
}

}  // namespace orv::pil
