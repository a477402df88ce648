#include "CanIds.h"
#include "CanTables.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

using can::CanFrame;
using can::CanFrameTable;
using can::CanSlot;
using can::FrameId;
using can::kEmissionBit;
using can::kExtendedBit;

constexpr char kFrames[] = "TAB_XCANCFG";
constexpr char kCompanions[] = "TAB_XCANCMP";
constexpr Word kLongMasks = 0x2000;
constexpr Word k500Kbits = 0x2000;

const std::string kUnknownTable = "Auxiliary X-CAN configuration not known by the ECU";
const std::string kModified =
    "Auxiliary X-CAN bus original configuration have been modified due to some some configuration errors";
const std::string kCanceled =
    "Auxiliary X-CAN bus original configuration have been canceled due to some some irrecoverable "
    "configuration "
    "errors";
const std::string kCouldNotWork =
    "The machine or other devices connected on the auxiliary CAN bus could not work as desired";
const std::string kSensorsMismatch =
    "The PexNet sensors requested by the inputs configuration do not match the CAN-Bus configuration.";

CanFrame Emission(FrameId id, Word period, std::vector<CanSlot> slots = {}) {
  return {period, kEmissionBit | id, std::move(slots)};
}
CanFrame Reception(FrameId id, Word period, std::vector<CanSlot> slots = {}) { return {period, id, slots}; }

EcuTable Table(const std::vector<CanFrame>& frames, Word canType = k500Kbits,
               const std::vector<CanFrame>& sensors = {}) {
  return CanFrameTable::Build(kLongMasks, canType, frames, sensors).ToTable();
}

class OrvXcan : public PluginTest {
 protected:
  OrvXcan() : PluginTest("OrvXcan") {}

  IdPair Variable(const std::string& name) { return IdPair::Of(ecu().Id(name)); }
  CanSlot Slot(const std::string& name, Word value = 0, Word positions = 0x0100) {
    return {Variable(name), value, positions};
  }

  void Load(const EcuTable& frames) {
    ecu()[kFrames].value = frames;
    RunModule();
  }

  // Asks the input table for the frame of PexNet sensor `sensor`.
  void RequestSensor(int sensor) {
    const std::size_t record = DeclareInput(ecu(), "XCANCMP_1", 0xFFFE);
    const IdPair key = IdPair::Of(can::kFirstSensorVariable + sensor);
    ecu()[kSensorTable].SetWord(record + 8, key.low);
    ecu()[kSensorTable].SetWord(record + 9, key.high);
  }

  void Describe(std::vector<int> descriptor) {
    descriptor.insert(descriptor.begin(), {ecu().Id(kFrames), ecu().Id(kCompanions), ecu().Id(kSensorTable)});
    ecu().AddDescriptor("DSC_XCAN", descriptor);
  }
};

