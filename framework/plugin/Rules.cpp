#include "plugin/Rules.h"

#include "plugin/ConnectionRequests.h"

namespace orv {
namespace {

class HostRuleNames : public RuleNames {
 public:
  explicit HostRuleNames(Host& host) : host_(host) {}

  std::optional<std::int32_t> ValueOf(const std::string& name) override {
    if (const auto value = host_.ReadHostUserValue(name)) return value;
    return host_.HostVariableExists(name) ? host_.ReadHostVariableId(name) : std::nullopt;
  }

  bool IsOffered(RuleItem item, const std::string& name) override {
    switch (item) {
      case RuleItem::Function: return host_.QueryHostFunction(name);
      case RuleItem::Page: return host_.QueryHostPage(name);
      case RuleItem::Display: return host_.QueryHostDisplay(name);
      case RuleItem::Variable: return host_.HostVariableExists(name) && host_.ReadHostVariableFlag12(name);
    }
    return false;
  }

 private:
  Host& host_;
};

}  // namespace

bool CanBeRequested(Host& host, const std::string& variable) {
  constexpr Word kLastRequestedHighWord = 3;
  if (host.ReadHostVariableKind(variable) != kSingleValueKind) return false;
  const auto id = host.ReadHostVariableId(variable);
  return id && IdPair::Of(*id).high <= kLastRequestedHighWord;
}

std::optional<RuleRecords> LoadRules(Host& host, VariableId id, RulesSyntax syntax) {
  const auto variable = host.GetVariableName(id);
  if (!variable) return RuleRecords{};
  const auto bytes = host.ReadHostBuffer(*variable);
  if (!bytes) return std::nullopt;
  HostRuleNames names(host);
  return ParseRulesText(*bytes, syntax, names);
}

void ApplyRuleRecord(Host& host, const RuleRecord& record, bool enabled) {
  for (const std::string& function : record.functions) host.EnableHostFunction(function, enabled);
  for (const std::string& page : record.pages) host.EnableHostPage(page, enabled);
  for (const std::string& variable : record.variables) host.WriteHostActiveState(variable, enabled);
}

void RequestRuleVariables(Host& host, const RuleRecords& records) {
  if (!host.IsLive()) return;
  for (const RuleRecord& record : records) {
    for (const std::string& variable : record.variables) {
      if (CanBeRequested(host, variable)) RequestTransferOnConnection(host, variable);
    }
  }
}

}  // namespace orv
