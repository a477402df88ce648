// Y-CAN runs on the module that OrvXcan's tests cover; these are its differences.

#include "CanIds.h"
#include "CanTables.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

using can::CanFrame;
using can::CanFrameTable;
using can::kEmissionBit;
using can::kExtendedBit;

constexpr char kFrames[] = "TAB_YCANCFG";
constexpr char kCompanions[] = "TAB_YCANCMP";
constexpr Word kLongMasks = 0x2000;
constexpr Word kQintar = 0x8000;

const std::string kQintarReserved =
    "Some emission frames identifiers are not compatible with Qintar CAN bus type.";
const std::string kFrameLimit =
    "The frame number is greater than the allowed one, you have to cancel some of them";

EcuTable Table(const std::vector<CanFrame>& frames, Word canType) {
  return CanFrameTable::Build(kLongMasks, canType, frames).ToTable();
}

class OrvYcan : public PluginTest {
 protected:
  OrvYcan() : PluginTest("OrvYcan") {}

  void Describe(int maxFrames, int types, int pairs = 1) {
    std::vector<int> descriptor{ecu().Id(kFrames), ecu().Id(kCompanions), maxFrames, types, kLongMasks};
    for (int pair = 0; pair < pairs; ++pair) {
      descriptor.push_back(ecu().Id("YCANVAR_" + std::to_string(pair)));
      descriptor.push_back(ecu().Id("YCANCMP_" + std::to_string(pair)));
    }
    ecu().AddDescriptor("DSC_YCAN", descriptor);
    ecu()[kCompanions].value = MakeTable(std::vector<Word>(static_cast<std::size_t>(pairs), 0));
  }

  void Load(const EcuTable& frames) {
    ecu()[kFrames].value = frames;
    RunModule();
  }
};

TEST_F(OrvYcan, TheDescriptorHasNoInputTableAndFewerTypes) {
  const struct {
    std::vector<int> words;
    bool loads;
  } cases[] = {
      {{0, 0, 16, 0xF800, kLongMasks, 0, 0}, true},  // One pair: 8 words with the size.
      {{0, 0, 16, 0xF800, kLongMasks}, false},          {{0, 0, 16, 0xF800, kLongMasks, 0}, false},
      {{0, 0, 16, 0xF800, kLongMasks, 0, 0, 0}, false}, {{0, 0, 16, 0x0100, kLongMasks, 0, 0}, false},
      {{0, 0, 16, 0x0200, kLongMasks, 0, 0}, false},    {{0, 0, 16, 0x8800, kLongMasks, 0, 0}, true}};
  for (const auto& test : cases) {
    NewMachine();
    std::vector<int> words = test.words;
    words[0] = ecu().Id(kFrames);
    words[1] = ecu().Id(kCompanions);
    for (std::size_t word = 5; word < words.size(); ++word) {
      words[word] = ecu().Id(word % 2 ? "YCANVAR_0" : "YCANCMP_0");
    }
    ecu().AddDescriptor("DSC_YCAN", words);
    ecu()[kCompanions].value = MakeTable({0});
    ecu()[kFrames].value = Table({}, 0);
    RunModule();
    const Names failed{
        OnMachine(kMajorErrorHeading + "Homogeneity control of auxiliary Y-CAN aborted.\nContact Torvane")};
    EXPECT_EQ(Messages(), test.loads ? Names{} : failed) << words.size();
    EXPECT_EQ(Save(), test.loads);
  }
  Begin("DEBSETYCA", "SYCAN", [](Dialog& dialog) {
    EXPECT_THAT(dialog.Entries(IDC_CAN_TYPE), ElementsAre("Not activated", "125 kbits", "Qintar type"));
    EXPECT_FALSE(GetDlgItem(dialog.hwnd(), IDC_SENSOR_COUNT));
    EXPECT_FALSE(GetWindowLongW(dialog.hwnd(), GWL_STYLE) & (WS_VSCROLL | WS_THICKFRAME));
    dialog.Cancel();
  });
  EXPECT_THAT(Messages(), IsEmpty());
  EXPECT_THAT(ecu()["YCANVAR_0"].headings, ElementsAre("(YC1) ", "(YC1) "));
}

