#include "OvershootTable.h"
#include "ecu/EcuMap.h"
#include "resource.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kCommands[] = "TAB_CMDDEP";
constexpr char kFirst[] = "CNF_DEP1";   // Records the maximum of the engine speed, with results.
constexpr char kSecond[] = "CNF_DEP2";  // Unused.
constexpr char kFirstMap[] = "MAP_DEP1";
constexpr char kSecondMap[] = "MAP_DEP2";  // Of three lines: no recording can use it.
constexpr char kTag[] = "EDEP";

constexpr char kRepaired[] = "Automatic configuration repairing : configuration modified";
constexpr char kSecondCaption[] = "OVERSHOOT RECORDING 2";
constexpr char kResetQuestion[] =
    "Recording is no more valid since recording datas have been changed.\nDo you wish to reset recording ?";

const EcuTable kMinimumMap = EcuMap{.vertical = {0, 1}, .horizontal = {0}, .cells = {800, 0}}.ToTable();
const EcuTable kMaximumMap = EcuMap{.vertical = {0, 1}, .horizontal = {0}, .cells = {0, 6000}}.ToTable();

class OrvDep : public PluginTest {
 protected:
  OrvDep() : PluginTest("OrvDep") {}

  // An empty name is no variable.
  IdPair Pair(const std::string& name) { return name.empty() ? IdPair{} : IdPair::Of(ecu().Id(name)); }

  EcuTable Channel(Word options, const std::string& data, const std::string& condition = "",
                   std::vector<Word> delays = {0, 0, 0, 0}, std::vector<Word> results = {}) {
    EcuTable table{42, 2, 8, 10, options};
    table.insert(table.end(), delays.begin(), delays.end());
    for (const IdPair pair : {Pair(data), Pair(condition)}) table.insert(table.end(), {pair.low, pair.high});
    results.resize(8);
    table.insert(table.end(), results.begin(), results.end());
    return table;
  }

  void Commands(Word secondAlarmModes) {
    ecu().AddDescriptor(kCommands, {ecu().Id(kFirst), ecu().Id(kFirstMap), 3, ecu().Id(kSecond),
                                    ecu().Id(kSecondMap), secondAlarmModes});
  }

  std::pair<VariableId, VariableId> Inputs(const std::string& map) {
    return {ecu()[map].verticalInput, ecu()[map].horizontalInput};
  }
};

TEST_F(OrvDep, LoadNeedsAWellFormedCommandTableAndTheUserLists) {
  const std::string aborted =
      kMajorErrorHeading +
      "Homogeneity control of overshoot recording configurations aborted.\nContact Torvane";
  const struct {
    std::vector<int> records;
    bool loads;
  } cases[] = {{{0, 1, 3}, true},        {{0, 1, 4}, false}, {{0, 1, 3, 2}, false},
               {{0, 1, 3, 2, 3}, false}, {{}, false},        {{0, 0x7777, 3}, false}};
  for (const auto& test : cases) {
    NewMachine();
    const std::vector<int> ids{ecu().Id(kFirst), ecu().Id(kFirstMap), ecu().Id(kSecond),
                               ecu().Id(kSecondMap)};
    std::vector<int> body;
    for (std::size_t i = 0; i < test.records.size(); ++i) {
      const int word = test.records[i];
      body.push_back(i % 3 == 2 || word >= 4 ? word : ids[static_cast<std::size_t>(word)]);
    }
    ecu().AddDescriptor(kCommands, body);
    RunModule();
    EXPECT_EQ(Messages(), test.loads ? Names{} : Names{OnMachine(aborted)})
        << testing::PrintToString(test.records);
  }

  NewMachine();
  ecu().userValues["VALUSER_LSTPID"] = 0;
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(aborted)));
  EXPECT_FALSE(Save());
  EXPECT_THAT(Report(), ElementsAre("MAPFOLIO MAJOR ERROR", _, _, _, ""));
}

