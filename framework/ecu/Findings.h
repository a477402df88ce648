#pragma once

#include <vector>

#include "ecu/TextId.h"

namespace orv {

enum class CheckState { NotChecked = -2, Malformed = -1, Errors = 0, Consistent = 1 };

// A table that was never checked does not make its document unusable.
constexpr bool IsUsable(CheckState state) {
  return state == CheckState::NotChecked || state == CheckState::Consistent;
}

// True when the last check got as far as the table's contents.
constexpr bool IsReadable(CheckState state) {
  return state == CheckState::Errors || state == CheckState::Consistent;
}

// What a homogeneity control found wrong with one table, in the order of the report.
class Findings {
 public:
  static Findings Malformed(TextId text) {
    Findings findings;
    findings.AddMalformed(text);
    return findings;
  }

  void Add(TextId text) { texts_.push_back(text); }
  void AddMalformed(TextId text) {
    Add(text);
    malformed_ = true;
  }

  bool empty() const { return texts_.empty(); }
  const std::vector<TextId>& texts() const { return texts_; }
  CheckState state() const {
    if (malformed_) return CheckState::Malformed;
    return empty() ? CheckState::Consistent : CheckState::Errors;
  }

 private:
  std::vector<TextId> texts_;
  bool malformed_ = false;
};

}  // namespace orv
