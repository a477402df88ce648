#pragma once

#include <optional>
#include <string_view>

namespace orv {

// Cuts a rules text into tokens: a quoted text without its quotes, one of ( ) , = [ ] { }, or a run of
// ASCII letters, digits, "_", "&" and "|". Every other byte only separates.
class RulesTextReader {
 public:
  explicit RulesTextReader(std::string_view text) : rest_(text) {}

  std::optional<std::string_view> ReadToken();

 private:
  std::string_view Take(std::size_t length);

  std::string_view rest_;
};

}  // namespace orv