TEST_F(OrvXcan, TheControlListsWhatIsWrongFrameByFrame) {
  const CanFrame quiet = Emission(0x100, 10);
  EcuTable missingMask = Table({Reception(0x100, 0), Reception(0x200, 0)});
  missingMask.erase(missingMask.begin() + 5, missingMask.begin() + 7);  // The second mask.
  missingMask[3] = 1;
  missingMask[0] = static_cast<Word>(missingMask.size() * 2);
  EcuTable extraMask = Table({Reception(0x100, 0)});
  extraMask[3] = 2;
  extraMask.insert(extraMask.begin() + 6, {0x300, 0});
  extraMask[0] = static_cast<Word>(extraMask.size() * 2);
  std::vector<CanFrame> seventeen(17, quiet);
  // The directory misplaces the first slot, which is judged all the same; the second is not.
  EcuTable misplaced =
      Table({Emission(0x100, 10, {{.variable = {0x7777, 1}, .positions = 0x0908}, {.variable = {5, 7}}})});
  misplaced[2] += 1;
  const struct {
    const char* name;
    EcuTable table;
    Names report;
    bool malformed;
  } cases[] = {
      {"one word", {2}, {kUnknownTable, ""}, true},
      {"other mask type",
       CanFrameTable::Build(0, k500Kbits, {}).ToTable(),
       {"The type of reception masks used does not fit with the ECU", ""},
       true},
      {"a mask short",
       missingMask,
       {"Frame 2", "Masks configuration does not fit with X-CAN reception frames", ""},
       true},
      {"a mask too many", extraMask, {"Unknown X-CAN mask configuration", ""}, true},
      {"a frame too many", Table(seventeen), {"Frame 17", "Too much frames in the configuration", ""}, false},
      {"periods, each on its frame",
       Table({Emission(0x100, 4), Emission(0x101, 65535), Reception(0x102, 3)}),
       {"Frame 1", "Transmision period not correct", "", "Frame 3", "Transmision period not correct", ""},
       false},
      {"nine slots",
       Table({Emission(0x100, 10, std::vector<CanSlot>(9))}),
       {"Frame 1", kUnknownTable, ""},
       true},
      {"a byte beyond the frame",
       Table({Emission(0x100, 10, {{.positions = 0x0908}})}),
       {"Frame 1", "Impossible to position a variable on frame bytes", ""},
       true},
      {"no value type",
       Table({Emission(0x100, 10, {{.variable = {5, 7}}})}),
       {"Frame 1", "Value type to emit not existing", ""},
       false},
      {"an unknown variable",
       Table({Emission(0x100, 10, {{.variable = {0x7777, 1}}})}),
       {"Frame 1", "Frame variable not existing", ""},
       false},
      {"an identifier too high",
       Table({Emission(0x800, 10)}),
       {"Frame 1", "Frame identifier not correct", ""},
       true},
      {"a slot that the directory misplaces",
       misplaced,
       {"Frame 1", kUnknownTable, "Frame variable not existing",
        "Impossible to position a variable on frame bytes", ""},
       true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    NewMachine();
    Load(test.table);
    EXPECT_EQ(Report(), test.report);
    EXPECT_EQ(ecu()[kFrames].errorMark, true);
    EXPECT_FALSE(Save());
    Begin("DEBSETXCA", "SXCAN", [&](Dialog& dialog) {
      // A malformed table is not read at all.
      const Names warning{dialog.Title() + "\n" + kCanceled + "\n" + kCouldNotWork};
      EXPECT_EQ(Messages() == warning, test.malformed);
      dialog.Cancel();
    });
    Messages();
  }
}

TEST_F(OrvXcan, ControlMarksTheVariablesThatTheFramesUse) {
  Load(Table({Reception(0x100, 0, {Slot("XCANVAR_1", 3)})}));
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_EQ(ecu()[kFrames].errorMark, false);
  EXPECT_EQ(ecu()["XCANVAR_1"].active, true);
  EXPECT_EQ(ecu()["XCANCMP_1"].active, true);
  EXPECT_EQ(ecu()["XCANVAR_0"].active, false);

  host.SetConnected(ecu(), false);
  ecu().Forget();
  host.SetConnected(ecu(), true);
  EXPECT_THAT(ecu().Requests(HOST_TRANSFER, "XCANVAR_1"), ElementsAre(kTransferOnConnection));
  EXPECT_THAT(ecu().Requests(HOST_TRANSFER, "XCANVAR_0"), IsEmpty());
}

// The host answers a question of the control by reading the table again, shorter, under it.
TEST_F(OrvXcan, ATableReadAgainDuringItsControlIsCheckedAfterwards) {
  ecu().Forget();
  RunModule();
  bool changed = false;
  ecu().On(HOST_GET_VAR_NAME, "", [&](const Request&) -> std::optional<Response> {
    if (!std::exchange(changed, true)) Change(kFrames, MakeTable({0}));
    return std::nullopt;
  });
  Change(kFrames,
         Table(std::vector<CanFrame>(4, Emission(0x100, 10, {Slot(kEngineSpeed), Slot(kThrottle)}))));
  ecu().Behave();
  EXPECT_TRUE(changed);
  EXPECT_THAT(Report(), ElementsAre(kUnknownTable, ""));
}

TEST_F(OrvXcan, AnOfflineDocumentIsRepairedOnceItWasGood) {
  NewMachine(kOfflineSlot);
  Load(Table({Emission(0x100, 10, {Slot(kEngineSpeed)})}));
  Change(kFrames, Table({Emission(0x100, 10, {{.variable = {0x7777, 1}}})}));
  EXPECT_THAT(Report(), ElementsAre(kModified, kCouldNotWork, ""));
  EXPECT_EQ(ecu()[kFrames].errorMark, true);

  Change(kFrames, MakeTable({0, 0x2000}));
  Settle();
  EXPECT_THAT(ecu().Written(kFrames), ElementsAre(MakeTable({0, kLongMasks, 0, 0})));
  EXPECT_THAT(Report(), ElementsAre(kCanceled, kCouldNotWork, ""));
  EXPECT_EQ(ecu()[kFrames].errorMark, false);
  EXPECT_TRUE(Save());

  // A host that refuses the default table keeps the broken one, which is judged as it stands.
  ecu().Refuse(HOST_WRITE_VALUE, kFrames);
  Change(kFrames, MakeTable({0, 0x2000}));
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(Report(), ElementsAre(kUnknownTable, ""));
  EXPECT_FALSE(Save());
  // The refused write is no echo to wait for: the next change is judged.
  Change(kFrames, Table({Emission(0x100, 10, {Slot(kEngineSpeed)})}));
  EXPECT_THAT(Report(), IsEmpty());
}

// RST replays the control while the action still runs: the full check judges what waited, not the repair.
TEST_F(OrvXcan, ADeferredControlIsTheFullCheckOffline) {
  NewMachine(kOfflineSlot);
  Load(Table({Emission(0x100, 10, {Slot(kEngineSpeed)})}));
  Begin("DEBSETXCA", "SXCAN", [&](Dialog& dialog) {
    Change(kFrames, MakeTable({0, 0x2000}));
    dialog.Cancel();
  });
  EXPECT_THAT(Report(), IsEmpty());
  Settle();
  EXPECT_THAT(Report(), ElementsAre(kUnknownTable, ""));
  EXPECT_THAT(ecu().Written(kFrames), IsEmpty());
}

TEST_F(OrvXcan, TheRepairKeepsAValidTableOfTheDescriptorsMaskType) {
  NewMachine(kOfflineSlot);
  Describe({16, 0xFF00, 0, ecu().Id("XCANVAR_0"), ecu().Id("XCANCMP_0")});
  Load(CanFrameTable::Build(0, k500Kbits, {Emission(0x100, 10)}).ToTable());
  Change(kFrames, CanFrameTable::Build(0, k500Kbits, {Emission(0x100, 4)}).ToTable());
  EXPECT_THAT(ecu().Written(kFrames), IsEmpty());
  EXPECT_THAT(Report(), ElementsAre(kModified, kCouldNotWork, ""));
}

TEST_F(OrvXcan, SensorFramesMatchTheRequestedSensors) {
  RequestSensor(3);
  const CanFrame own = Reception(kExtendedBit | 0x12345, 100);
  const struct {
    EcuTable table;
    bool matches;
  } cases[] = {{Table({own}), false},
               {Table({own}, k500Kbits, {can::SensorFrame(3)}), true},
               {Table({own}, 0, {can::SensorFrame(3)}), false},
               {Table({own}, k500Kbits, {can::SensorFrame(2)}), false}};
  for (const auto& test : cases) {
    Load(test.table);
    const Names mismatch{kSensorsMismatch, "Configure CAN-Bus.", ""};
    EXPECT_EQ(Report(), test.matches ? Names{} : mismatch);
    NewMachine();
    RequestSensor(3);
  }
  // A mismatch is an error of content: the dialog still shows the frames, with the sensors asked for.
  Load(Table({own}));
  Begin("DEBSETXCA", "SXCAN", [](Dialog& dialog) {
    EXPECT_THAT(dialog.Tabs(IDC_FRAME_TABS), ElementsAre("Frame 01"));
    EXPECT_THAT(dialog.Tabs(IDC_SENSOR_TABS), ElementsAre("Sensor 01"));
    dialog.Cancel();
  });
  EXPECT_THAT(Messages(), IsEmpty());
  Settle();
  NewMachine();
  RequestSensor(3);
  // Only a sensor frame has its period forced: the user's own 29-bit reception keeps its own.
  Load(Table({own}, k500Kbits, {can::SensorFrame(3)}));
  Begin("DEBSETXCA", "SXCAN", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Text(IDC_PERIOD), "100");
    EXPECT_THAT(dialog.Tabs(IDC_SENSOR_TABS), ElementsAre("Sensor 01"));
    dialog.Ok();
  });
  Settle();
  EXPECT_THAT(ecu().Written(kFrames), IsEmpty());
}