TEST_F(OrvDep, ChecksOfAChannel) {
  const char* kMajor[] = {"MAPFOLIO MAJOR ERROR", "This Mapfolio cannot be used and cannot be saved:"};
  const struct {
    const char* label;
    std::function<EcuTable()> table;
    Word alarmModes;
    EcuTable map;
    Names report;
  } cases[] = {
      {"two recordings",
       [&] { return Channel(0xC000, kEngineSpeed); },
       3,
       {},
       {"Many recording configurations selected together", "Error in configuration map",
        "Error in configuration map"}},
      {"short",
       [&] { return MakeTable(std::vector<Word>(19)); },
       3,
       {},
       {kMajor[0], kMajor[1], "Recording configuration not known by the ECU"}},
      {"directory",
       [&] {
         EcuTable table = Channel(0x4001, "");
         table[3] = 11;
         return table;
       },
       3,
       {},
       {"Unknown configuration table structure", "Erroneous recording configuration",
        "Erroneous alarm configuration"}},
      {"alarm mode",
       [&] { return Channel(0x8003, kEngineSpeed); },
       1,
       kMaximumMap,
       {"Piloting mode unknown by the ECU"}},
      {"condition alone",
       [&] { return Channel(0x4001, "", kThrottle); },
       3,
       {},
       {"A 2nd condition data is selected with no recording data selected.",
        "Erroneous recording configuration", "Erroneous alarm configuration"}},
      {"unknown condition",
       [&] {
         EcuTable table = Channel(0, "");
         table[11] = 0x1234;
         return table;
       },
       3,
       {},
       {"A 2nd condition data is selected with no recording data selected.",
        "Recording map horizontal scale input data not known by the ECU"}},
      {"no recording",
       [&] { return Channel(0, kEngineSpeed); },
       3,
       {},
       {"Erroneous recording configuration"}},
      {"minimum", [&] { return Channel(0x4000, kEngineSpeed); }, 3, kMinimumMap, {}},
      {"unused", [&] { return Channel(0, ""); }, 3, {}, {}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.label);
    NewMachine();
    Commands(test.alarmModes);
    ecu()[kSecond].value = test.table();
    if (!test.map.empty()) ecu()[kSecondMap].value = test.map;
    RunModule();
    Names expected = test.report;
    if (!expected.empty()) {
      expected.insert(expected.begin(), kSecondCaption);
      expected.emplace_back();
    }
    EXPECT_EQ(Report(), expected);
    EXPECT_EQ(ecu()[kSecond].errorMark, !expected.empty());
    const bool published = std::string(test.label) == "minimum";
    EXPECT_EQ(Inputs(kSecondMap), std::pair(published ? ecu().Id(kEngineSpeed) : kNoVariable, kNoVariable));
    if (std::string(test.label) == "no recording") {
      EXPECT_THAT(ecu().Requests(HOST_READ_VALUE, kSecondMap), IsEmpty());
    }
  }
  EXPECT_EQ(Inputs(kFirstMap), std::pair(ecu().Id(kEngineSpeed), kNoVariable));
}

