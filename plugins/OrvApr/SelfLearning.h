#pragma once

#include <optional>
#include <span>

#include "ecu/EcuTable.h"

namespace orv::apr {

// Qualities run from 0, nothing learned, to 5000.
constexpr int kFullQuality = 5000;
// A cell at least this good is one to extrapolate from.
constexpr int kGoodQuality = 4998;

// What the ECU measured at one operating point.
struct LearningRecord {
  static constexpr std::size_t kWordCount = 8;
  static constexpr Word kNoCorrection = 0x8000;

  static std::optional<LearningRecord> From(const EcuTable& table);

  // Engine speeds in rpm, loads in the unit of the map's horizontal axis. A and B bound the measurement.
  Word speedA = 0;
  Word speedB = 0;
  Word loadA = 0;
  Word loadB = 0;
  Word speed = 0;
  Word load = 0;
  // Biased by 0x8000: above it the injection time is too long, below it too short.
  Word correction = kNoCorrection;
};

// Where a value lies on a strictly increasing axis, in half cells: 2k on point k within the tolerance, odd
// between two points. At most two tolerances are counted outside the axis.
int AxisPosition(std::span<const Word> axis, int value, int tolerance);

struct AxisPoint {
  int index;
  int distance;  // 0 on the point within the tolerance, 1 between points, up to 2 outside the axis.
};
AxisPoint NearestAxisPoint(std::span<const Word> axis, int value, int tolerance);

// Microseconds: two engine revolutions at `engineSpeed`, capped to 16 bits.
int TimeLimit(int engineSpeed);
constexpr int kSpeedTolerance = 50;
int LoadTolerance(int load);

// What the learning keeps from one step to the next.
struct LearningProgress {
  std::size_t lastUpdatedCell = 0;  // Word index in the maps; 0 for none.
  std::vector<int> goodColumns;     // For each line, its highest column of good quality, or -1.
  int bestLine = -1;                // The lowest line with the highest good column.
};

// After the quality map changed other than by the learning itself.
void FindGoodColumns(const EcuTable& qualities, LearningProgress& progress);

// Learns one record into the injection time map and the quality map, which must be well formed and of one
// shape. All arithmetic is on integers and truncates toward zero.
void LearningStep(EcuTable& times, EcuTable& qualities, const LearningRecord& record,
                  LearningProgress& progress);

}  // namespace orv::apr