// A frame on a sensor's identifier is a sensor frame only while its slot holds no variable.
TEST_F(OrvXcan, AnOwnFrameOnASensorIdentifierKeepsItsVariable) {
  Load(Table({Reception(kExtendedBit | 0x5AFF03, 2000, {Slot("XCANVAR_0")})}));
  EXPECT_THAT(Report(), IsEmpty());
  Begin("DEBSETXCA", "SXCAN", [](Dialog& dialog) {
    EXPECT_THAT(dialog.Tabs(IDC_FRAME_TABS), ElementsAre("Frame 01"));
    EXPECT_THAT(dialog.Tabs(IDC_SENSOR_TABS), IsEmpty());
    EXPECT_EQ(dialog.Text(IDC_VARIABLE), "X-CAN input 0");
    dialog.Ok();
  });
  Settle();
  EXPECT_THAT(ecu().Written(kFrames), IsEmpty());
}

// The host replaced the table without a control: the dialog reads it only if it fits.
TEST_F(OrvXcan, ATableThatWasNotCheckedIsReadWithinItsBounds) {
  Load(Table({Emission(0x100, 10, {Slot(kEngineSpeed)})}));
  ecu()[kFrames].status = AttributeClass::NotReceived;
  EcuTable cut = Table({Emission(0x100, 10, {Slot(kEngineSpeed), Slot(kThrottle)})});
  cut.resize(cut.size() - 3);
  cut[0] = static_cast<Word>(cut.size() * 2);
  Change(kFrames, cut);
  Begin("DEBSETXCA", "SXCAN", [](Dialog& dialog) {
    EXPECT_THAT(dialog.Tabs(IDC_FRAME_TABS), IsEmpty());
    EXPECT_EQ(dialog.Text(IDC_CAN_TYPE), "Not activated");
    dialog.Cancel();
  });
  EXPECT_THAT(Messages(), ElementsAre(EndsWith(kCanceled + "\n" + kCouldNotWork)));
}