TEST(OrvDepCalculations, LimitsMapsDurationsAndStates) {
  using dep::MapUse;
  const auto twoLines = [](std::vector<Word> cells) {
    return EcuMap{.vertical = {0, 1}, .horizontal = {0, 1}, .cells = std::move(cells)}.ToTable();
  };
  EXPECT_EQ(dep::ClassifyLimitsMap(twoLines({5, 0, 0, 0}), kNoVariable), MapUse::Minimum);
  EXPECT_EQ(dep::ClassifyLimitsMap(twoLines({0, 9, 7, 0}), kNoVariable), MapUse::Maximum);
  EXPECT_EQ(dep::ClassifyLimitsMap(twoLines({0, 9, 7, 0}), 1), MapUse::Unusable);
  EXPECT_EQ(dep::ClassifyLimitsMap(twoLines({5, 0, 7, 0}), kNoVariable), MapUse::Unusable);
  EXPECT_EQ(dep::ClassifyLimitsMap(twoLines({0, 0, 0, 0}), kNoVariable), MapUse::Unusable);
  EXPECT_EQ(
      dep::ClassifyLimitsMap(EcuMap{.vertical = {0}, .horizontal = {0, 1}, .cells = {0, 0}}.ToTable(), 1),
      MapUse::Empty);
  EXPECT_EQ(dep::ClassifyLimitsMap(EcuMap{.vertical = {0}, .horizontal = {0}, .cells = {1}}.ToTable(), 1),
            MapUse::Unusable);
  EXPECT_EQ(dep::ClassifyLimitsMap(
                EcuMap{.vertical = {0, 1, 2}, .horizontal = {0}, .cells = {5, 0, 0}}.ToTable(), 1),
            MapUse::Unusable);
  EXPECT_EQ(dep::ClassifyLimitsMap({22, 0, 1, 0, 0, 0, 0, 0, 0, 0, 5}, kNoVariable), MapUse::Unusable);
  EXPECT_EQ(dep::ClassifyLimitsMap({26, 2, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}, kNoVariable), MapUse::Unusable);

  EXPECT_EQ(dep::FormatDuration(0), L"0h/0mn/0s/0cent");
  EXPECT_EQ(dep::FormatDuration(3723456), L"1h/2mn/3s/45cent");
  EXPECT_EQ(dep::FormatDuration(59999), L"0h/0mn/59s/99cent");
}

TEST_F(OrvDep, TheMapInputsAreSetAfterAClearedMarkAndBeforeAnErrorMark) {
  const std::pair<EcuTable, Names> cases[] = {
      {Channel(0x8000, kEngineSpeed), {"mark CNF_DEP1", "vertical MAP_DEP1", "horizontal MAP_DEP1"}},
      {Channel(0xC000, kEngineSpeed), {"vertical MAP_DEP1", "horizontal MAP_DEP1", "mark CNF_DEP1"}},
  };
  const std::map<HostService, std::string> steps{
      {HOST_SET_ERROR_MARK, "mark"}, {HOST_SET_V_INPUT, "vertical"}, {HOST_SET_H_INPUT, "horizontal"}};
  for (const auto& [table, expected] : cases) {
    NewMachine();
    ecu()[kFirstMap].value = kMaximumMap;
    RunModule();
    ecu().Forget();
    Change(kFirst, table);
    EXPECT_EQ(ecu().Steps(steps, {kFirst, kFirstMap}), expected);
  }
}

TEST_F(OrvDep, RecordingStatesAreShownInEightCharacters) {
  const struct {
    int value;
    bool difference;
    const char* text;
  } cases[] = {{0, false, "    STOP"},     {5, false, "  RECORD"},     {0x8000, true, "->STABLE"},
               {0x7FFF, true, "  ->STOP"}, {0x8001, true, "->RECORD"}, {-3, true, "  ->STOP"}};
  for (const auto& test : cases)
    EXPECT_EQ(plugin.ValueText("ENREGDEP", test.value, test.difference), test.text);
}

