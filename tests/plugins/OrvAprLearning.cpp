// The learning step on maps small enough to be worked by hand.
#include <gmock/gmock.h>

#include "SelfLearning.h"
#include "ecu/EcuMap.h"

namespace orv::apr {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr Word kNone = LearningRecord::kNoCorrection;

struct Maps {
  Maps(std::vector<Word> speeds, std::vector<Word> loads, std::vector<Word> timeCells,
       std::vector<Word> qualityCells)
      : times(EcuMap{.vertical = speeds, .horizontal = loads, .cells = std::move(timeCells)}.ToTable()),
        qualities(
            EcuMap{.vertical = speeds, .horizontal = loads, .cells = std::move(qualityCells)}.ToTable()) {
    FindGoodColumns(qualities, progress);
  }

  // A measurement exactly at one operating point.
  void LearnAt(Word speed, Word load, Word correction) {
    LearningStep(times, qualities, {speed, speed, load, load, speed, load, correction}, progress);
  }
  std::vector<Word> Times() const { return EcuMap::From(times)->cells; }
  std::vector<Word> Qualities() const { return EcuMap::From(qualities)->cells; }

  EcuTable times;
  EcuTable qualities;
  LearningProgress progress;
};

TEST(Learning, AxisPositionsCountHalfCellsWithinATolerance) {
  const std::vector<Word> speeds{2000, 4000, 6000};
  const struct {
    int value;
    int position;
    AxisPoint nearest;
  } cases[] = {
      {2000, 0, {0, 0}}, {1850, -2, {0, 2}}, {1950, -1, {0, 1}}, {2040, 0, {0, 0}},
      {2060, 1, {0, 1}}, {3000, 1, {1, 1}},  {3960, 2, {1, 0}},  {3940, 1, {1, 1}},
      {6000, 4, {2, 0}}, {6120, 6, {2, 2}},  {6060, 5, {2, 1}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.value);
    EXPECT_EQ(AxisPosition(speeds, test.value, kSpeedTolerance), test.position);
    const AxisPoint nearest = NearestAxisPoint(speeds, test.value, kSpeedTolerance);
    EXPECT_EQ(std::pair(nearest.index, nearest.distance),
              std::pair(test.nearest.index, test.nearest.distance));
  }
  EXPECT_EQ(AxisPosition(std::vector<Word>{4000}, 4120, kSpeedTolerance), 2);
}

TEST(Learning, LimitsAndTolerances) {
  EXPECT_EQ(TimeLimit(1831), 65535);
  EXPECT_EQ(TimeLimit(1832), 65502);
  EXPECT_EQ(TimeLimit(4000), 30000);
  EXPECT_EQ(LoadTolerance(100), 7);
  EXPECT_EQ(LoadTolerance(500), 25);
}

// 2 x 2 maps get no spreading at all.
TEST(Learning, TheCellIsCorrectedAndPerfectOnlyOnceItWasNearlySo) {
  Maps maps({2000, 4000}, {100, 200}, {3000, 3000, 3000, 3000}, {0, 0, 0, 0});
  // Rated 5000, but the cell had nothing: 4999. 3000 x 100 / 2048 = 146 off.
  maps.LearnAt(4000, 200, kNone + 100);
  EXPECT_THAT(maps.Times(), ElementsAre(3000, 3000, 3000, 2854));
  EXPECT_THAT(maps.Qualities(), ElementsAre(0, 0, 0, 4999));
  // The same cell again, at once and as good: the gain halves. 2854 x 100 / 4096 = 69.
  maps.LearnAt(4000, 200, kNone + 100);
  EXPECT_THAT(maps.Times(), ElementsAre(3000, 3000, 3000, 2785));
  EXPECT_THAT(maps.Qualities(), ElementsAre(0, 0, 0, 4999));
  // Nearly no correction: now it is perfect, which is better, so the full gain: 2785 x 41 / 2048 = 55 longer.
  maps.LearnAt(4000, 200, kNone - 41);
  EXPECT_THAT(maps.Times(), ElementsAre(3000, 3000, 3000, 2840));
  EXPECT_THAT(maps.Qualities(), ElementsAre(0, 0, 0, 5000));
}

TEST(Learning, AWorseMeasurementChangesNothing) {
  Maps maps({2000, 4000}, {100, 200}, {3000, 3000, 3000, 3000}, {0, 0, 0, 5000});
  // Speed B is 60 rpm off its point, half a cell from speed A: 5000 - 1 = 4999, below the cell's quality.
  LearningStep(maps.times, maps.qualities, {4000, 3940, 200, 200, 3960, 200, kNone + 500}, maps.progress);
  EXPECT_THAT(maps.Times(), ElementsAre(3000, 3000, 3000, 3000));
  EXPECT_THAT(maps.Qualities(), ElementsAre(0, 0, 0, 5000));
}

TEST(Learning, TimesStayWithinTheirLimitsAndSignedArithmetic) {
  Maps maps({2000, 4000}, {100, 200}, {3000, 3000, 29000, 3000}, {0, 0, 0, 0});
  // 3000 x 32767 / 2048 = 47998 shorter falls below 0: the shortest time, not the limit.
  maps.LearnAt(4000, 200, 0xFFFF);
  // 29000 x 32768 / 2048 longer: two revolutions at 4000 rpm are 30000 us.
  maps.LearnAt(4000, 100, 0);
  EXPECT_THAT(maps.Times(), ElementsAre(3000, 3000, 30000, 100));
}

TEST(Learning, ALoadSpreadFadesUpToTheEdge) {
  Maps maps({4000}, {100, 200, 300}, {3000, 3000, 3000}, {0, 0, 0});
  // The line through the new 2854 and the edge's 3000: 2854 + 100 x 146 / 200 = 2927.
  maps.LearnAt(4000, 100, kNone + 100);
  EXPECT_THAT(maps.Times(), ElementsAre(2854, 2927, 3000));
  EXPECT_THAT(maps.Qualities(), ElementsAre(4999, 4995, 4983));
}

TEST(Learning, ALoadSpreadStopsAtABetterCellAndFadesBeyondIt) {
  Maps maps({4000}, {100, 200, 300, 400}, {3000, 3000, 3000, 3000}, {0, 0, 4990, 0});
  // The better cell anchors the line; beyond it the anchor's 4990 fades: 4990 - 4 = 4986.
  maps.LearnAt(4000, 100, kNone + 100);
  EXPECT_THAT(maps.Times(), ElementsAre(2854, 2927, 3000, 3073));
  EXPECT_THAT(maps.Qualities(), ElementsAre(4999, 4995, 4990, 4986));
}

TEST(Learning, WithNoBetterCellAheadTheLineAimsAtABetterNeighbourBehind) {
  Maps maps({4000}, {100, 200, 300, 400}, {3200, 3000, 3000, 3000}, {4998, 0, 0, 0});
  // Downwards the 4998 anchors the line at once and keeps its own quality. Upwards no cell is better, but the
  // 4998 behind is: the line runs through 3200 at 100 and the new 2854 at 200, 346 less per 100.
  maps.LearnAt(4000, 200, kNone + 100);
  EXPECT_THAT(maps.Times(), ElementsAre(3200, 2854, 2508, 2162));
  EXPECT_THAT(maps.Qualities(), ElementsAre(4998, 4999, 4995, 4983));
}

TEST(Learning, TheAnchorMovesOnWhileTheQualitiesRise) {
  Maps maps({4000}, {100, 200, 300, 400, 500}, {3000, 3000, 3000, 3300, 3000}, {0, 0, 4990, 4992, 4000});
  // The 4990 is better than 4999 - 16; the anchor moves on to the 4992 and the line aims at its 3300:
  // 446 more per 300. Beyond the anchor its 4992 fades to 4988 on the edge, which takes the line's 3448.
  maps.LearnAt(4000, 100, kNone + 100);
  EXPECT_THAT(maps.Times(), ElementsAre(2854, 3002, 3151, 3300, 3448));
  EXPECT_THAT(maps.Qualities(), ElementsAre(4999, 4995, 4990, 4992, 4988));
}

TEST(Learning, ASpeedSpreadCapsTheReferenceAtItsLinesLimit) {
  Maps maps({2000, 4000, 6000}, {100}, {6000, 6000, 40000}, {0, 0, 0});
  // 6000 x 100 / 2048 = 292 off. Upwards the reference is 40000 capped to 20000 at 6000 rpm.
  maps.LearnAt(4000, 100, kNone + 100);
  EXPECT_THAT(maps.Times(), ElementsAre(6000, 5708, 20000));
  EXPECT_THAT(maps.Qualities(), ElementsAre(4995, 4999, 4995));
}

TEST(Learning, EachCellThatASpeedSpreadChangesSpreadsAlongItsOwnLine) {
  Maps maps({2000, 4000, 6000}, {100, 200, 300}, std::vector<Word>(9, 25000), std::vector<Word>(9, 0));
  // 25000 x 100 / 2048 = 1220 off. Along each line the cells keep their times and fade; at 6000 rpm the
  // reference and every cell of the line are cut to the line's two revolutions, 20000.
  maps.LearnAt(4000, 200, kNone + 100);
  EXPECT_THAT(maps.Times(), ElementsAre(25000, 25000, 25000, 25000, 23780, 25000, 20000, 20000, 20000));
  EXPECT_THAT(maps.Qualities(), ElementsAre(4991, 4995, 4991, 4995, 4999, 4995, 4991, 4995, 4991));
}

TEST(Learning, SlowerLinesFollowTheBestLineBeyondTheirGoodColumn) {
  Maps maps({2000, 4000}, {100, 200, 300}, {4000, 4000, 4000, 2000, 2100, 2200}, {4998, 0, 0, 4998, 4998, 0});
  ASSERT_EQ(maps.progress.bestLine, 1);
  // No correction, but the quality rises to 4999 and spreads to 4995 at the end of the line. Line 0 is then
  // line 1 times 4000 / 2000, with qualities 4 and 4 + 4 lower.
  maps.LearnAt(4000, 200, kNone);
  EXPECT_THAT(maps.Times(), ElementsAre(4000, 4200, 4400, 2000, 2100, 2200));
  EXPECT_THAT(maps.Qualities(), ElementsAre(4998, 4995, 4991, 4998, 4999, 4995));
}

TEST(Learning, GoodColumnsAndTheBestLine) {
  LearningProgress progress;
  const EcuTable qualities =
      EcuMap{.vertical = {1, 2, 3}, .horizontal = {1, 2}, .cells = {0, 4998, 4998, 4997, 5000, 5000}}
          .ToTable();
  FindGoodColumns(qualities, progress);
  EXPECT_THAT(progress.goodColumns, ElementsAre(1, 0, 1));
  EXPECT_EQ(progress.bestLine, 0);
}

}  // namespace
}  // namespace orv::apr
