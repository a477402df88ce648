#include "ecu/RulesText.h"

#include <gmock/gmock.h>

#include "ecu/Numbers.h"

namespace orv {
namespace {

using testing::ElementsAre;

// Knows the value SIXTEEN, and offers every item but MISSING.
class FewNames : public RuleNames {
  std::optional<std::int32_t> ValueOf(const std::string& name) override {
    return name == "SIXTEEN" ? std::optional(16) : std::nullopt;
  }
  bool IsOffered(RuleItem, const std::string& name) override { return name != "MISSING"; }
};

std::optional<RuleRecords> Parse(const std::string& text, RulesSyntax syntax = {.keyCount = 6}) {
  FewNames names;
  return ParseRulesText(text + '\0', syntax, names);
}

TEST(RulesText, AKeyAfterAnItemOpensTheNextRecord) {
  const auto records =
      Parse("CN0=9 CN0=0x2006|1 CN5=SIXTEEN|2\r\nFNC=A; FNC=MISSING\xE9SUP=\"a page\" CN2=12abc DAT=B");
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 2u);
  EXPECT_THAT(records->front().keys, ElementsAre(0x2007, 0, 0, 0, 0, 18, 0, 0));
  EXPECT_THAT(records->front().functions, ElementsAre("A"));
  EXPECT_THAT(records->front().pages, ElementsAre("a page"));
  EXPECT_EQ(records->back().keys[2], 12);
  EXPECT_THAT(records->back().variables, ElementsAre("B"));
}

TEST(RulesText, AcceptedAndRejectedTexts) {
  for (const char* text : {"", "  \n", "CN0=1 FNC=A \"\" anything", "\"CN0\"=1 FNC=\"unclosed"}) {
    EXPECT_TRUE(Parse(text)) << text;
  }
  for (const char* text :
       {"FNC=A", "cn0=1 FNC=A", "CN6=1 FNC=A", "CN0=1", "CN0 1 FNC=A", "CN0=1 FNC=", "CN0 = 1 | 2 FNC=A",
        "CN0=NOBODY FNC=A", "CN0=1||2 FNC=A", "CN0=1 DLG=A", "CN0=1 FNC=A 5"}) {
    EXPECT_FALSE(Parse(text)) << text;
  }
  FewNames names;
  EXPECT_FALSE(ParseRulesText("CN0=1 FNC=A", {}, names)) << "no final NUL";
}

TEST(RulesText, ADisplayThatIsLeftOutTakesItsValueAlong) {
  const auto records =
      Parse("CN0=0 DLG=MISSING 1 DLG=B 2|SIXTEEN CN0=1 DLG=MISSING DLG=C 3", {.hasDisplays = true});
  ASSERT_TRUE(records);
  EXPECT_THAT(records->front().displays, ElementsAre("B"));
  EXPECT_THAT(records->front().values, ElementsAre(18));
  EXPECT_THAT(records->back().values, ElementsAre(3));
}

TEST(RulesText, InstanceNumbersAreHexadecimal) {
  EXPECT_EQ(InstanceNumberOf("XCANVAR_1F"), 31);
  EXPECT_EQ(InstanceNumberOf("PIL_A_7"), 10);
  EXPECT_FALSE(InstanceNumberOf("PIL_X1"));
  EXPECT_FALSE(InstanceNumberOf("PIL1"));
}

}  // namespace
}  // namespace orv
