#include <gmock/gmock.h>

#include "CoilLoad.h"
#include "ecu/EcuMap.h"

namespace orv::mis {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Not;

constexpr std::uint32_t kFullStatic = 120'000'000;
constexpr CoilTimes kTimes{5000, 4000, 3000, 2500, 2000};

EcuMap Built(std::uint32_t cycle, const CoilTimes& times) {
  return *EcuMap::From(BuildCoilLoadMap(cycle, times));
}

std::vector<Word> Line(const EcuMap& map, std::size_t line) {
  return {map.cells.begin() + static_cast<std::ptrdiff_t>(line * 5),
          map.cells.begin() + static_cast<std::ptrdiff_t>(line * 5 + 5)};
}

TEST(CoilLoad, AFullStaticMapHasASpeedForEachTime) {
  const EcuTable table = BuildCoilLoadMap(kFullStatic, kTimes);
  EXPECT_TRUE(CheckMapShape(table));
  EXPECT_THAT(std::vector<Word>(table.begin(), table.begin() + 9),
              ElementsAre(2 * (14 + 6 * 9), 9, 5, 0, 2, 0, 0, 0, 0xFFFF));
  const EcuMap map = *EcuMap::From(table);
  // 120,000,000 / (t + 750): 3000 microseconds gives 32000 rpm.
  EXPECT_THAT(map.vertical, ElementsAre(100, 200, 500, 1000, 20869, 25263, 32000, 36923, 43636));
  EXPECT_THAT(map.horizontal, ElementsAre(8000, 10000, 12000, 14000, 16000));
  // 5000 microseconds at 1000 rpm is 30.0 degrees: 30.0 * 65536 / 720 = 2730.7, truncated.
  EXPECT_THAT(Line(map, 3), ElementsAre(2730, 2184, 1638, 1365, 1092));
  // At 20869 rpm a coil has 5000.16 microseconds: 62607 hundredths of a degree round to 626.1 degrees.
  EXPECT_THAT(Line(map, 4), ElementsAre(56989, 45593, 34197, 28489, 22791));
  // At the speed made from 2000 microseconds, no coil has more than those.
  EXPECT_THAT(Line(map, 8), ElementsAre(47659, 47659, 47659, 47659, 47659));
  EXPECT_THAT(CoilTimeTable(kTimes), ElementsAre(12, 5000, 4000, 3000, 2500, 2000));
}

TEST(CoilLoad, SpeedsAreCappedAndMerged) {
  const struct {
    std::uint32_t cycle;
    CoilTimes times;
    std::vector<Word> speeds;
  } cases[] = {
      {kFullStatic, {0, 0, 0, 0, 0}, {100, 200, 500, 1000, 0xFFFF}},
      {kFullStatic, {6000, 6000, 6000, 6000, 6000}, {100, 200, 500, 1000, 17777}},
      {10'000'000, {9250, 9250, 9250, 9250, 9250}, {100, 200, 500, 1000}},
      {60'000'000, {5000, 5000, 3000, 3000, 2000}, {100, 200, 500, 1000, 10434, 16000, 21818}},
  };
  for (const auto& test : cases) {
    const EcuMap map = Built(test.cycle, test.times);
    EXPECT_EQ(map.vertical, test.speeds);
    EXPECT_EQ(map.cells.size(), test.speeds.size() * 5);
  }
}

TEST(CoilLoad, TheCycleDependsOnTheIgnition) {
  const struct {
    IgnitionSetup ignition;
    std::optional<std::uint32_t> cycle;
  } cases[] = {
      {{Ignition::Distributed, 4}, 30'000'000},   {{Ignition::Distributed, 7}, 17'142'857},
      {{Ignition::Distributed, 0}, std::nullopt}, {{Ignition::Distributed, 16}, 7'500'000},
      {{Ignition::TwinSpark, 0}, 60'000'000},     {{Ignition::FullStatic, 0}, kFullStatic},
      {{Ignition::Unknown, 0}, kFullStatic},
  };
  for (const auto& test : cases) EXPECT_EQ(CycleConstant(test.ignition), test.cycle);
}

TEST(CoilLoad, TheIgnitionIsReadFromTheConfigurationTables) {
  const auto engine = [](Word type, Word cylinders) {
    EcuTable table = MakeTable(std::vector<Word>(33));
    table[6] = cylinders;
    table[20] = type;
    return table;
  };
  const auto sensors = [](Word outputs) {
    EcuTable table = MakeTable(std::vector<Word>(16));
    table[11] = outputs;
    return table;
  };
  const struct {
    EcuTable engine;
    EcuTable sensors;
    Ignition type;
  } cases[] = {
      {engine(0x7, 6), sensors(0), Ignition::Distributed},
      {engine(0x6, 6), sensors(0x7F), Ignition::TwinSpark},
      {engine(0x4, 6), sensors(0x80), Ignition::TwinSpark},
      {engine(0x4, 6), sensors(0x81), Ignition::FullStatic},
      {engine(0x8, 6), sensors(0), Ignition::Unknown},
  };
  for (const auto& test : cases) {
    const IgnitionSetup ignition = EngineIgnition(test.engine, test.sensors);
    EXPECT_EQ(ignition.type, test.type);
    EXPECT_EQ(ignition.cylinders, 6u);
  }
}

TEST(CoilLoad, StoredTimesAreShownOnlyForTheMapTheyMake) {
  const EcuTable map = BuildCoilLoadMap(kFullStatic, kTimes);
  const EcuTable stored = CoilTimeTable(kTimes);
  EXPECT_THAT(InitialTimes(map, stored, {Ignition::FullStatic}), ElementsAreArray(kTimes));
  EXPECT_THAT(InitialTimes(map, stored, {Ignition::Unknown}), ElementsAreArray(kTimes));
  // Otherwise they come from the line at 20869 rpm: (120,000,000 / 20869) * cell >> 16.
  const CoilTimes derived{5000, 4000, 3000, 2499, 1999};
  EXPECT_THAT(InitialTimes(map, stored, {Ignition::TwinSpark}), ElementsAreArray(derived));
  EXPECT_THAT(InitialTimes(map, CoilTimeTable({5000, 4000, 3000, 2500, 2001}), {Ignition::FullStatic}),
              ElementsAreArray(derived));
  // A distributed ignition divides the cycle by the ECU's count, even one that the dialog would not take; a
  // count of none makes no map.
  const EcuTable distributed = BuildCoilLoadMap(10'000'000, kTimes);
  EXPECT_THAT(InitialTimes(distributed, stored, {Ignition::Distributed, 12}), ElementsAreArray(kTimes));
  EXPECT_THAT(InitialTimes(distributed, stored, {Ignition::Distributed, 0}), Not(ElementsAreArray(kTimes)));
  for (const unsigned cylinders : {13u, 16u, 120u}) {
    const EcuTable many = BuildCoilLoadMap(kFullStatic / cylinders, kTimes);
    EXPECT_THAT(InitialTimes(many, stored, {Ignition::Distributed, cylinders}), ElementsAreArray(kTimes))
        << cylinders;
  }
}

TEST(CoilLoad, TimesAreDerivedOnlyFromColumnsOfTheKnownVoltages) {
  EcuMap map = Built(kFullStatic, kTimes);
  map.horizontal[1] = 9000;
  map.horizontal[3] = 15000;
  EXPECT_THAT(InitialTimes(map.ToTable(), {}, {}), ElementsAre(5000, 15000, 3000, 15000, 1999));

  const EcuMap slow{.vertical = {100, 2999},
                    .horizontal = {8000, 10000, 12000, 14000, 16000},
                    .cells = std::vector<Word>(10, 2000)};
  EXPECT_THAT(InitialTimes(slow.ToTable(), {}, {}), ElementsAre(15000, 15000, 15000, 15000, 15000));

  const EcuMap narrow{.vertical = {3000}, .horizontal = {8000, 10000}, .cells = {0x8000, 0x4000}};
  EXPECT_THAT(InitialTimes(narrow.ToTable(), {}, {}), ElementsAre(20000, 10000, 15000, 15000, 15000));
}

}  // namespace
}  // namespace orv::mis