// The host does not know the chosen variable: the slot keeps the one it had.
TEST_F(OrvXcan, AVariableWithoutIdentifierLeavesTheSlotAsItWas) {
  Load(Table({Emission(0x100, 10, {Slot(kEngineSpeed)})}));
  ecu().Refuse(HOST_GET_VAR_ID, kThrottle);
  Begin("DEBSETXCA", "SXCAN", [&](Dialog& dialog) {
    dialog.Choose(IDC_VARIABLE, "Throttle position");
    dialog.Ok();
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  });
  Settle();
  EXPECT_THAT(ecu().Written(kFrames), IsEmpty());
}

// A control that waited for the end of the setting is dropped with the configuration, and the next load
// checks at once.
TEST_F(OrvXcan, AClosedConfigurationReplaysNoControl) {
  RunModule();
  Begin("DEBSETXCA", "SXCAN", [&](Dialog& dialog) {
    Change(kFrames, Table({Emission(0x100, 4)}));
    ecu().Forget();
    Close();
    EXPECT_FALSE(dialog.IsOpen());
  });
  Settle();
  Reset();
  Settle();
  // Not even the question that begins a control.
  EXPECT_FALSE(
      std::ranges::any_of(ecu().log(), [](const Request& request) { return request.name == kFrames; }));
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_ERROR_MARK), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_ACTIVE), IsEmpty());

  RunModule();
  EXPECT_THAT(Report(), ElementsAre("Frame 1", "Transmision period not correct", ""));
  Change(kFrames, Table({Emission(0x100, 10)}));
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_EQ(ecu()[kFrames].errorMark, false);
}

TEST_F(OrvXcan, TheFullDialogBuildsTheTableThatItShows) {
  Load(Table({Emission(0x100, 10, {Slot(kEngineSpeed)})}));
  Begin("DEBSETXCA", "SXCAN", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Auxiliary X-CAN setting Bench engine");
    EXPECT_EQ(dialog.Text(IDC_FRAME_COUNT_LABEL), "Number of frames (maxi allowed : 16 )");
    EXPECT_FALSE(dialog.IsVisible(IDC_VALUE));
    EXPECT_TRUE(dialog.IsVisible(IDC_SLOT_TABS));
    dialog.Choose(IDC_CAN_TYPE, "Not activated");
    EXPECT_FALSE(dialog.IsVisible(IDC_FRAME_COUNT));
    dialog.Choose(IDC_CAN_TYPE, "500 kbits");
    dialog.Choose(IDC_FRAME_COUNT, "01");
    dialog.Type(IDC_IDENTIFIER, "123");
    dialog.Click(IDC_RECEPTION);
    EXPECT_EQ(dialog.Text(IDC_PERIOD_LABEL), "Period before error in milliseconds (from 5 to 60000)");
    dialog.Type(IDC_PERIOD, "100");
    dialog.Choose(IDC_SLOT_COUNT, "01");
    EXPECT_THAT(dialog.Entries(IDC_VARIABLE), ElementsAre("NO DATA", "X-CAN input 0", "X-CAN input 1"));
    EXPECT_FALSE(dialog.IsVisible(IDC_VALUE));
    dialog.Choose(IDC_VARIABLE, "X-CAN input 0");
    dialog.Type(IDC_VALUE, "-1");
    dialog.Ok();
  });
  Settle();
  const CanFrame expected = Reception(0x123, 100, {Slot("XCANVAR_0", 0xFFFF)});
  EXPECT_THAT(ecu().Transmitted(kFrames), ElementsAre(Table({expected})));
  EXPECT_FALSE(host.HasRunningAction(ecu()));
  EXPECT_THAT(Report(), IsEmpty());
}