TEST_F(OrvDep, AnEditWithoutChangeEndsAtOnce) {
  RunModule();
  Begin("DEBSETDEP", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Overshoot recording Bench engine");
    EXPECT_THAT(dialog.Tabs(IDC_TABS), ElementsAre("Overshoot  1", "Overshoot  2"));
    EXPECT_EQ(dialog.Text(IDC_VERTICAL), "Engine speed");
    EXPECT_EQ(dialog.Text(IDC_IMMEDIATE_FRAME), "Immediate alarm light");
    EXPECT_EQ(dialog.Text(IDC_CUMULATIVE_FRAME), "");
    EXPECT_EQ(dialog.Text(IDC_EXTREME_LABEL), "Recorded value of MAXI");
    EXPECT_EQ(dialog.Text(IDC_EXTREME), "6800 rpm");
    EXPECT_EQ(dialog.Text(IDC_EXTREME_TIME), "0h/0mn/1s/23cent");
    EXPECT_TRUE(dialog.IsEnabled(IDC_IMMEDIATE_DELAY));
    EXPECT_FALSE(dialog.IsEnabled(IDC_CUMULATIVE_DELAY));
    EXPECT_EQ(dialog.Help(IDC_EDIT_MAP).substr(0, 36), "Allows to edit the configuration map");
    EXPECT_EQ(dialog.Help(IDC_NOTE), "");
    dialog.SelectTab(IDC_TABS, 1);
    EXPECT_FALSE(dialog.IsEnabled(IDC_IMMEDIATE_ALARM));
    EXPECT_EQ(dialog.Text(IDC_EXTREME_LABEL), "No value to record");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
  EXPECT_THAT(ecu().NamesAsked(HOST_WRITE_VALUE), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
}

TEST_F(OrvDep, TablesAndMapsAreTransmittedAndTheLastFemEnds) {
  RunModule();
  Begin("DEBSETDEP", [this](Dialog& dialog) {
    dialog.Click(IDC_CUMULATIVE_ALARM);
    dialog.Type(IDC_CUMULATIVE_DELAY, "120");
    dialog.Click(IDC_EDIT_MAP);
    ecu()[kFirstMap].SetWord(16, 6100);  // As if the user had changed it in the host's editor.
    dialog.Ok();
  });
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(kFirst, kFirstMap));
  EXPECT_EQ(ecu().Transmitted(kFirst).at(0).words().at(4), 0x8003);
  EXPECT_EQ(ecu().Transmitted(kFirst).at(0).words().at(6), 120);
  Call("FEMSETDEP", kSecond);
  Call("FEMSETDEP", kFirst);
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  Call("FEMSETDEP", kFirstMap);
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));

  NewMachine(kOfflineSlot);
  RunModule();
  Begin("DEBSETDEP", [](Dialog& dialog) {
    dialog.Type(IDC_IMMEDIATE_DELAY, "60000");
    dialog.Ok();
  });
  EXPECT_EQ(ecu()[kFirst].value.words().at(5), 60000);
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

TEST_F(OrvDep, ChannelsAreRepairedAsTheDialogOpens) {
  const auto unknownData = [this] {
    EcuTable table = Channel(0x8002, "");
    table[9] = 0x1234;
    table[10] = 0x7000;
    return table;
  };
  const struct {
    const char* label;
    EcuTable table;
    EcuTable written;
    std::optional<Word> verticalPoint;  // Of the rebuilt map.
  } cases[] = {
      {"both recordings", Channel(0xC001, kEngineSpeed, kThrottle), Channel(0, ""), 0x2345},
      {"long delays", Channel(0x8000, kEngineSpeed, "", {0, 65535, 0, 60001}),
       Channel(0x8000, kEngineSpeed, "", {0, 60000, 0, 60000}), std::nullopt},
      {"unknown data", unknownData(), Channel(0, ""), 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.label);
    NewMachine();
    ecu()[kSecond].value = test.table;
    if (!test.verticalPoint) ecu()[kSecondMap].value = kMaximumMap;
    ecu()[kSecondMap].rebuild = 1;
    ecu()[kEngineSpeed].axisValue = 0x12345;
    RunModule();
    Begin("DEBSETDEP", [&](Dialog& dialog) {
      EXPECT_THAT(Report(), ElementsAre(kSecondCaption, kRepaired, ""));
      dialog.SelectTab(IDC_TABS, 1);
      dialog.Ok();
    });
    EXPECT_THAT(ecu().Written(kSecond), ElementsAre(test.written));
    // One point: the axis value of the data as it was, and none for the condition.
    const auto maps = ecu().Written(kSecondMap);
    EXPECT_EQ(maps.size(), test.verticalPoint ? 1u : 0u);
    if (test.verticalPoint) {
      EXPECT_EQ(maps.at(0).words(), (EcuTable{24, 1, 1, 0, 0, 0, 0, 0, 0, *test.verticalPoint, 0, 0}));
    }
  }
}

