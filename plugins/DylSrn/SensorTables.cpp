#include "SensorTables.h"

#include "resource.h"

namespace orv::srn {
namespace {

constexpr std::size_t kConfigWords = 2;
constexpr std::size_t kTypeWord = 1;

constexpr std::size_t kCamshaftWords = 17;
constexpr std::size_t kRolesWord = 11;  // The configuration in bits 0-6, then two bits of role per input.
constexpr int kConfigurationMask = 0x7F;
constexpr int kFirstRoleBit = 8;
constexpr std::size_t kPresenceWords = 13;  // One per input: present when its low byte is not 0.
constexpr int kFirstKnownConfiguration = 1;
constexpr int kLastKnownConfiguration = 5;

}  // namespace

bool SensorEntry::IsValid() const {
  const bool knownInput = input == kCrank || input < kCamshaftRoles;
  return knownInput && allowedTypes != 0 && (allowedTypes & ~kAllTypes) == 0;
}

std::optional<SensorConfig> SensorConfig::From(const EcuTable& table) {
  if (!HasWordCount(table, kConfigWords)) return std::nullopt;
  return SensorConfig{table[kTypeWord]};
}

EcuTable SensorConfig::ToTable() const { return MakeTable({type}); }

Findings CheckSensorConfig(const EcuTable& table, Word allowedTypes) {
  const auto config = SensorConfig::From(table);
  if (!config) return Findings::Malformed(IDS_UNKNOWN_TABLE);
  Findings findings;
  if (config->type & ~(allowedTypes & kAllTypes)) findings.Add(IDS_UNKNOWN_TYPE);
  const int types = CountBits16(config->type & kAllTypes);
  if (types == 0) findings.Add(IDS_NO_TYPE);
  if (types > 1) findings.Add(IDS_SEVERAL_TYPES);
  return findings;
}

Word NormalisedType(Word type, Word allowedTypes) {
  type &= allowedTypes;
  if (type & kAllTypes) return type;
  return allowedTypes & kInductive ? kInductive : kHall;
}

std::optional<CamshaftTable> CamshaftTable::From(const EcuTable& table) {
  if (!HasWordCount(table, kCamshaftWords)) return std::nullopt;
  CamshaftTable camshafts{.configuration = table[kRolesWord] & kConfigurationMask};
  for (std::size_t input = 0; input < kCamshaftRoles; ++input) {
    camshafts.roles[input] = table[kRolesWord] >> (kFirstRoleBit + 2 * input) & (kCamshaftRoles - 1);
    camshafts.present[input] = (table[kPresenceWords + input] & 0xFF) != 0;
  }
  return camshafts;
}

bool CamshaftTable::DeclaresRole(Role role) const {
  if (configuration < kFirstKnownConfiguration || configuration > kLastKnownConfiguration) return false;
  for (std::size_t input = 0; input < kCamshaftRoles; ++input) {
    if (present[input] && roles[input] == role) return true;
  }
  return false;
}

std::optional<Word> CamshaftTable::InputWithRole(Role role) const {
  for (std::size_t input = 0; input < kCamshaftRoles; ++input) {
    if (present[input] && roles[input] == role) return static_cast<Word>(input);
  }
  return std::nullopt;
}

}  // namespace orv::srn