TEST_F(OrvXcan, ListsAndButtonsReshapeTheFrame) {
  Load(Table({}));
  Begin("DEBSETXCA", "SXCAN", [&](Dialog& dialog) {
    EXPECT_FALSE(dialog.IsVisible(IDC_IDENTIFIER));
    dialog.Choose(IDC_FRAME_COUNT, "03");
    EXPECT_EQ(dialog.SelectedTab(IDC_FRAME_TABS), 2);
    EXPECT_EQ(dialog.Text(IDC_IDENTIFIER), "7FF");
    dialog.Click(IDC_EMISSION);
    EXPECT_EQ(dialog.Text(IDC_PERIOD), "10");
    dialog.Choose(IDC_SLOT_COUNT, "02");
    dialog.Choose(IDC_SLOT_COUNT, "06");
    Names positions;
    for (int tab = 0; tab < 6; ++tab) {
      dialog.SelectTab(IDC_SLOT_TABS, tab);
      positions.push_back(dialog.Text(IDC_LSB) + "-" + dialog.Text(IDC_MSB));
    }
    EXPECT_THAT(positions,
                ElementsAre("01-02", "03-04", "05-06", "07-08", "NOT USED-NOT USED", "NOT USED-NOT USED"));
    // The checked direction wipes the slots all the same.
    dialog.Click(IDC_EMISSION);
    EXPECT_EQ(dialog.Text(IDC_SLOT_COUNT), "00");
    EXPECT_FALSE(dialog.IsVisible(IDC_SLOT_TABS));
    dialog.Click(IDC_EXTENDED);
    EXPECT_EQ(dialog.Text(IDC_IDENTIFIER), "000007FF");
    dialog.Ok();
  });
  Settle();
  const CanFrame unseen = Reception(0x7FF, 0);
  EXPECT_THAT(ecu().Written(kFrames),
              ElementsAre(Table({unseen, unseen, Emission(kExtendedBit | 0x7FF, 10)})));
}

TEST_F(OrvXcan, EntriesAreRefusedWithTheirReason) {
  Load(Table({Emission(0x100, 10, {{.positions = 0x0100}, {.positions = 0x0302}}), Reception(0x200, 0)}));
  const struct {
    int control;
    const char* text;
    const char* message;
  } cases[] = {
      {IDC_IDENTIFIER, "6", "Frame identifier has to be between 007 and 7FF in hexadecimal value."},
      {IDC_IDENTIFIER, "800", "Frame identifier has to be between 007 and 7FF in hexadecimal value."},
      {IDC_IDENTIFIER, "7FF", nullptr},
      {IDC_PERIOD, "4", "The period between frame emissions must be from 5 to 60000 milliseconds."},
      {IDC_PERIOD, "60001", "The period between frame emissions must be from 5 to 60000 milliseconds."},
      {IDC_PERIOD, "60000", nullptr},
      {IDC_VALUE, "65536", "Fixed value must be 65535 at maximum."},
      {IDC_VALUE, "-65536", "Fixed value must be 65535 at maximum."},
  };
  Begin("DEBSETXCA", "SXCAN", [&](Dialog& dialog) {
    for (const auto& test : cases) {
      SCOPED_TRACE(test.text);
      dialog.Type(test.control, test.text);
      dialog.SelectTab(IDC_FRAME_TABS, 1);
      EXPECT_EQ(dialog.SelectedTab(IDC_FRAME_TABS), test.message ? 0 : 1);
      EXPECT_EQ(Messages(), test.message ? Names{test.message} : Names{});
      dialog.SelectTab(IDC_FRAME_TABS, 0);
    }
    dialog.Type(IDC_VALUE, "0");
    dialog.Choose(IDC_MSB, "01");
    dialog.Ok();
    EXPECT_THAT(Messages(), ElementsAre(StartsWith("Many Variables write in the same frame byte.")));
    dialog.Click(IDC_EXTENDED);
    dialog.Type(IDC_IDENTIFIER, "20000000");
    dialog.Ok();
    EXPECT_THAT(Messages(),
                ElementsAre("Frame identifier has to be between 007 and 1FFFFFFF in hexadecimal value."));
    dialog.Cancel();
  });
}