TEST_F(OrvDep, ConditionsAndMapsAreCheckedAsThePageIsLeft) {
  RunModule();
  Begin("DEBSETDEP", [this](Dialog& dialog) {
    dialog.Choose(IDC_HORIZONTAL, "Throttle position");
    dialog.Choose(IDC_VERTICAL, "NO DATA");
    ecu().Forget();
    dialog.SelectTab(IDC_TABS, 1);
    EXPECT_THAT(Messages(),
                ElementsAre("No 2nd condition data (map horizontal scale indexation variable) can be "
                            "selected\nif there is no recording data selected (map vertical scale "
                            "indexation variable)."));
    EXPECT_EQ(dialog.Text(IDC_HORIZONTAL), "NO DATA");
    // The list is only set back to its first entry.
    EXPECT_THAT(ecu().NamesAsked(HOST_GET_CAPTION), IsEmpty());
    EXPECT_THAT(ecu().NamesAsked(HOST_GET_VAR_NAME), IsEmpty());
    dialog.SelectTab(IDC_TABS, 1);  // Only the host's editor runs.
    EXPECT_EQ(dialog.SelectedTab(IDC_TABS), 0);
    dialog.SelectTab(IDC_TABS, 1);
    EXPECT_THAT(Messages(), ElementsAre(kResetQuestion));
    EXPECT_EQ(dialog.SelectedTab(IDC_TABS), 1);

    dialog.Choose(IDC_VERTICAL, "Water temperature");
    dialog.SelectTab(IDC_TABS, 0);
    EXPECT_THAT(Messages(), ElementsAre(StartsWith("A data is selected for overshoot recording,")));
    EXPECT_EQ(dialog.SelectedTab(IDC_TABS), 1);
    dialog.Cancel();
  });
}

TEST_F(OrvDep, DelaysAreNumbersUpTo60000) {
  RunModule();
  Begin("DEBSETDEP", [this](Dialog& dialog) {
    dialog.Click(IDC_CUMULATIVE_ALARM);
    const struct {
      int edit;
      const char* text;
      const char* message;
    } cases[] = {
        {IDC_IMMEDIATE_DELAY, "60001",
         "Immediate alarm light switch-on time is not in the allowed bounderies.\n"},
        {IDC_CUMULATIVE_DELAY, "70000",
         "Cumulative alarm light switch-on time is not in the allowed bounderies.\n"},
        {IDC_SWITCH_OFF_DELAY, "65536",
         "Cumulative alarm light switch-off time is not in the allowed bounderies.\n"},
        {IDC_OVERSHOOT_LIMIT, "99999",
         "Allowed overshoots # for cumulative alarm light switch-off time is not"},
        {IDC_OVERSHOOT_LIMIT, "x", "Enter a positive integer."},
        {IDC_OVERSHOOT_LIMIT, "-1", "Enter a positive integer."},
    };
    for (const auto& test : cases) {
      const std::string before = dialog.Text(test.edit);
      dialog.Type(test.edit, test.text);
      dialog.Ok();
      EXPECT_THAT(Messages(), ElementsAre(StartsWith(test.message)));
      EXPECT_EQ(dialog.FocusedId(), test.edit);
      dialog.Type(test.edit, before);
    }
    dialog.Type(IDC_OVERSHOOT_LIMIT, "60000");
    dialog.Ok();
  });
  EXPECT_EQ(ecu().Written(kFirst).at(0).words().at(8), 60000);
}

