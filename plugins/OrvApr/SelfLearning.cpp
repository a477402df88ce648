#include "SelfLearning.h"

#include <algorithm>
#include <cstdlib>

#include "ecu/EcuMap.h"

namespace orv::apr {
namespace {

constexpr int kMaxOutside = 2;
constexpr int kShortestTime = 100;           // Microseconds.
constexpr int kLongestTime = 0xFFFF;         // The widest a cell holds.
constexpr int kRevolutionsTime = 120000000;  // Two revolutions, in microseconds times rpm.
constexpr int kSlowestLimitedSpeed = 1831;   // Below this two revolutions exceed 16 bits.
constexpr int kExactCorrection = 41;         // At most this far from none, a perfect cell stays perfect.
constexpr int kGain = 2048;                  // Divides the correction.
constexpr int kSettledGain = 4096;           // For a perfect cell learned again at once.
constexpr std::int64_t kRatioScale = 16384;

int Outside(int distance, int tolerance) { return std::min(distance / tolerance, kMaxOutside); }

// The point k at or after which `value` lies: axis[k - 1] < value <= axis[k].
std::size_t Interval(std::span<const Word> axis, int value) {
  return static_cast<std::size_t>(std::ranges::lower_bound(axis, value) - axis.begin());
}

// Quality falls with the square of twice the distance in cells.
int Fade(int quality, int distance) { return quality - 4 * distance * distance; }

struct Direction {
  int line;
  int column;
  Direction Back() const { return {-line, -column}; }
  bool AlongSpeed() const { return line != 0; }
};
constexpr Direction kLowerColumns{0, -1};
constexpr Direction kHigherColumns{0, 1};
constexpr Direction kLowerLines{-1, 0};
constexpr Direction kHigherLines{1, 0};

struct Cell {
  int line;
  int column;
  Cell Next(Direction direction, int steps = 1) const {
    return {line + steps * direction.line, column + steps * direction.column};
  }
};

class Step {
 public:
  Step(EcuTable& times, EcuTable& qualities, LearningProgress& progress)
      : times_(times),
        qualities_(qualities),
        progress_(progress),
        lines_(times[1]),
        columns_(times[2]),
        vertical_(std::span<const Word>(times).subspan(EcuMap::kHeaderWords, lines_)),
        horizontal_(std::span<const Word>(times).subspan(EcuMap::kHeaderWords + lines_, columns_)),
        firstCell_(EcuMap::kHeaderWords + lines_ + columns_) {}

  void Learn(const LearningRecord& record);

 private:
  std::size_t Index(Cell cell) const {
    return firstCell_ + static_cast<std::size_t>(cell.line * columns_ + cell.column);
  }
  int Time(Cell cell) const { return times_[Index(cell)]; }
  int Quality(Cell cell) const { return qualities_[Index(cell)]; }
  int LineLimit(int line) const { return TimeLimit(vertical_[static_cast<std::size_t>(line)]); }
  int AxisValue(Cell cell, Direction direction) const {
    return direction.AlongSpeed() ? vertical_[static_cast<std::size_t>(cell.line)]
                                  : horizontal_[static_cast<std::size_t>(cell.column)];
  }
  // How many cells lie beyond `cell` in the direction.
  int Reach(Cell cell, Direction direction) const {
    if (direction.column > 0) return columns_ - 1 - cell.column;
    if (direction.column < 0) return cell.column;
    return direction.line > 0 ? lines_ - 1 - cell.line : cell.line;
  }

  void SetLearnedCell(Cell cell, int quality, int time);
  void SpreadAlongLoad(Cell cell);
  void Spread(Cell source, Direction direction);
  int FirstBetter(Cell source, Direction direction, int quality) const;
  void Raise(Cell cell, int time, int quality, Direction direction);
  void ExtrapolateLowerLines();