TEST_F(OrvXcan, TabMenusInsertAndSuppressAndShiftTheBytes) {
  std::vector<CanSlot> standard;
  for (std::size_t slot = 0; slot < 4; ++slot)
    standard.push_back({.positions = can::StandardPositions(slot)});
  Load(Table({Emission(0x100, 10, standard)}));
  Begin("DEBSETXCA", "SXCAN", [&](Dialog& dialog) {
    const auto positions = [&] {
      Names shown;
      for (int tab = 0; tab < static_cast<int>(dialog.Tabs(IDC_SLOT_TABS).size()); ++tab) {
        dialog.SelectTab(IDC_SLOT_TABS, tab);
        shown.push_back(dialog.Text(IDC_LSB) + "-" + dialog.Text(IDC_MSB));
      }
      return shown;
    };
    user.ChooseInNextMenu("Insert frame before");
    dialog.RightClickTab(IDC_FRAME_TABS, 0);
    EXPECT_THAT(dialog.Tabs(IDC_FRAME_TABS), ElementsAre("Frame 01", "Frame 02"));
    EXPECT_EQ(dialog.Text(IDC_IDENTIFIER), "7FF");
    EXPECT_FALSE(dialog.IsVisible(IDC_SLOT_TABS));
    dialog.SelectTab(IDC_FRAME_TABS, 1);
    EXPECT_THAT(user.TakeMenuEntries(),
                ElementsAre("Insert frame before", "Insert frame behind", "Suppress frame"));

    dialog.SelectTab(IDC_FRAME_TABS, 1);
    EXPECT_TRUE(dialog.IsVisible(IDC_SLOT_TABS));
    EXPECT_THAT(dialog.Tabs(IDC_SLOT_TABS), ElementsAre("Var 01", "Var 02", "Var 03", "Var 04"));
    dialog.RightClickTab(IDC_SLOT_TABS, -1);
    EXPECT_THAT(user.TakeMenuEntries(), IsEmpty());
    user.ChooseInNextMenu("Insert data before");
    dialog.RightClickTab(IDC_SLOT_TABS, 1);
    EXPECT_THAT(user.TakeMenuEntries(),
                ElementsAre("Insert data before", "Insert data behind", "Suppress data"));
    EXPECT_EQ(dialog.Text(IDC_SLOT_COUNT), "05");
    EXPECT_THAT(positions(), ElementsAre("01-02", "03-04", "05-06", "07-08", "NOT USED-NOT USED"));
    user.ChooseInNextMenu("Suppress data");
    dialog.RightClickTab(IDC_SLOT_TABS, 0);
    EXPECT_THAT(positions(), ElementsAre("01-02", "03-04", "05-06", "NOT USED-NOT USED"));

    dialog.Cancel();
  });
}

TEST_F(OrvXcan, OkRefusesReservedIdentifiersAndDuplicateSensors) {
  Load(Table({Emission(0x301, 10), Reception(0x302, 0)}, 0x8000));
  Begin("DEBSETXCA", "SXCAN", [&](Dialog& dialog) {
    dialog.Ok();
    EXPECT_THAT(Messages(),
                ElementsAre(StartsWith("Some emission frames identifiers are not compatible with Qintar")));
    dialog.Choose(IDC_CAN_TYPE, "Not activated");
    dialog.Choose(IDC_CAN_TYPE, "Qintar type");
    dialog.Choose(IDC_SENSOR_COUNT, "02");
    EXPECT_THAT(dialog.Tabs(IDC_SENSOR_TABS), ElementsAre("Sensor 01", "Sensor 02"));
    dialog.Ok();
    EXPECT_THAT(Messages(),
                ElementsAre("The same PexNet sensor is requested several times. Remove duplicates."));
    dialog.ChooseIndex(IDC_SENSOR, 4);
    dialog.Ok();
  });
  Settle();
  EXPECT_THAT(ecu().Written(kFrames),
              ElementsAre(Table({}, 0x8000, {can::SensorFrame(0), can::SensorFrame(4)})));
}

TEST_F(OrvXcan, FramesAndSensorFramesShareTheLimit) {
  const std::vector<CanFrame> fifteen(15, Emission(0x100, 10));
  Load(Table(fifteen));
  Begin("DEBSETXCA", "SXCAN", [&](Dialog& dialog) {
    EXPECT_THAT(dialog.Entries(IDC_FRAME_COUNT), SizeIs(17));
    dialog.Choose(IDC_SENSOR_COUNT, "02");
    dialog.Ok();
    EXPECT_THAT(Messages(),
                ElementsAre("The total frames and sensors number is greater than the allowed one, "
                            "you have to cancel some of them"));
    dialog.Choose(IDC_SENSOR_COUNT, "01");
    dialog.Ok();
  });
  Settle();
  EXPECT_THAT(ecu().Written(kFrames), ElementsAre(Table(fifteen, k500Kbits, {can::SensorFrame(0)})));
}

TEST_F(OrvXcan, TheRestrictedDialogOnlyChoosesABareBusType) {
  ecu().rights = kLimitedRights;
  NewMachine(kOfflineSlot);
  ecu().rights = kLimitedRights;
  Load(Table({Emission(0x100, 4)}));
  ecu().Forget();
  Begin("DEBSETXCA", "SXCAN", [&](Dialog& dialog) {
    // Which dialog it is comes first, and then its title.
    EXPECT_THAT(ecu().Steps({{HOST_GET_RIGHTS, "rights"}, {HOST_GET_MACHINE_NAME, "title"}}, {""}),
                ElementsAre("rights ", "title "));
    EXPECT_THAT(Messages(), ElementsAre(dialog.Title() + "\n" + kCanceled + "\n" + kCouldNotWork));
    EXPECT_THAT(dialog.Entries(IDC_RESTRICTED_TYPE),
                ElementsAre("Not activated", "Qintar type", "Brevix type", "Extension type",
                            "Reduced extension type"));
    EXPECT_THAT(dialog.Help(IDC_RESTRICTED_TYPE), StartsWith("Select the type of CAN bus"));
    dialog.Choose(IDC_RESTRICTED_TYPE, "Extension type");
    dialog.Ok();
  });
  Settle();
  EXPECT_THAT(ecu().Written(kFrames), ElementsAre(MakeTable({0, kLongMasks, 0, 0x0400})));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
  EXPECT_FALSE(host.HasRunningAction(ecu()));
}

