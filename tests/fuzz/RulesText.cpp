// Any bytes as a rules text, in each of its syntaxes, on a machine that knows every other name.

#include "ecu/RulesText.h"

#include <cstddef>
#include <cstdint>

namespace {

class AnyNames : public orv::RuleNames {
 public:
  std::optional<std::int32_t> ValueOf(const std::string& name) override {
    if (name.size() % 2) return std::nullopt;
    return static_cast<std::int32_t>(name.size());
  }
  bool IsOffered(orv::RuleItem, const std::string& name) override { return name.size() % 3 != 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  AnyNames names;
  for (const orv::RulesSyntax syntax : {orv::RulesSyntax{1, false}, {6, false}, {8, true}}) {
    orv::ParseRulesText(bytes, syntax, names);
  }
  return 0;
}