TEST_F(OrvDep, NewDataStartANewRecordingOfWhatTheMapNowSays) {
  for (const bool reset : {true, false}) {
    SCOPED_TRACE(reset);
    NewMachine();
    RunModule();
    // The user turns the limits into those of a minimum recording.
    ecu().On(HOST_APPLY_MAP_INPUTS, kFirstMap, [this](const Request&) {
      ecu()[kFirstMap].value = kMinimumMap;
      return Response{1};
    });
    user.AnswerNext([reset] { return reset ? IDYES : IDNO; });
    Begin("DEBSETDEP", [](Dialog& dialog) {
      dialog.Choose(IDC_VERTICAL, "Throttle position");
      EXPECT_EQ(dialog.Text(IDC_EXTREME), "680.0 %");
      dialog.Ok();
    });
    EXPECT_THAT(Messages(), ElementsAre(kResetQuestion));
    std::vector<Word> expected = Channel(0x4001, kThrottle, "", {500, 10, 30, 0}, {6800, 3, 1234, 0, 5000});
    if (reset) expected = Channel(0x4001, kThrottle, "", {500, 10, 30, 0}, {1000});
    EXPECT_EQ(ecu().Written(kFirst).at(0).words(), expected);
    EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(kFirst, kFirstMap));
  }
}

TEST_F(OrvDep, MapsChangedByTheDialogAreRestoredUnlessConfirmed) {
  for (const bool byReset : {false, true}) {
    SCOPED_TRACE(byReset);
    NewMachine();
    ecu()[kSecond].value = Channel(0x8000, kEngineSpeed);
    ecu()[kSecondMap].rebuild = 1;
    const Payload before = ecu()[kSecondMap].value;
    RunModule();
    Begin("DEBSETDEP", [&](Dialog& dialog) {
      EXPECT_NE(ecu()[kSecondMap].value, before);
      byReset ? Reset() : dialog.Cancel();
    });
    Settle();
    EXPECT_EQ(ecu()[kSecondMap].value, before);
    EXPECT_THAT(Report(), ElementsAre(kSecondCaption, "Error in configuration map", ""));
  }
}

TEST_F(OrvDep, AMapThatCouldNotBeReadIsNeitherJudgedNorRestored) {
  RunModule();
  bool refused = false;
  ecu().On(HOST_READ_VALUE, kFirstMap, [&](const Request&) -> std::optional<Response> {
    if (std::exchange(refused, true)) return std::nullopt;
    return Refusal();
  });
  Begin("DEBSETDEP", [this](Dialog& dialog) {
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
    EXPECT_THAT(Report(), IsEmpty());
    EXPECT_EQ(dialog.Text(IDC_VERTICAL), "Engine speed");
    ecu()[kFirstMap].SetWord(16, 6100);
    dialog.Cancel();
  });
  EXPECT_THAT(ecu().Written(kFirstMap), IsEmpty());
}

TEST_F(OrvDep, TheDialogWaitsForTheHostsMapEditor) {
  RunModule();
  Begin("DEBSETDEP", [this](Dialog& dialog) {
    std::vector<bool> enabled;
    ecu().On(HOST_APPLY_MAP_INPUTS, kFirstMap, [&](const Request&) {
      for (const int id : {IDC_TABS, IDC_VERTICAL, IDC_HORIZONTAL, IDC_EDIT_MAP, IDOK, IDCANCEL})
        enabled.push_back(dialog.IsEnabled(id));
      ecu()[kFirstMap].value = kMinimumMap;
      return Response{0};
    });
    dialog.Click(IDC_EDIT_MAP);
    EXPECT_THAT(enabled, ElementsAre(false, false, false, false, false, false));
    EXPECT_TRUE(dialog.IsEnabled(IDOK));
    EXPECT_EQ(dialog.Text(IDC_EXTREME_LABEL), "Recorded value of MINI");
    dialog.Cancel();
  });
  EXPECT_THAT(ecu().Written(kFirstMap), ElementsAre(ecu()[kFirstMap].value));
  EXPECT_NE(ecu()[kFirstMap].value, kMinimumMap);
}

