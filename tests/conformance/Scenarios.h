#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "conformance/Conformance.h"

// The long conformance tests are one test for each scenario of the sample, so that a program's tests can be
// shared out among processes that run side by side.
namespace orv::sim {

// 0 .. count - 1, the parameters of one test a scenario.
inline std::vector<std::size_t> ScenarioIndices(std::size_t count) {
  std::vector<std::size_t> indices(count);
  std::iota(indices.begin(), indices.end(), std::size_t{0});
  return indices;
}

// A test's name from the scenario's label: its number, then the label's letters and digits.
inline std::string ScenarioTestName(std::size_t index, const std::string& label) {
  std::string name = (index < 10 ? "0" : "") + std::to_string(index) + "_";
  bool gap = false;
  for (const char each : label) {
    if (std::isalnum(static_cast<unsigned char>(each))) {
      if (std::exchange(gap, false) && name.back() != '_') name += '_';
      name += each;
    } else {
      gap = true;
    }
  }
  return name;
}

// The name generator of a suite whose parameter indexes `scenarios()`, whose elements have a label.
template <auto scenarios>
std::string ScenarioTestNameOf(const testing::TestParamInfo<std::size_t>& param) {
  return ScenarioTestName(param.param, scenarios().at(param.param).label);
}

}  // namespace orv::sim
