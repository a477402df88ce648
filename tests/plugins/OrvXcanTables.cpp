// The frame table as a value: parsed and built again word for word, and safe on any words.

#include <random>

#include "CanCheck.h"
#include "CanIds.h"
#include "CanTables.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

using can::CanFrame;
using can::CanFrameTable;
using can::CanSlot;

const can::CanBusHeader kHeader{.maxFrames = 16, .allowedTypes = 0xFF00, .maskType = 0x2000};
const can::VariableRules kAnyVariable{[](VariableId) { return true; }, [](VariableId) { return true; }};

TEST(OrvXcanTables, TheBuilderLaysOutTheDirectoryAndTheMasks) {
  const CanFrame reception{.period = 100, .id = 0x123, .slots = {{IdPair::Of(0x00020005), 7, 0x0100}}};
  EXPECT_THAT(CanFrameTable::Build(0, 0x2000, {reception}).ToTable(),
              ElementsAre(32, 1, 11, 0, 1, 0x0123, 0x0000, 0x2000, 100, 0x0123, 0x0000, 1, 0x0005, 0x0002, 7,
                          0x0100));
  EXPECT_THAT(CanFrameTable::Build(0x2000, 0x8000, {}).ToTable(), ElementsAre(10, 0, 0x2000, 0, 0x8000));
}

TEST(OrvXcanTables, ABuiltTableIsConsistentAndComesBackWordForWord) {
  const CanFrame emission{.period = 10,
                          .id = can::kEmissionBit | can::kExtendedBit | 0x1ABCDEF,
                          .slots = {{IdPair::Of(0x00010002), 0, 0x0100}, {IdPair{}, 99, 0x0302}}};
  const CanFrame reception{.period = 0, .id = 0x7FF, .slots = {{IdPair::Of(0x00030004), 1, 0xFF00}}};
  const EcuTable words =
      CanFrameTable::Build(0x2000, 0x4000, {emission, reception, reception}, {can::SensorFrame(3)}).ToTable();
  const auto parsed = CanFrameTable::From(words);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->ToTable(), words);
  EXPECT_THAT(parsed->frames, ElementsAre(emission, reception, reception, can::SensorFrame(3)));

  const auto found = can::InspectFrameTable(words, kHeader, kAnyVariable, can::MaskLimit::Checked);
  EXPECT_FALSE(found.tableError);
  EXPECT_TRUE(found.structureGood && found.contentGood);
  EXPECT_EQ(found.masks, found.receptions);
}

// Whatever the words, neither the parser nor the control reads outside them (the checked build traps
// it), and whatever the parser accepts it gives back unchanged.
TEST(OrvXcanTables, NoWordsMakeTheParserOrTheControlReadOutside) {
  std::mt19937 random(7);
  const auto word = [&] {
    constexpr Word kTelling[] = {0, 1, 2, 3, 4, 8, 9, 0x2000, 0xFFFF, 0x4000, 0x8000, 0x0100};
    return random() % 2 ? kTelling[random() % std::size(kTelling)] : static_cast<Word>(random());
  };
  const EcuTable good =
      CanFrameTable::Build(
          0x2000, 0x2000,
          {{.period = 10, .id = can::kEmissionBit | 0x100, .slots = {{IdPair::Of(0x10002), 0, 1}}},
           {.period = 5, .id = 0x200, .slots = {{}, {}}}})
          .ToTable();
  int parsed = 0;
  for (int round = 0; round < 20000; ++round) {
    EcuTable words = round % 2 ? good : EcuTable(1 + random() % 40);
    for (int change = random() % 4; change >= 0; --change) words[random() % words.size()] = word();
    words.resize(std::max<std::size_t>(1, words.size() - std::min<std::size_t>(words.size(), random() % 3)));
    if (random() % 2) words[0] = static_cast<Word>(words.size() * 2);
    can::InspectFrameTable(words, kHeader, kAnyVariable, can::MaskLimit::Unchecked);
    if (const auto table = CanFrameTable::From(words)) {
      ++parsed;
      EXPECT_EQ(table->ToTable(), words);
    }
    can::CheckSensorFrames(words, {can::kFirstSensorVariable});
  }
  EXPECT_GT(parsed, 100);
}

}  // namespace
}  // namespace orv::sim
