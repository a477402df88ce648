#pragma once

#include <array>
#include <optional>

#include "ecu/EcuTable.h"

namespace orv {

// How the ECU reads between two points of an axis; with neither bit it interpolates.
namespace MapAxisFlags {
constexpr Word kVerticalSteps = 0x1;
constexpr Word kHorizontalSteps = 0x2;
constexpr Word kVerticalNextPoint = 0x4;
constexpr Word kHorizontalNextPoint = 0x8;
}  // namespace MapAxisFlags

// A two-dimensional map: nine header words, both axes, then the cells line after line.
struct EcuMap {
  static constexpr std::size_t kHeaderWords = 9;

  // Nothing unless the word count matches the header and both axes have a point. The order of the
  // points is not tested: modules differ on it.
  static std::optional<EcuMap> From(const EcuTable& table);
  EcuTable ToTable() const;

  std::size_t lines() const { return vertical.size(); }
  std::size_t columns() const { return horizontal.size(); }
  Word& at(std::size_t line, std::size_t column) { return cells.at(line * columns() + column); }
  Word at(std::size_t line, std::size_t column) const { return cells.at(line * columns() + column); }

  bool operator==(const EcuMap&) const = default;

  Word axisFlags = 0;
  std::array<Word, 5> moduleWords{};  // Header words 4 to 8: their meaning is each module's own.
  std::vector<Word> vertical{};
  std::vector<Word> horizontal{};
  std::vector<Word> cells{};
};

bool IsStrictlyIncreasing(std::span<const Word> axis);

// A well-formed map whose interpolated axes are strictly increasing.
bool CheckMapShape(const EcuTable& table);

}  // namespace orv