TEST_F(OrvDep, ARestrictedVariableIsTheOnlyChoice) {
  ecu().AddListed("PILOT_DEP", "Pilot data", kClassSel | kClassPil);
  ecu().rights = kLimitedRights;
  ecu()[kFirst].value = Channel(0x8000, "PILOT_DEP");
  RunModule();
  Begin("DEBSETDEP", [](Dialog& dialog) {
    EXPECT_THAT(dialog.Entries(IDC_VERTICAL), ElementsAre("Pilot data"));
    EXPECT_THAT(dialog.Entries(IDC_HORIZONTAL), Not(Contains("Pilot data")));
    dialog.Choose(IDC_VERTICAL, "Pilot data");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().NamesAsked(HOST_WRITE_VALUE), IsEmpty());
}

// The rule that takes a condition without data away leaves a locked list showing none.
TEST_F(OrvDep, ARestrictedConditionTakenAwayIsNoLongerShown) {
  ecu().AddListed("PILOT_DEP", "Pilot data", kClassSel | kClassPil);
  ecu().rights = kLimitedRights;
  ecu()[kFirst].value = Channel(0x8000, kEngineSpeed, "PILOT_DEP");
  ecu()[kFirstMap].value = EcuMap{.vertical = {0, 1}, .horizontal = {0, 1}, .cells = {0, 0, 7, 9}}.ToTable();
  RunModule();
  Begin("DEBSETDEP", [](Dialog& dialog) {
    EXPECT_THAT(dialog.Entries(IDC_HORIZONTAL), ElementsAre("Pilot data"));
    dialog.Choose(IDC_VERTICAL, "NO DATA");
    dialog.Ok();
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_THAT(dialog.Entries(IDC_HORIZONTAL), Not(Contains("Pilot data")));
    EXPECT_NE(dialog.Text(IDC_HORIZONTAL), "Pilot data");
    dialog.Cancel();
  });
  EXPECT_THAT(Messages(), Contains(StartsWith("No 2nd condition data")));
}

TEST_F(OrvDep, AChannelThatIsNotReadyRefusesTheEdit) {
  const std::string unknownFormat = kUnknownFormatText;
  const struct {
    const char* label;
    std::function<void(SimulatedEcu&)> spoil;
    std::string message;
  } cases[] = {
      {"not received", [](SimulatedEcu& ecu) { ecu[kFirst].status = AttributeClass::NotReceived; },
       kNotReceivedText},
      {"short",
       [](SimulatedEcu& ecu) {
         ecu[kSecond].value = MakeTable({2, 8, 10});
       },
       unknownFormat},
      {"map not received", [](SimulatedEcu& ecu) { ecu[kSecondMap].status = AttributeClass::NotReceived; },
       kNotReceivedText},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.label);
    NewMachine();
    test.spoil(ecu());
    RunModule();
    Messages();
    Begin("DEBSETDEP");
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(test.message)));
    EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
  }
}

TEST_F(OrvDep, ChecksWaitForTheEndOfTheEdit) {
  RunModule();
  Begin("DEBSETDEP", [this](Dialog& dialog) {
    Change(kSecond, Channel(0x0002, ""));
    EXPECT_THAT(Report(), IsEmpty());
    dialog.Cancel();
  });
  Settle();
  EXPECT_THAT(Report(), ElementsAre(kSecondCaption, "Erroneous alarm configuration", ""));
  Change(kFirstMap, kMinimumMap);
  EXPECT_THAT(Report(), ElementsAre("OVERSHOOT RECORDING 1", "Error in configuration map", "", kSecondCaption,
                                    "Erroneous alarm configuration", ""));
}

// A copy that the host replaced without a check is not trusted to be the table.
TEST_F(OrvDep, AShorterCopyUnderAnUnchangedStateRefusesTheEdit) {
  RunModule();
  ecu()[kSecond].status = AttributeClass::NotReceived;
  Change(kSecond, MakeTable({2, 8, 10}));
  ecu()[kSecond].status = AttributeClass::Usable;
  Begin("DEBSETDEP");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kUnknownFormatText)));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

