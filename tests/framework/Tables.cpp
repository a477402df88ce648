#include <gmock/gmock.h>

#include "ecu/CommandTable.h"
#include "ecu/EcuAngle.h"
#include "ecu/EcuMap.h"
#include "ecu/MapInputsTable.h"
#include "ecu/SensorTable.h"

namespace orv {
namespace {

EcuTable MapOf(Word flags, std::vector<Word> vertical, std::vector<Word> horizontal) {
  const std::vector<Word> cells(vertical.size() * horizontal.size());
  return EcuMap{.axisFlags = flags, .vertical = vertical, .horizontal = horizontal, .cells = cells}.ToTable();
}

TEST(TableCalculation, MapShape) {
  const struct {
    const char* what;
    EcuTable table;
    bool right;
  } cases[] = {
      {"one line", {28, 1, 2, 0, 0, 0, 0, 0, 0, 9, 1, 2, 0, 0}, true},
      {"unsigned order", MapOf(0, {0x7FFF, 0x8000}, {1}), true},
      {"equal vertical points", MapOf(0, {5, 5}, {1, 2}), false},
      {"exempt vertical axis", MapOf(0x4, {5, 5}, {1, 2}), true},
      {"the other axis exempt", MapOf(0x8, {5, 5}, {1, 2}), false},
      {"exempt horizontal axis", MapOf(0x2, {1, 2}, {9, 3}), true},
      {"falling horizontal axis", MapOf(0x5, {1, 2}, {9, 3}), false},
      {"no line", MapOf(0, {}, {1, 2}), false},
      {"only a size word", {2}, false},
      {"a count that wraps at 32 bits", {16, 0xFFFF, 0xFFFF, 0xF, 0, 0, 0, 0}, false},
      {"a cell too many", {26, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}, false},
      {"a wrong size word", {22, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0}, false},
  };
  for (const auto& test : cases) EXPECT_EQ(CheckMapShape(test.table), test.right) << test.what;
}

TEST(TableCalculation, AMapComesBackWordForWord) {
  const EcuTable table{40, 2, 3, 1, 11, 12, 13, 14, 15, 100, 200, 1, 2, 3, 21, 22, 23, 24, 25, 26};
  const auto map = EcuMap::From(table);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->at(1, 0), 24);
  EXPECT_EQ(map->ToTable(), table);
}

TEST(TableCalculation, AMapInputsTableComesBackWithTheSizeWordItHad) {
  using Table = MapInputsTable<2, 1>;
  Table edited{.settings = {7}};
  edited.maps[1].horizontal = IdPair::Of(300);
  const EcuTable exact = edited.ToTable();
  ASSERT_EQ(exact[0], Table::kWordCount * sizeof(Word));

  EcuTable oneByteOver = exact;
  ++oneByteOver[0];
  EcuTable wrongDirectory = oneByteOver;
  wrongDirectory[2] = 0;
  for (const EcuTable& table : {exact, oneByteOver}) {
    const auto read = Table::From(table);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ToTable(), table);
  }
  const auto repaired = Table::From(wrongDirectory);
  ASSERT_TRUE(repaired);
  EXPECT_FALSE(repaired->hasKnownDirectory);
  EXPECT_EQ(repaired->ToTable(), oneByteOver);
}

TEST(TableCalculation, TypeClasses) {
  const std::pair<int, int> cases[] = {{0x00FF, 0},      {0x0100, 0x4},   {0x04FF, 0x28}, {0x0500, 0x18},
                                       {0x09FF, 0x100},  {0x0A00, 0},     {0xFFFB, 0},    {0xFFFC, 0x1000},
                                       {0xFFFD, 0x2000}, {0xFFFF, 0x8000}};
  for (const auto& [code, typeClass] : cases) EXPECT_EQ(ScaleTypeToFlag(code), typeClass) << code;
}

TEST(TableCalculation, OfTwoRecordsForAnInputTheLaterDecides) {
  std::vector<Word> body(32);
  body[0] = body[16] = 7;
  body[6] = 0x0100;
  body[22] = 0xFFFF;
  const auto sensors = SensorTable::From(MakeTable(body));
  ASSERT_TRUE(sensors);
  EXPECT_TRUE(sensors->IsDeclaredButUnmeasured(7));
  EXPECT_FALSE(sensors->IsDeclaredButUnmeasured(8));

  body.push_back(0);
  EXPECT_FALSE(SensorTable::From(MakeTable(body)));
}

TEST(TableCalculation, OnlyTheFirstWordOfACommandCounts) {
  const auto commands = CommandTable::From(MakeTable({1, 2, 3, 4, 5, 6}));
  ASSERT_TRUE(commands);
  EXPECT_THAT(commands->codes, testing::ElementsAre(1, 4));
  EXPECT_FALSE(commands->Contains(0x10004));
  EXPECT_FALSE(CommandTable::From(MakeTable({})));
  EXPECT_FALSE(CommandTable::From(MakeTable({1, 2, 3, 4})));
}

TEST(TableCalculation, AnglesShowInTenthsAndReturnTruncated) {
  EXPECT_EQ(EcuAngleToCentidegrees(0xFFFF), 72000);
  EXPECT_EQ(EcuAngleToCentidegrees(1119), 1230);  // 12.293 degrees.
  EXPECT_EQ(EcuAngleToCentidegrees(1114), 1220);  // 12.238 degrees.
  EXPECT_EQ(CentidegreesToEcuAngle(1230), 1119);
}

}  // namespace
}  // namespace orv
