#include "ecu/RulesText.h"

#include <utility>

#include "ecu/Numbers.h"
#include "ecu/RulesTextReader.h"

namespace orv {
namespace {

struct ItemKeyword {
  std::string_view keyword;
  RuleItem item;
  std::vector<std::string> RuleRecord::*list;
};

constexpr ItemKeyword kItemKeywords[] = {{"FNC", RuleItem::Function, &RuleRecord::functions},
                                         {"SUP", RuleItem::Page, &RuleRecord::pages},
                                         {"DAT", RuleItem::Variable, &RuleRecord::variables},
                                         {"DLG", RuleItem::Display, &RuleRecord::displays}};

class RulesParser {
 public:
  RulesParser(std::string_view text, RulesSyntax syntax, RuleNames& names)
      : reader_(text), syntax_(syntax), names_(names) {}

  std::optional<RuleRecords> Parse() {
    Advance();
    while (token_ && !token_->empty()) {
      if (!ParseStatement(*token_)) return std::nullopt;
    }
    FinishRecord();
    return std::move(records_);
  }

 private:
  bool ParseStatement(std::string_view first) {
    if (const auto key = KeyOf(first)) return ParseRuleCondition(*key);
    if (records_.empty()) return false;
    takesConditions_ = false;
    if (const ItemKeyword* item = ItemOf(first)) return ParseItem(*item);
    return syntax_.hasDisplays && ParseBareValue(first);
  }

  bool ParseRuleCondition(std::size_t key) {
    if (!std::exchange(takesConditions_, true)) {
      FinishRecord();
      records_.emplace_back();
    }
    const auto list = ReadAssigned();
    const auto value = list ? EvaluateList(*list) : std::nullopt;
    if (!value) return false;
    records_.back().keys.at(key) = *value;
    return Advance();  // A condition cannot end the text.
  }

  bool ParseItem(const ItemKeyword& keyword) {
    const auto token = ReadAssigned();
    if (!token) return false;
    std::string name(*token);
    const bool offered = names_.IsOffered(keyword.item, name);
    if (offered) (records_.back().*keyword.list).push_back(std::move(name));
    if (keyword.item == RuleItem::Display) displayOffered_.push_back(offered);
    Advance();
    return true;
  }

  bool ParseBareValue(std::string_view list) {
    const auto value = EvaluateList(list);
    if (value) records_.back().values.push_back(*value);
    Advance();
    return value.has_value();
  }

  // A display that was left out takes its value along, or its neighbours would get the wrong ones.
  void FinishRecord() {
    const std::vector<bool> offered = std::exchange(displayOffered_, {});
    if (records_.empty() || records_.back().values.size() != offered.size()) return;
    std::vector<std::int32_t> kept;
    for (std::size_t i = 0; i < offered.size(); ++i) {
      if (offered[i]) kept.push_back(records_.back().values[i]);
    }
    records_.back().values = std::move(kept);
  }

  std::optional<std::int32_t> EvaluateList(std::string_view list) {
    std::int32_t combined = 0;
    while (!list.empty()) {
      const auto bar = list.find('|');
      const auto value = EvaluateRuleValue(list.substr(0, bar));
      if (!value) return std::nullopt;
      combined |= *value;
      list.remove_prefix(bar == std::string_view::npos ? list.size() : bar + 1);
    }
    return combined;
  }

  std::optional<std::int32_t> EvaluateRuleValue(std::string_view text) {
    const auto number = ParseLeadingNumber(text);
    return number ? number : names_.ValueOf(std::string(text));
  }

  std::optional<std::size_t> KeyOf(std::string_view token) const {
    if (token.size() != 3 || !token.starts_with("CN")) return std::nullopt;
    const auto key = static_cast<std::size_t>(token[2] - '0');
    return key < syntax_.keyCount ? std::optional(key) : std::nullopt;
  }

  const ItemKeyword* ItemOf(std::string_view token) const {
    for (const ItemKeyword& item : kItemKeywords) {
      if (item.keyword == token && (item.item != RuleItem::Display || syntax_.hasDisplays)) return &item;
    }
    return nullptr;
  }

  // The token after the "=" that must come next.
  std::optional<std::string_view> ReadAssigned() {
    return reader_.ReadToken() == "=" ? reader_.ReadToken() : std::nullopt;
  }

  bool Advance() {
    token_ = reader_.ReadToken();
    return token_.has_value();
  }

  RulesTextReader reader_;
  RulesSyntax syntax_;
  RuleNames& names_;
  std::optional<std::string_view> token_;
  RuleRecords records_;
  bool takesConditions_ = false;
  std::vector<bool> displayOffered_;  // One for each DLG item written in the last record.
};

}  // namespace

std::optional<RuleRecords> ParseRulesText(std::string_view bytes, RulesSyntax syntax, RuleNames& names) {
  if (!bytes.ends_with('\0')) return std::nullopt;
  bytes.remove_suffix(1);
  return RulesParser(bytes, syntax, names).Parse();
}

}  // namespace orv