  EcuTable& times_;
  EcuTable& qualities_;
  LearningProgress& progress_;
  int lines_;
  int columns_;
  std::span<const Word> vertical_;
  std::span<const Word> horizontal_;
  std::size_t firstCell_;
  int currentLimit_ = kLongestTime;
  bool timeChanged_ = false;
  bool qualityChanged_ = false;
};

void Step::Learn(const LearningRecord& record) {
  const int speedShift = AxisPosition(vertical_, record.speedB, kSpeedTolerance) -
                         AxisPosition(vertical_, record.speedA, kSpeedTolerance);
  const int loadShift = AxisPosition(horizontal_, record.loadB, LoadTolerance(record.loadB)) -
                        AxisPosition(horizontal_, record.loadA, LoadTolerance(record.loadA));
  const AxisPoint line = NearestAxisPoint(vertical_, record.speed, kSpeedTolerance);
  const AxisPoint column = NearestAxisPoint(horizontal_, record.load, LoadTolerance(record.load));
  const int l = line.distance + speedShift;
  const int t = column.distance + loadShift;
  int quality = std::max(kFullQuality - t * t - l * l, 0);

  const Cell learned{line.index, column.index};
  const int correction = std::abs(record.correction - LearningRecord::kNoCorrection);
  const int before = Quality(learned);
  // Full quality goes only to a cell that had nearly all of it, measured nearly right.
  if (quality == kFullQuality && (before < kFullQuality - 1 || correction > kExactCorrection)) --quality;
  // A worse measurement never changes the maps.
  if (quality < before) return;

  const bool settled =
      quality == before && quality >= kGoodQuality && Index(learned) == progress_.lastUpdatedCell;
  const std::int64_t gain = settled ? kSettledGain : kGain;
  currentLimit_ = LineLimit(learned.line);
  const int time = Time(learned);
  const auto change = static_cast<int>(time * std::int64_t{correction} / gain);
  const int corrected = record.correction >= LearningRecord::kNoCorrection ? time - change : time + change;
  timeChanged_ = qualityChanged_ = false;
  progress_.lastUpdatedCell = Index(learned);

  SetLearnedCell(learned, quality, std::max(std::min(corrected, currentLimit_), kShortestTime));
  Spread(learned, kLowerLines);
  Spread(learned, kHigherLines);
  if (!timeChanged_ && !qualityChanged_) return;

  if (quality >= kGoodQuality) {
    int& good = progress_.goodColumns[static_cast<std::size_t>(learned.line)];
    good = std::max(good, learned.column);
    const int best = progress_.bestLine;
    if (best == -1 || learned.column > progress_.goodColumns[static_cast<std::size_t>(best)] ||
        (learned.column == progress_.goodColumns[static_cast<std::size_t>(best)] && learned.line < best)) {
      progress_.bestLine = learned.line;
    }
  }
  ExtrapolateLowerLines();
}

void Step::SetLearnedCell(Cell cell, int quality, int time) {
  timeChanged_ = time != Time(cell);
  qualityChanged_ = quality != Quality(cell);
  if (!timeChanged_ && !qualityChanged_) return;
  times_[Index(cell)] = static_cast<Word>(time);
  qualities_[Index(cell)] = static_cast<Word>(quality);
  SpreadAlongLoad(cell);
}

void Step::SpreadAlongLoad(Cell cell) {
  if (cell.column != 0) Spread(cell, kLowerColumns);
  Spread(cell, kHigherColumns);
}

// The distance of the first cell that is better than the fading source, or 0.
int Step::FirstBetter(Cell source, Direction direction, int quality) const {
  for (int k = 1; k <= Reach(source, direction); ++k) {
    if (Quality(source.Next(direction, k)) > Fade(quality, k)) return k;
  }
  return 0;
}

// Draws a line of times from the source towards a reference cell, and lets the source's quality fade along
// it, up to the first better cell or to the edge.
void Step::Spread(Cell source, Direction direction) {
  const int reach = Reach(source, direction);
  const int axisLength = direction.AlongSpeed() ? lines_ : columns_;
  if (reach == 0 || axisLength < 3) return;
  const int quality = Quality(source);
  const int time = Time(source);
  const int position = AxisValue(source, direction);

  const int better = FirstBetter(source, direction, quality);
  int anchor = better ? better : reach;
  while (better && anchor < reach && Quality(source.Next(direction, anchor)) < kGoodQuality &&
         Quality(source.Next(direction, anchor + 1)) > Quality(source.Next(direction, anchor))) {
    ++anchor;
  }
  Cell reference = source.Next(direction, anchor);
  const Direction back = direction.Back();
  if (!better && Reach(source, back) > 0 && FirstBetter(source, back, quality)) reference = source.Next(back);

  int referenceTime = Time(reference);
  if (direction.AlongSpeed()) referenceTime = std::min(referenceTime, LineLimit(reference.line));
  const std::int64_t slope = referenceTime - time;
  const std::int64_t run = AxisValue(reference, direction) - position;
  const auto lineTime = [&](Cell cell) {
    const std::int64_t offset = AxisValue(cell, direction) - position;
    auto value =
        static_cast<int>(std::clamp<std::int64_t>(time + offset * slope / (run ? run : 1), 0, kLongestTime));
    const int limit = direction.AlongSpeed() ? LineLimit(cell.line) : currentLimit_;
    return std::min(std::max(value, kShortestTime), limit);
  };

  for (int k = 1; k <= anchor; ++k) {
    const Cell cell = source.Next(direction, k);
    Raise(cell, lineTime(cell), Fade(quality, k), direction);
  }
  if (anchor == reach) return;
  const Cell last = source.Next(direction, anchor);
  const int anchorQuality = Quality(last);
  for (int j = 1; j <= reach - anchor; ++j) {
    if (Quality(last.Next(direction, j)) > Fade(anchorQuality, j)) return;
  }
  for (int j = reach - anchor; j >= 1; --j) {
    const Cell cell = last.Next(direction, j);
    Raise(cell, lineTime(cell), Fade(anchorQuality, j), direction);
  }
}

void Step::Raise(Cell cell, int time, int quality, Direction direction) {
  bool changed = false;
  if (time != Time(cell)) {
    times_[Index(cell)] = static_cast<Word>(time);
    changed = timeChanged_ = true;
  }
  if (Quality(cell) < quality) {
    qualities_[Index(cell)] = static_cast<Word>(quality);
    changed = qualityChanged_ = true;
  }
  if (!changed || !direction.AlongSpeed()) return;
  currentLimit_ = LineLimit(cell.line);
  SpreadAlongLoad(cell);
}

// The slower lines take the shape of the best-learned one beyond their own good column.
void Step::ExtrapolateLowerLines() {
  const int best = progress_.bestLine;
  for (int line = 0; line < best; ++line) {
    const int good = progress_.goodColumns[static_cast<std::size_t>(line)];
    if (good == -1) continue;
    const int limit = LineLimit(line);
    const int own = Time({line, good});
    const int reference = Time({best, good});
    if (reference <= own / 4) continue;
    const std::int64_t ratio = own * kRatioScale / reference;
    for (int column = good + 1; column < columns_; ++column) {
      const Cell cell{line, column};
      const int quality = Fade(Quality({best, column}), best - line);
      if (quality < Quality(cell)) continue;
      if (quality > Quality(cell)) {
        qualities_[Index(cell)] = static_cast<Word>(quality);
        qualityChanged_ = true;
      }
      const auto time = static_cast<int>(std::min<std::int64_t>(
          std::max<std::int64_t>(ratio * Time({best, column}) / kRatioScale, kShortestTime), limit));
      if (time != Time(cell)) {
        times_[Index(cell)] = static_cast<Word>(time);
        timeChanged_ = true;
      }
    }
  }
}

}  // namespace

std::optional<LearningRecord> LearningRecord::From(const EcuTable& table) {
  if (!HasWordCount(table, kWordCount)) return std::nullopt;
  return LearningRecord{table[1], table[2], table[3], table[4], table[5], table[6], table[7]};
}

int AxisPosition(std::span<const Word> axis, int value, int tolerance) {
  const int first = axis.front();
  const int last = axis.back();
  if (value <= first) return -Outside(first - value, tolerance);
  if (axis.size() == 1) return Outside(value - first, tolerance);
  const int lastPoint = 2 * static_cast<int>(axis.size() - 1);
  if (value > last) return lastPoint + Outside(value - last, tolerance);
  const std::size_t k = Interval(axis, value);
  const int below = axis[k - 1];
  const int above = axis[k];
  const int twice = 2 * static_cast<int>(k);
  if (value < (below + above) / 2) return value - below <= tolerance ? twice - 2 : twice - 1;
  return above - value <= tolerance ? twice : twice - 1;
}

AxisPoint NearestAxisPoint(std::span<const Word> axis, int value, int tolerance) {
  const int first = axis.front();
  const int last = axis.back();
  const int lastIndex = static_cast<int>(axis.size() - 1);
  if (value <= first) return {0, Outside(first - value, tolerance)};
  if (value > last) return {lastIndex, Outside(value - last, tolerance)};
  const std::size_t k = Interval(axis, value);
  const int below = axis[k - 1];
  const int above = axis[k];
  if (value >= (below + above) / 2) return {static_cast<int>(k), above - value <= tolerance ? 0 : 1};
  return {static_cast<int>(k) - 1, value - below <= tolerance ? 0 : 1};
}

int TimeLimit(int engineSpeed) {
  return engineSpeed > kSlowestLimitedSpeed ? kRevolutionsTime / engineSpeed : kLongestTime;
}

int LoadTolerance(int load) { return std::min(load / 16 + 1, 25); }

void FindGoodColumns(const EcuTable& qualities, LearningProgress& progress) {
  const int lines = qualities[1];
  const int columns = qualities[2];
  const std::size_t firstCell = EcuMap::kHeaderWords + static_cast<std::size_t>(lines + columns);
  progress.lastUpdatedCell = 0;
  progress.goodColumns.assign(static_cast<std::size_t>(lines), -1);
  progress.bestLine = -1;
  int bestColumn = -1;
  for (int line = 0; line < lines; ++line) {
    int& good = progress.goodColumns[static_cast<std::size_t>(line)];
    for (int column = columns - 1; column >= 0 && good == -1; --column) {
      if (qualities[firstCell + static_cast<std::size_t>(line * columns + column)] >= kGoodQuality)
        good = column;
    }
    if (good > bestColumn) {
      bestColumn = good;
      progress.bestLine = line;
    }
  }
}

void LearningStep(EcuTable& times, EcuTable& qualities, const LearningRecord& record,
                  LearningProgress& progress) {
  if (progress.goodColumns.size() != times[1]) FindGoodColumns(qualities, progress);
  Step(times, qualities, progress).Learn(record);
}

}  // namespace orv::apr