TEST_F(OrvDep, AClosedConfigurationIsNeitherWrittenNorChecked) {
  RunModule();
  user.tolerant = true;
  Begin("DEBSETDEP", [this](Dialog& dialog) {
    Change(kSecond, Channel(0x0002, ""));
    ecu().Forget();
    Close();
    if (dialog.IsOpen()) {
      dialog.Type(IDC_IMMEDIATE_DELAY, "700");
      dialog.Ok();
    }
  });
  Settle();
  Reset();
  Settle();
  EXPECT_THAT(ecu().NamesAsked(HOST_WRITE_VALUE), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_ERROR_MARK), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_V_INPUT), IsEmpty());

  // The next load does not wait for the old edit to check a change.
  RunModule();
  EXPECT_THAT(Report(), ElementsAre(kSecondCaption, "Erroneous alarm configuration", ""));
  Change(kSecond, Channel(0, ""));
  EXPECT_THAT(Report(), IsEmpty());
}

// A refused write is shown over the dialog and ends the action. What was written before it still goes to the
// machine, with the maps that were rebuilt or edited for it; with nothing to send the action ends once more,
// as the host has always seen it.
TEST_F(OrvDep, AFailedWriteSendsWhatWasWrittenWithTheMaps) {
  const struct {
    bool live;
    const char* refused;
    Names transmitted;
    Names ended;
  } cases[] = {{true, kSecond, {kFirst, kFirstMap, kSecondMap}, {kTag}},
               {true, kFirst, {kFirstMap, kSecondMap}, {kTag}},
               {false, kFirst, {}, {kTag, kTag}}};
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << test.live << ' ' << test.refused);
    test.live ? NewMachine() : NewMachine(kOfflineSlot);
    ecu()[kSecond].value = Channel(0xC001, kEngineSpeed, kThrottle);  // Repaired, with its map, as it opens.
    ecu()[kSecondMap].rebuild = 1;
    RunModule();
    ecu().Refuse(HOST_WRITE_VALUE, test.refused);
    bool openUnderTheBox = false;
    Begin("DEBSETDEP", [&](Dialog& dialog) {
      dialog.Type(IDC_IMMEDIATE_DELAY, "700");
      ecu()[kFirstMap].SetWord(16, 6100);
      user.AnswerNext([&] {
        openUnderTheBox = dialog.IsOpen();
        return IDOK;
      });
      dialog.Ok();
    });
    EXPECT_TRUE(openUnderTheBox);
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
    EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAreArray(test.transmitted));
    EXPECT_THAT(ecu().Ended(), ElementsAreArray(test.ended));
    Settle();
  }
}

// Neither read says anything of a change.
TEST_F(OrvDep, AMapUnreadableAtOpenAndAtOkIsNotTransmitted) {
  RunModule();
  ecu().Refuse(HOST_READ_VALUE, kFirstMap);
  Begin("DEBSETDEP", [](Dialog& dialog) {
    dialog.Type(IDC_IMMEDIATE_DELAY, "700");
    dialog.Ok();
  });
  EXPECT_THAT(Messages(), testing::AllOf(Not(IsEmpty()), testing::Each(OnMachine(kDataErrorText))));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(kFirst));
}

TEST_F(OrvDep, ATransmissionErrorNamesTheTable) {
  RunModule();
  ecu()[kFirst].errorCode = 5;
  Begin("DEBSETDEP", [](Dialog& dialog) {
    dialog.Type(IDC_IMMEDIATE_DELAY, "700");
    dialog.Ok();
  });
  Call("ERRSETDEP", kSecond);  // Its code is 0.
  Call("ERRSETDEP", "ANOTHER");
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  Settle();
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine("Overshoot recording 1\nFinal transmission error\nNo answer from the "
                                    "machine\nAction aborted")));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

}  // namespace
}  // namespace orv::sim
