#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orv {

// A number as the ECU's texts write it: decimal, or hexadecimal after "0x". Whatever follows the
// digits is ignored, and a number too long for 32 bits wraps.
std::optional<std::int32_t> ParseLeadingNumber(std::string_view text);

// The hexadecimal number after the first underscore of an ECU name: 31 for "XCANVAR_1F".
std::optional<std::int32_t> InstanceNumberOf(std::string_view name);
// The same after the last underscore: 10 for "RES_PIDCNS_A".
std::optional<std::int32_t> SuffixNumberOf(std::string_view name);

}  // namespace orv
