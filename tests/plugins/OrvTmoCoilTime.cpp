#include <gmock/gmock.h>

#include "CoilTime.h"
#include "ecu/EcuMap.h"

namespace orv::tmo {
namespace {

EcuTable Map(std::vector<Word> lines, std::vector<Word> columns, std::vector<Word> cells,
             Word axisFlags = 0) {
  return EcuMap{.axisFlags = axisFlags, .vertical = lines, .horizontal = columns, .cells = cells}.ToTable();
}

TEST(OrvTmoCoilTime, TheAngleAt3000RpmAndTheVoltageBecomesMicroseconds) {
  const struct {
    const char* name;
    EcuTable map;
    int voltage;
    int time;
  } cases[] = {
      {"one cell", Map({5000}, {20}, {4096}), -7, 2500},
      {"every line above 3000 and a voltage below every column", Map({4000, 5000}, {10, 20}, {4096, 0, 0, 0}),
       5, 2500},
      {"halfway between two lines", Map({2000, 4000}, {10, 20}, {0, 0, 65535, 65535}), 15, 19999},
      {"the line at or below", Map({2000, 4000}, {10}, {0, 65535}, MapAxisFlags::kVerticalSteps), 0, 0},
      {"the next line above", Map({2000, 4000}, {10}, {0, 65535}, MapAxisFlags::kVerticalNextPoint), 0,
       39999},
      {"an exact line", Map({3000, 4000}, {10}, {0, 65535}, MapAxisFlags::kVerticalNextPoint), 0, 0},
      {"the last line", Map({1000, 2000}, {10}, {0, 8192}), 0, 5000},
      {"between two columns", Map({3000}, {10, 20}, {0, 8192}), 15, 2500},
      {"the column at or below", Map({3000}, {10, 20}, {0, 8192}, MapAxisFlags::kHorizontalSteps), 19, 0},
      // The products would overflow 32 bits.
      {"a wide column", Map({3000}, {0, 65535}, {0, 65535}), 60000, 36621},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(CoilLoadingTime(test.map, test.voltage), test.time) << test.name;
  }
}

TEST(OrvTmoCoilTime, AMalformedMapIsUnusable) {
  EXPECT_EQ(CoilLoadingTime(MakeTable({1, 1, 0, 0, 0, 0, 0}), 10), kCoilMapUnusable);
  EXPECT_EQ(CoilLoadingTime(Map({4000, 2000}, {10}, {1, 2}), 10), kCoilMapUnusable);
  // Unless its flags say that the axis is not interpolated: then 3000 rpm falls on the last line.
  EXPECT_EQ(CoilLoadingTime(Map({4000, 2000}, {10}, {1, 8192}, MapAxisFlags::kVerticalSteps), 10), 5000);
}

}  // namespace
}  // namespace orv::tmo
