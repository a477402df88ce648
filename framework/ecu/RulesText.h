#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// One rule of the ECU: conditions, then the host objects that they switch.
//
//   CN0=0x2808 CN2=POS_PEDAL_0  FNC=RFNC_MOTOR SUP=RPAG_THROTTLE DAT=MAP_THROTTLE_0
//
// What each key means is the module's affair.
struct RuleRecord {
  std::array<std::int32_t, 8> keys{};    // CN0 to CN7; 0 when the rule does not give one.
  std::vector<std::string> functions{};  // FNC
  std::vector<std::string> pages{};      // SUP
  std::vector<std::string> variables{};  // DAT
  std::vector<std::string> displays{};   // DLG
  std::vector<std::int32_t> values{};    // The n-th goes with the n-th display.
};
using RuleRecords = std::vector<RuleRecord>;

struct RulesSyntax {
  std::size_t keyCount = 1;
  bool hasDisplays = false;  // DLG items and their bare values.
};

enum class RuleItem { Function, Page, Variable, Display };

// The names in a rules text mean something only on a given machine.
class RuleNames {
 public:
  virtual ~RuleNames() = default;
  virtual std::optional<std::int32_t> ValueOf(const std::string& name) = 0;
  virtual bool IsOffered(RuleItem item, const std::string& name) = 0;
};

// `bytes` includes the final NUL. One fault rejects the whole text; an item that the machine does not
// offer is only left out.
std::optional<RuleRecords> ParseRulesText(std::string_view bytes, RulesSyntax syntax, RuleNames& names);

}  // namespace orv