// OK writes the table before its dialog closes, so that a refusal is shown over the dialog.
TEST_F(OrvXcan, BothDialogsWriteBeforeTheyClose) {
  const struct {
    int rights;
    int typeList;
    const char* type;
  } cases[] = {{0, IDC_CAN_TYPE, "500 kbits"}, {kLimitedRights, IDC_RESTRICTED_TYPE, "Extension type"}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.rights);
    NewMachine();
    ecu().rights = test.rights;
    Load(Table({}, 0));
    ecu().Refuse(HOST_WRITE_VALUE, kFrames);
    bool openUnderTheBox = false;
    Begin("DEBSETXCA", "SXCAN", [&](Dialog& dialog) {
      dialog.Choose(test.typeList, test.type);
      user.AnswerNext([&] {
        openUnderTheBox = dialog.IsOpen();
        return IDOK;
      });
      dialog.Ok();
    });
    EXPECT_TRUE(openUnderTheBox);
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
    EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
    EXPECT_THAT(ecu().Ended(), Contains("SXCAN"));
  }
}

TEST_F(OrvXcan, ChangesWaitForTheEndOfTheSetting) {
  RunModule();
  Begin("DEBSETXCA", "SXCAN", [&](Dialog& dialog) {
    Change(kFrames, Table({Emission(0x100, 4)}));
    EXPECT_THAT(Report(), IsEmpty());
    dialog.Cancel();
  });
  EXPECT_THAT(Report(), IsEmpty());
  Settle();
  EXPECT_THAT(Report(), ElementsAre("Frame 1", "Transmision period not correct", ""));
}

// The sensor frames follow the sensors that the input table asks for, once a setting under way is over.
TEST_F(OrvXcan, ASensorTableChangeControlsTheSensorFramesAgain) {
  RequestSensor(3);
  Load(Table({Reception(0x100, 0)}, k500Kbits, {can::SensorFrame(3)}));
  EXPECT_THAT(Report(), IsEmpty());
  Begin("DEBSETXCA", "SXCAN", [&](Dialog& dialog) {
    RequestSensor(2);
    Change(kSensorTable, ecu()[kSensorTable].value);
    EXPECT_THAT(Report(), IsEmpty());
    dialog.Cancel();
  });
  Settle();
  EXPECT_THAT(Report(), ElementsAre(kSensorsMismatch, "Configure CAN-Bus.", ""));

  RequestSensor(3);
  Change(kSensorTable, ecu()[kSensorTable].value);
  EXPECT_THAT(Report(), IsEmpty());
}

// A connection that finds the configuration in error is served by the first control that finds it sound.
TEST_F(OrvXcan, AConnectionWaitsForAConsistentConfiguration) {
  const EcuTable sound = Table({Reception(0x100, 0, {Slot("XCANVAR_1", 3)})});
  const EcuTable faulty = Table({Reception(0x100, 0, {Slot("XCANVAR_1", 3)}), Emission(0x200, 4)});
  Load(faulty);
  EXPECT_THAT(Report(), Not(IsEmpty()));
  host.SetConnected(ecu(), false);
  ecu().Forget();
  host.SetConnected(ecu(), true);
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
  Change(kFrames, sound);
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_THAT(ecu().Requests(HOST_TRANSFER, "XCANVAR_1"), ElementsAre(kTransferOnConnection));
  // Once served, it is not asked again.
  Change(kFrames, faulty);
  Change(kFrames, sound);
  EXPECT_THAT(ecu().Requests(HOST_TRANSFER, "XCANVAR_1"), ElementsAre(kTransferOnConnection));
}

// A probe that fails counts as a companion table still in use: it is asked for at the disconnection.
TEST_F(OrvXcan, ADisconnectionWhoseProbesFailStillAsksForTheCompanionTable) {
  RunModule();
  ecu().Refuse(HOST_GET_ACQ_STATE_A, kCompanions);
  ecu().Refuse(HOST_GET_ACQ_STATE_B, kCompanions);
  ecu().Forget();
  host.SetConnected(ecu(), false);
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText), OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().Requests(HOST_TRANSFER, kCompanions), ElementsAre(kTransferOnDisconnection));
}

TEST_F(OrvXcan, ASettingWaitsForTheConfiguration) {
  ecu()[kFrames].status = AttributeClass::NotReceived;
  RunModule();
  Begin("DEBSETXCA");
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine("Auxiliairy X-CAN configuration has not been received from the "
                                    "machine\n\nThe setting can not be done yet")));
  EXPECT_TRUE(Save());
}

