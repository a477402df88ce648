#include "resource.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kConfig[] = "CNF_MRG";
constexpr char kOutputMap[] = "MAP_MRG";

class OrvMrg : public PluginTest {
 protected:
  OrvMrg() : PluginTest("OrvMrg") {}

  EcuTable Input(const std::string& name) { return {10, 1, 2, ecu().Low(name), ecu().High(name)}; }
};

TEST_F(OrvMrg, TheTableIsCheckedAndItsInputPublished) {
  const struct {
    EcuTable table;
    std::string lastRow;
    VariableId published;
    bool refreshed;
  } cases[] = {
      {Input(kThrottle), "", ecu().Id(kThrottle), true},
      {{10, 1, 2, 0, 0xFFFF}, "", kNoVariable, true},
      {{8, 1, 2, 7}, "Rev averaging configuration not known by the ECU", kNoVariable, false},
      {{10, 2, 6, ecu().Low(kThrottle), ecu().High(kThrottle)},
       "Unknown configuration table structure",
       ecu().Id(kThrottle),
       true},
      {{10, 1, 2, 7, 7}, "Rev averaging map verticale scale input data not known by the ECU", 0x70007, true},
  };
  RunModule();
  for (const auto& test : cases) {
    SCOPED_TRACE(Describe(test.table));
    ecu().Forget();
    Change(kConfig, test.table);
    EXPECT_EQ(Report().empty() ? "" : Report().back(), test.lastRow);
    EXPECT_EQ(ecu()[kOutputMap].verticalInput, test.published);
    EXPECT_EQ(ecu().NamesAsked(HOST_REFRESH_OBJECT), test.refreshed ? Names{kOutputMap} : Names{});
    EXPECT_EQ(Save(), test.lastRow.empty());
  }
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_H_INPUT), IsEmpty());
}

TEST_F(OrvMrg, AnUnusableTableSwitchesTheModuleOff) {
  ecu()[kConfig].usable = false;
  RunModule();
  Change(kConfig, MakeTable({}));
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_V_INPUT), IsEmpty());
  EXPECT_TRUE(Save());
  Begin("DEBSETMRG");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kNotReceivedText)));
}

TEST_F(OrvMrg, AShortTableIsNeitherPublishedNorEditedWhateverItsState) {
  RunModule();
  ecu().Forget();
  ecu()[kConfig].status = AttributeClass::NotReceived;
  Change(kConfig, MakeTable({1, 2, 7}));
  EXPECT_EQ(ecu()[kOutputMap].verticalInput, kNoVariable);
  EXPECT_THAT(ecu().NamesAsked(HOST_REFRESH_OBJECT), IsEmpty());
  Begin("DEBSETMRG");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Rev averaging configuration\n" + kUnknownFormatText)));
}

TEST_F(OrvMrg, EditChoosesTheVerticalInputOnlyAndRepairsTheDirectory) {
  ecu()[kConfig].SetWord(1, 2);
  RunModule();
  Begin("DEBSETMRG", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Rev averaging Bench engine");
    EXPECT_FALSE(dialog.IsEnabled(IDC_HORIZONTAL));
    EXPECT_THAT(dialog.Entries(IDC_HORIZONTAL), IsEmpty());
    dialog.Choose(IDC_VERTICAL, "NO DATA");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(EcuTable{10, 1, 2, 0, 0xFFFF}));
}

TEST_F(OrvMrg, AChangeAfterARefusedWriteIsCheckedAtOnce) {
  RunModule();
  ecu().Refuse(HOST_WRITE_VALUE, kConfig);
  Begin("DEBSETMRG", [](Dialog& dialog) {
    dialog.Choose(IDC_VERTICAL, "NO DATA");
    dialog.Ok();
  });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  ecu().Behave();
  Change(kConfig, EcuTable{8, 1, 2, 7});  // Before the host's RST.
  EXPECT_THAT(Report(), Contains("Rev averaging configuration not known by the ECU"));
}

TEST_F(OrvMrg, ChoosingInALockedListKeepsTheInput) {
  ecu().rights = kLimitedRights;
  ecu().AddListed("YCAN", "From Y-CAN", kClassSel | kClassSyc);
  ecu()[kConfig].value = Input("YCAN");
  RunModule();
  Begin("DEBSETMRG", [](Dialog& dialog) {
    EXPECT_THAT(dialog.Entries(IDC_VERTICAL), ElementsAre("From Y-CAN"));
    dialog.ChooseIndex(IDC_VERTICAL, 0);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), IsEmpty());
}

TEST_F(OrvMrg, TheLockTestLooksAtTheRightsBeforeAskingWhetherTheInputIsUsable) {
  const std::pair<int, Names> cases[] = {
      {5, {}},
      {kLimitedRights, {"usable PILOT", "class PILOT"}},
  };
  for (const auto& [rights, asked] : cases) {
    SCOPED_TRACE(rights);
    NewMachine();
    ecu().rights = rights;
    // Never a candidate, so that nothing else asks about it.
    ecu().AddListed("PILOT", "Pilot output", kClassSel | kClassPil).kind = kMapKind;
    ecu()[kConfig].value = Input("PILOT");
    RunModule();
    ecu().Forget();
    Begin("DEBSETMRG", [](Dialog& dialog) { dialog.Cancel(); });
    EXPECT_EQ(ecu().Steps({{HOST_IS_USABLE, "usable"}, {HOST_GET_VAR_CLASS, "class"}}, {"PILOT"}), asked);
  }
}

}  // namespace
}  // namespace orv::sim