TEST_F(OrvYcan, OnlyTheQintarEmissionFramesAreReserved) {
  Describe(16, 0xC000);
  const CanFrame reserved{.period = 10, .id = kEmissionBit | 0x302};
  // On X-CAN, the frame of PexNet sensor 3.
  const CanFrame sensorLike{.period = 1500, .id = kExtendedBit | 0x5AFF03, .slots = {{.positions = 0x0100}}};
  const std::vector<CanFrame> accepted{{.period = 0, .id = 0x302},
                                       {.period = 10, .id = kEmissionBit | kExtendedBit | 0x302},
                                       {.period = 10, .id = kEmissionBit | 0x308},
                                       sensorLike};
  std::vector<CanFrame> refused = accepted;
  refused.push_back(reserved);
  Load(Table(refused, kQintar));
  EXPECT_THAT(Report(), IsEmpty());
  Begin("DEBSETYCA", "SYCAN", [&](Dialog& dialog) {
    EXPECT_THAT(dialog.Entries(IDC_CAN_TYPE), ElementsAre("Not activated", "1 Mbit", "Qintar type"));
    EXPECT_EQ(dialog.Text(IDC_CAN_TYPE), "Qintar type");
    EXPECT_THAT(dialog.Tabs(IDC_FRAME_TABS), SizeIs(5));
    dialog.SelectTab(IDC_FRAME_TABS, 3);
    EXPECT_EQ(dialog.Text(IDC_PERIOD), "1500");
    dialog.Ok();
    EXPECT_THAT(Messages(), ElementsAre(kQintarReserved));
    user.ChooseInNextMenu("Suppress frame");
    dialog.RightClickTab(IDC_FRAME_TABS, 4);
    user.TakeMenuEntries();
    dialog.Ok();
  });
  Settle();
  EXPECT_THAT(ecu().Transmitted(kFrames), ElementsAre(Table(accepted, kQintar)));
}

TEST_F(OrvYcan, TheTextsNameTheYcanBus) {
  Load({2});
  EXPECT_THAT(Report(), ElementsAre("Auxiliary Y-CAN configuration not known by the ECU", ""));
  ASSERT_TRUE(user.Window(IDD_REPORT));
  EXPECT_EQ(user.Window(IDD_REPORT)->Title(), "Auxiliary Y-CAN configuration errors " + ecu().name);
  Begin("DEBSETYCA", "SYCAN", [&](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Auxiliary Y-CAN setting " + ecu().name);
    EXPECT_THAT(
        Messages(),
        ElementsAre(dialog.Title() +
                    "\nAuxiliary Y-CAN bus original configuration have been canceled due to some some "
                    "irrecoverable configuration errors\nThe machine or other devices connected on the "
                    "auxiliary Y-CAN bus could not work as desired"));
    const struct {
      int control;
      const char* text;
    } helps[] = {
        {IDC_CAN_TYPE, "The emission frame identifiers reserved by Qintar CAN are 300, 301, 302 and 303"},
        {IDC_FRAME_COUNT, "Select the total frame number (emission and reception)"},
        {IDC_IDENTIFIER, "The auxiliary Y-CAN bus works on 2.0B standard."},
        {IDC_VARIABLE, "one of the auxiliary Y-CAN bus specific Variables"},
        {IDC_MSB, "The standard values used by auxiliary Y-CAN are 16 bits words"},
    };
    for (const auto& help : helps) EXPECT_THAT(dialog.Help(help.control), HasSubstr(help.text));
    dialog.Cancel();
  });
}

TEST_F(OrvYcan, TheFrameLimitHoldsInTheListAndAtOk) {
  Describe(4, 0xF800);
  Load(Table(std::vector<CanFrame>(5, CanFrame{.period = 10, .id = kEmissionBit | 0x100}), 0x2000));
  Begin("DEBSETYCA", "SYCAN", [&](Dialog& dialog) {
    EXPECT_THAT(dialog.Entries(IDC_FRAME_COUNT), ElementsAre("00", "01", "02", "03", "04", "05"));
    dialog.Choose(IDC_FRAME_COUNT, "05");
    EXPECT_THAT(Messages(), ElementsAre(kFrameLimit));
    dialog.Ok();
    EXPECT_THAT(Messages(), ElementsAre(kFrameLimit));
    dialog.Choose(IDC_FRAME_COUNT, "04");
    dialog.Ok();
  });
  Settle();
  EXPECT_THAT(ecu().Written(kFrames),
              ElementsAre(Table(std::vector<CanFrame>(4, CanFrame{.period = 10, .id = kEmissionBit | 0x100}),
                                0x2000)));
}

TEST_F(OrvYcan, TheRestrictedDialogKnowsQintarAlone) {
  ecu().rights = kLimitedRights;
  for (const Word type : {Word{0x4000}, kQintar}) {
    Load(Table({}, type));
    Begin("DEBSETYCA", "SYCAN", [&](Dialog& dialog) {
      const bool editable = type == kQintar;
      EXPECT_EQ(dialog.IsEnabled(IDC_RESTRICTED_TYPE), editable);
      const Names entries = editable ? Names{"Not activated", "Qintar type"} : Names{""};
      EXPECT_EQ(dialog.Entries(IDC_RESTRICTED_TYPE), entries);
      EXPECT_THAT(dialog.Text(IDC_RESTRICTED_NOTE),
                  HasSubstr(editable ? "select 'Qintar type'." : "Y-CAN bus"));
      if (editable) {
        EXPECT_THAT(dialog.Help(IDC_RESTRICTED_TYPE),
                    HasSubstr("connected to the auxiliary Y-CAN bus, select 'Not activated'.\n"
                              "If you want to communicate with a Marlix ECU compatible dash-board, select "
                              "'Qintar type'.\n"));
        dialog.Choose(IDC_RESTRICTED_TYPE, "Not activated");
      }
      dialog.Ok();
    });
    Settle();
    NewMachine();
    ecu().rights = kLimitedRights;
  }
}

}  // namespace
}  // namespace orv::sim