TEST_F(OrvXcan, TheCompanionTableMirrorsTheCompanionVariables) {
  // A value that cannot be read at load is mirrored as 0.
  ecu()["XCANCMP_1"].value = 7;
  ecu().Refuse(HOST_READ_VALUE, "XCANCMP_1");
  ecu()[kCompanions].value = MakeTable({1});
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  Settle();
  Change(kCompanions, MakeTable({5, 0}));
  EXPECT_THAT(ecu().Written("XCANCMP_0"), ElementsAre(5));
  Change(kCompanions, MakeTable({1}));
  Settle();
  EXPECT_THAT(ecu().Written(kCompanions), ElementsAre(MakeTable({0, 0}), MakeTable({5, 0})));
  EXPECT_THAT(ecu().Transmitted(kCompanions), ElementsAre(MakeTable({0, 0}), MakeTable({5, 0})));

  ecu()[kCompanions].acquisitionA = ecu()[kCompanions].acquisitionB = 1;
  host.SetConnected(ecu(), false);
  EXPECT_THAT(ecu().Requests(HOST_TRANSFER, kCompanions), Contains(kTransferOnDisconnection));
}

TEST_F(OrvXcan, ACompanionWriteThatWasRefusedIsTriedAgain) {
  RunModule();
  Settle();
  ecu().Refuse(HOST_WRITE_VALUE, "XCANCMP_0");
  Change(kCompanions, MakeTable({5, 0}));
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  ecu().Behave();
  Change(kCompanions, MakeTable({5, 0}));
  EXPECT_THAT(ecu().Written("XCANCMP_0"), ElementsAre(5));
}

TEST_F(OrvXcan, ValueTextsAndHeadingsNumberTheReceptionVariables) {
  RunModule();
  const auto text = [&](const std::string& name, int value, bool difference) {
    return plugin.ValueText("VALXCAN", ecu().slot(), ecu().Id(name), value, difference);
  };
  EXPECT_EQ(text("XCANVAR_0", 1000, false), "    1000");
  EXPECT_EQ(text("XCANVAR_0", 32773, true), "      +5");
  EXPECT_EQ(text("XCANVAR_1", 32763, true), "      -5");
  EXPECT_EQ(text(kEngineSpeed, 26, true), "  0x001A");
  // A map on a reception variable, at a place that names its column alone.
  sim::Variable& map = ecu().AddMap("MAP_XCAN", "X-CAN map");
  map.verticalInput = ecu().Id("XCANVAR_1");
  map.position = static_cast<int>(0xFFFF0002);
  EXPECT_EQ(text("MAP_XCAN", 0x12345, false), "   74565");
  map.position = -1;
  EXPECT_EQ(text("MAP_XCAN", 0x12345, false), "  0x12345");
  EXPECT_THAT(ecu()["XCANVAR_1"].headings, ElementsAre("(XC2) ", "(XC2) "));
  // A closed configuration has no reception variables.
  Close();
  EXPECT_EQ(text("XCANVAR_0", 1000, false), "  0x03E8");

  NewMachine();
  ecu().AddListed("XCANVARX", "X-CAN input X", kClassRxc);
  Describe({16, 0xFF00, kLongMasks, ecu().Id("XCANVARX"), ecu().Id("XCANCMP_0")});
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Homogeneity control of auxiliary X-CAN aborted.")));
  EXPECT_FALSE(Save());
}

// Headings that cannot be read are tagged all the same, as many times as those of the variable before.
TEST_F(OrvXcan, HeadingsThatCannotBeReadAreTaggedAllTheSame) {
  ecu().Refuse(HOST_GET_HEADINGS, "XCANVAR_1");
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().NamesAsked(HOST_RETAG_HEADINGS), Contains("XCANVAR_1"));
  EXPECT_THAT(ecu()["XCANVAR_1"].headings, ElementsAre("(XC2) ", "(XC2) "));
}

TEST_F(OrvXcan, ADescriptorOfAnotherShapeFailsTheLoad) {
  const std::vector<int> pair{ecu().Id("XCANVAR_0"), ecu().Id("XCANCMP_0")};
  const std::vector<std::vector<int>> descriptors = {{16, 0xFF00, kLongMasks},
                                                     {16, 0xFF80, kLongMasks, pair[0], pair[1]},
                                                     {16, 0, kLongMasks, pair[0], pair[1]},
                                                     {16, 0xFF00, 0x1000, pair[0], pair[1]}};
  for (const auto& descriptor : descriptors) {
    NewMachine();
    Describe(descriptor);
    RunModule();
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Homogeneity control of auxiliary X-CAN aborted.")));
  }
}

}  // namespace
}  // namespace orv::sim
