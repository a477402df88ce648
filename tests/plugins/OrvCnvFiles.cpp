#include <gmock/gmock.h>

#include "MapFiles.h"

namespace orv::cnv {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

std::string Words(std::initializer_list<Word> words) {
  std::string bytes;
  for (const Word word : words) bytes += {static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
  return bytes;
}

std::string Counts(int lines, int columns) {
  return "QM" + std::string{static_cast<char>(lines), static_cast<char>(columns)};
}

// Two lines, three columns: 26 bytes.
const std::string kInjection =
    Counts(2, 3) + Words({10, 20}) + Words({100, 200, 300}) + Words({1, 2, 3, 0x8000, 0x8001, 0xFFFF});

TEST(OrvCnvFiles, ATwoAxisFileBecomesAMapOfItsLinesAndColumns) {
  EXPECT_THAT(ConvertMapFile(MapFile::Injection, kInjection).value(),
              ElementsAre(40, 2, 3, 0, 0, 0, 0, 0, 0xFFFF, 10, 20, 100, 200, 300, 2, 4, 6, 0, 2, 0xFFFE));
  EXPECT_EQ(ConvertMapFile(MapFile::Injection, kInjection.substr(0, 25)), std::nullopt);
  EXPECT_EQ(ConvertMapFile(MapFile::Injection, kInjection + '\0'), std::nullopt);
}

TEST(OrvCnvFiles, CellsAreConvertedByTheirType) {
  const std::string angles = Counts(1, 3) + Words({5}) + Words({1, 2, 3}) + Words({360, 720, 45});
  // Degrees times 65536 / 720, kept to 16 bits.
  const std::vector<Word> expected{32768, 0, 4096};
  for (const MapFile type : {MapFile::CoilLoad, MapFile::InjectionPhase}) {
    const EcuTable map = ConvertMapFile(type, angles).value();
    EXPECT_EQ(map[4], 2);
    EXPECT_EQ(std::vector<Word>(map.end() - 3, map.end()), expected);
  }

  // Advances count from 232 degrees: 0 is 232 degrees, 255 is 487.
  const std::string ignition = Counts(1, 2) + Words({5}) + Words({1, 2}) + std::string{'\0', '\xFF'};
  EXPECT_THAT(ConvertMapFile(MapFile::Ignition, ignition).value(),
              ElementsAre(28, 1, 2, 0, 2, 0, 0, 0, 0xFFFF, 5, 1, 2, 21117, 44327));
}

TEST(OrvCnvFiles, ACurveHasOneColumnAtZero) {
  const std::string curve = "QM" + std::string{3} + Words({6, 10, 14}) + Words({300, 200, 0x8000});
  ASSERT_EQ(curve.size(), 15u);
  EXPECT_THAT(ConvertMapFile(MapFile::InjectorCorrection, curve).value(),
              ElementsAre(32, 3, 1, 0, 0, 0, 0, 0, 0xFFFF, 6, 10, 14, 0, 600, 400, 0));
}

TEST(OrvCnvFiles, MalformedFilesAreRefused) {
  const std::string tooBigForATable = [] {
    std::string file = Counts(180, 180);
    for (int point = 0; point < 2 * 180; ++point) file += Words({static_cast<Word>(point % 180)});
    return file + std::string(2 * 180 * 180, '\0');
  }();
  const struct {
    const char* name;
    MapFile type;
    std::string file;
  } cases[] = {
      {"equal points", MapFile::Injection, Counts(2, 3) + Words({10, 10, 100, 200, 300, 1, 2, 3, 4, 5, 6})},
      {"falling columns", MapFile::Ignition, Counts(1, 2) + Words({5, 2, 1}) + "ab"},
      {"no columns", MapFile::Ignition, Counts(3, 0) + Words({1, 2, 3}) + "\0\0"},
      {"no lines", MapFile::CoilLoad, Counts(0, 3) + Words({1, 2, 3})},
      {"a short two-axis file", MapFile::InjectionPhase, Counts(1, 1) + Words({1, 2})},
      {"a short curve", MapFile::InjectorCorrection, "QM" + std::string{1} + Words({1})},
      // Too short to hold the counts, or a curve of no point, whose length is right.
      {"a curve without its count", MapFile::InjectorCorrection, "QM"},
      {"a curve of no point", MapFile::InjectorCorrection, std::string("QM\0", 3)},
      {"a map without its columns", MapFile::Injection, "QM" + std::string{1}},
      {"a map of bytes without its columns", MapFile::Ignition, "Q"},
      {"a curve of the wrong length", MapFile::InjectorCorrection,
       "QM" + std::string{1} + Words({1, 2}) + "x"},
      {"a map too big for a table", MapFile::CoilLoad, tooBigForATable},
      {"a file too long to be one", MapFile::Injection, kInjection + std::string(0x10000, '\0')},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(ConvertMapFile(test.type, test.file), std::nullopt) << test.name;
  }
  // An axis of one point is not checked.
  EXPECT_TRUE(ConvertMapFile(MapFile::Injection, Counts(1, 1) + Words({7, 7, 7})));
}

}  // namespace
}  // namespace orv::cnv
