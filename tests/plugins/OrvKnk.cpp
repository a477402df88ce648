#include <cstring>

#include "Balancing.h"
#include "resource.h"
#include "simulator/LayoutAudit.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kConfig[] = "CNF_KNK";
constexpr char kEngine[] = "TAB_KNKENGINE";
constexpr char kMap[] = "MAP_KNKCOR";
constexpr char kFlag[] = "FLG_KNK_0";
constexpr char kTag[] = "CALKNK";

const std::string kMeasureLonger =
    "You have to make a measurement of at least 30 seconds to perform a cylinder level correction "
    "calculation.";
const std::string kTooSlow =
    "The engine speed must exceed 1000 rpm and must be stable to perform a correct measurement.";

struct Settings {
  Word detection = 25;
  Word angle = 910;
  Word frequency = 14663;
  Word sensor2 = 0;
  std::vector<Word> coefficients = std::vector<Word>(12, 0x8000);
};

EcuTable Knock(const Settings& settings) {
  std::vector<Word> body{settings.detection, settings.angle};
  body.insert(body.end(), settings.coefficients.begin(), settings.coefficients.end());
  body.push_back(settings.frequency);
  body.push_back(settings.sensor2);
  return MakeTable(body);
}

EcuTable Engine(int cylinders) {
  EcuTable table = MakeTable(std::vector<Word>(33));
  table[6] = static_cast<Word>(cylinders);
  return table;
}

EcuTable Map(std::vector<Word> vertical, std::vector<Word> horizontal) {
  const std::size_t cells = vertical.size() * horizontal.size();
  return EcuMap{.vertical = vertical, .horizontal = horizontal, .cells = std::vector<Word>(cells, 0x8000)}
      .ToTable();
}

std::vector<Word> Axis(std::size_t points) {
  std::vector<Word> axis;
  for (Word point = 0; axis.size() < points; point += 10) axis.push_back(point);
  return axis;
}

class OrvKnk : public PluginTest {
 protected:
  OrvKnk() : PluginTest("OrvKnk") {}

  void Start(const EcuTable& config, int cylinders = 4) {
    NewMachine();
    ecu()[kConfig].value = config;
    ecu()[kEngine].value = Engine(cylinders);
    RunModule();
  }

  // Runs `script` in the calibration dialog, on the tab given.
  void Calibrate(int tab, const Script& script) {
    Begin("DEBSETKNK", kTag, [&](Dialog& dialog) {
      if (tab != 0) dialog.SelectTab(IDC_TABS, tab);
      script(dialog);
    });
  }

  // Levels as the machine would send them, `samples` times for each of the first cylinders.
  void SendLevels(const std::vector<int>& levels, int samples) {
    for (int round = 0; round < samples; ++round) {
      for (std::size_t cylinder = 0; cylinder < levels.size(); ++cylinder) {
        const std::string name = "LEV_KNK_" + std::to_string(cylinder);
        ecu()[name].value = levels[cylinder];
        Call("LEVSETKNK", name);
      }
    }
  }

  void Measure(Dialog& dialog, const std::vector<int>& levels, int samples = 500) {
    dialog.Click(IDC_START_STOP);
    SendLevels(levels, samples);
    dialog.Click(IDC_START_STOP);
  }

  std::vector<Word> Coefficients() {
    const EcuTable table = ecu()[kConfig].value.words();
    return {table.begin() + 3, table.begin() + 15};
  }
};

// Its edits never ask for a machine reset, but its string table carries the texts, under numbers of their
// own.
TEST_F(OrvKnk, CarriesTheMachineResetTexts) {
  EXPECT_THAT((Names{String(18000), String(18001), String(18002)}), ElementsAreArray(kResetTexts));
  EXPECT_THAT(String(IDS_UNKNOWN_TABLE), StartsWith(kMajorErrorHeading));
}

TEST_F(OrvKnk, TheDescriptorAndItsItemsMustBeComplete) {
  const std::vector<int> ids = [this] {
    std::vector<int> body = ecu()["DSC_KNK"].value.integers();
    body.erase(body.begin());
    return body;
  }();
  const std::vector<std::function<void()>> faults = {
      [&] {
        ecu().AddDescriptor("DSC_KNK", {ids.begin(), ids.end() - 1});
      },
      [&] {
        std::vector<int> longer = ids;
        longer.push_back(ids.back());
        ecu().AddDescriptor("DSC_KNK", longer);
      },
      [&] { ecu().pages.erase("RPAG_MESKNK"); },
      [&] { ecu()["RUL_KNK"].value = "CN0=8 DLG=KNK_BANK_0"; },
      [&] { ecu().Remove("LEV_KNK_11"); },
  };
  for (const auto& fault : faults) {
    NewMachine();
    fault();
    RunModule();
    EXPECT_THAT(Messages(),
                ElementsAre(OnMachine(kMajorErrorHeading +
                                      "Knock management homogeneity control aborted.\nContact Torvane")));
    EXPECT_THAT(ecu().Ended(), ElementsAre("DSC_KNK"));
    EXPECT_FALSE(Save());
    EXPECT_THAT(Report(), ElementsAre("MAPFOLIO MAJOR ERROR", _, _, _));
  }
}

TEST_F(OrvKnk, ConfigurationRules) {
  Settings outOfRange;
  outOfRange.angle = 1366;
  outOfRange.frequency = 2047;
  outOfRange.coefficients[3] = 0x5FFF;
  outOfRange.sensor2 = 16;
  Settings beyondTheCylinders;
  beyondTheCylinders.coefficients[4] = 0x1000;
  beyondTheCylinders.sensor2 = 15;

  const struct {
    EcuTable config;
    Names findings;
  } cases[] = {
      {Knock({.detection = 0x8000}), {"Sensor error configuration without detection configuration"}},
      {Knock(outOfRange),
       {"Starting angle of knock window measurement out of allowed range",
        "Frequency of knock signal filtering out of the allowed range",
        "Cylinder per cylinder correction coefficient out of the allowed range",
        "Not existing cylinders affected to knock sensor 2"}},
      {Knock(beyondTheCylinders), {}},
      {Knock({.detection = 0, .angle = 5000}), {}},
      {MakeTable({1, 2, 3}),
       {"MAPFOLIO MAJOR ERROR",
        "This Mapfolio cannot be used and cannot be saved:", "Knock configuration not known by the ECU"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::PrintToString(test.findings));
    Start(test.config);
    EXPECT_EQ(Report(), test.findings);
    EXPECT_EQ(ecu()[kConfig].errorMark, !test.findings.empty());
    EXPECT_EQ(Save(), test.findings.empty());
  }
}

TEST_F(OrvKnk, AnActiveDetectionSwitchesItsItemsForTheCylinders) {
  Start(Knock({.sensor2 = 0b1111}));
  EXPECT_EQ(ecu()[kFlag].value, 1);
  EXPECT_EQ(ecu()["KNK_WINDOW_0"].active, true);
  EXPECT_EQ(ecu().pages["RPAG_ALLKNK"], true);
  EXPECT_EQ(ecu()["KNK_SENSOR_0"].active, false);
  EXPECT_EQ(ecu()["KNK_SENSOR_1"].active, true);
  EXPECT_EQ(ecu()["KNK_BANK_0"].active, true);  // CN0 = 8|32: four and six cylinders.
  EXPECT_EQ(ecu().pages["RPAG_KNKV6"], false);

  Change(kEngine, Engine(6));
  EXPECT_EQ(ecu().pages["RPAG_KNKV6"], true);
  EXPECT_EQ(ecu()["KNK_SENSOR_0"].active, true);
  Change(kEngine, Engine(5));
  EXPECT_EQ(ecu()["KNK_BANK_0"].active, false);
}

TEST_F(OrvKnk, WithoutADetectionTheCorrectionMapIsOneNeutralCell) {
  const EcuTable oneCell{24, 1, 1, 0, 2, 0, 0, 0, 0x8000, 0, 0, 0x8000};
  Start(Knock({.detection = 0}));
  EXPECT_EQ(ecu()[kFlag].value, 0);
  EXPECT_EQ(ecu()["KNK_WINDOW_0"].active, false);
  EXPECT_EQ(ecu().pages["RPAG_MESKNK"], false);
  EXPECT_THAT(ecu().Transmitted(kMap), ElementsAre(oneCell));

  // The host's answer to that write is not checked; a change after it is.
  ecu().Forget();
  Settle();
  EXPECT_THAT(ecu().NamesAsked(HOST_GET_ALT_FLAG), IsEmpty());
  Change(kMap, Map(Axis(3), Axis(4)));
  EXPECT_THAT(ecu().Transmitted(kMap), ElementsAre(oneCell));
  // The sound map is marked so before it is replaced, and the replacement after.
  EXPECT_THAT(
      ecu().Steps({{HOST_SET_ERROR_MARK, "mark"}, {HOST_WRITE_VALUE, "write"}, {HOST_TRANSFER, "send"}},
                  {kMap}),
      ElementsAre("mark MAP_KNKCOR", "write MAP_KNKCOR", "send MAP_KNKCOR", "mark MAP_KNKCOR"));

  // A refused write leaves nothing to ignore: the next change is checked.
  NewMachine();
  ecu()[kConfig].value = Knock({.detection = 0});
  ecu().Refuse(HOST_WRITE_VALUE, kMap);
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().Transmitted(kMap), IsEmpty());
  ecu().Behave();
  Change(kMap, Map(Axis(3), Axis(4)));
  EXPECT_THAT(ecu().Transmitted(kMap), ElementsAre(oneCell));

  NewMachine(kOfflineSlot);
  ecu()[kConfig].value = MakeTable({1, 2});
  RunModule();
  EXPECT_THAT(ecu().Written(kMap), ElementsAre(oneCell));
  EXPECT_THAT(ecu().Transmitted(kMap), IsEmpty());
}

TEST_F(OrvKnk, CorrectionMapRules) {
  EcuTable truncated = Map(Axis(3), Axis(4));
  truncated.resize(12);
  truncated[0] = 24;
  const struct {
    EcuTable map;
    const char* finding;
    std::size_t shrinkRequests;
  } cases[] = {
      {Map(Axis(7), Axis(20)),
       "Map size too big, suppress some lines and/or columns so that the knock detection can operate", 1},
      {Map(Axis(3), {0, 10, 10, 20}),
       "Map scales not increasing, correct it so that the knock detection can operate", 0},
      {truncated, "Incorrect map, correct it so that the knock detection can operate", 0},
      {Map(Axis(10), Axis(13)), nullptr, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.map.size());
    NewMachine();
    ecu()[kMap].value = test.map;
    RunModule();
    EXPECT_EQ(Report(), test.finding ? Names{test.finding} : Names{});
    EXPECT_EQ(ecu()[kMap].errorMark, test.finding != nullptr);
    EXPECT_THAT(ecu().Requests(HOST_APPLY_MAP_INPUTS, kMap), SizeIs(test.shrinkRequests));
  }

  // A host that never gets the map small enough is not asked for ever.
  NewMachine();
  ecu().userValues["DAT_MAPKNK"] = 100;
  ecu()[kMap].value = Map(Axis(7), Axis(20));
  int count = 0;
  ecu().On(HOST_READ_VALUE, kMap, [&count](const Request&) -> std::optional<Response> {
    return Response{Map(Axis(7), Axis(static_cast<std::size_t>(20 - ++count % 2)))};
  });
  RunModule();
  EXPECT_THAT(ecu().Requests(HOST_APPLY_MAP_INPUTS, kMap), SizeIs(16));
}

TEST_F(OrvKnk, UnknownCylindersLeaveTheStateAndAreAllCounted) {
  Start(Knock({.sensor2 = 0xFFFF}), 7);
  // The host is still asked whether it holds the table.
  EXPECT_THAT(ecu().Steps({{HOST_GET_VAR_STATUS, "status"}}, {kConfig}), ElementsAre("status CNF_KNK"));
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_TRUE(Save());
  EXPECT_EQ(ecu()[kFlag].value, 0);

  Start(Knock({}));
  Change(kEngine, Engine(7));
  EXPECT_EQ(ecu()[kFlag].value, 1);
  Change(kConfig, Knock({.sensor2 = 0xFFFF}));
  EXPECT_EQ(ecu()["KNK_SENSOR_0"].active, false);
  EXPECT_EQ(ecu()["KNK_SENSOR_1"].active, true);

  Settings off;
  off.coefficients[11] = 0x1234;
  Change(kConfig, Knock(off));
  Calibrate(2, [](Dialog& dialog) {
    EXPECT_FALSE(dialog.IsEnabled(IDC_COEFFICIENT));
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kConfig), IsEmpty());
}

TEST_F(OrvKnk, AnImportIsCheckedOnceAtItsEnd) {
  RunModule();
  Call("IMASETKNK", "");
  ecu().Forget();
  Change(kConfig, Knock({.angle = 2000}));
  Change(kEngine, Engine(0));
  Change(kMap, Map(Axis(3), {0, 0, 1, 2}));
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_ERROR_MARK), IsEmpty());
  Change(kEngine, Engine(4));
  Call("EMASETKNK", "");
  EXPECT_EQ(ecu()[kConfig].errorMark, true);
  EXPECT_EQ(ecu()[kMap].errorMark, true);
}

TEST_F(OrvKnk, AConnectedMachineIsAskedOnceTheDetectionIsConfigured) {
  for (const char* name : {"KNK_SENSOR_0", "KNK_SENSOR_1", "KNK_STATE_0", "KNK_RETARD_0", "KNK_BANK_0"})
    ecu()[name].acquisitionB = 0;
  ecu()["KNK_STATE_0"].acquisitionA = 1;
  ecu()[kConfig].value = Knock({.detection = 0});
  RunModule();
  host.SetConnected(ecu(), true);
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(kMap));

  ecu().Forget();
  Change(kConfig, Knock({.sensor2 = 0b0011}));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER),
              ElementsAre("KNK_SENSOR_0", "KNK_SENSOR_1", "KNK_RETARD_0", "KNK_BANK_0"));
}

TEST_F(OrvKnk, TheRulesVariablesAreLookedUpAndAskedForOneByOneAfterTheOthers) {
  const Names requested{"KNK_SENSOR_0", "KNK_RETARD_0", "KNK_STATE_0", "KNK_BANK_0", "KNK_BANK_1"};
  ecu().Add("KNK_BANK_1", "Knock bank 2");
  for (const std::string& name : requested) ecu()[name].acquisitionB = 0;
  ecu()["RUL_KNK"].value = "CN0=8|32 DAT=KNK_BANK_0 DAT=KNK_BANK_1";
  ecu()[kConfig].value = Knock({.detection = 0});
  RunModule();
  host.SetConnected(ecu(), true);
  ecu().Forget();
  Change(kConfig, Knock({}));
  const std::map<HostService, std::string> steps{{HOST_GET_VAR_KIND, "kind"},
                                                 {HOST_GET_VAR_ID, "id"},
                                                 {HOST_GET_ACQ_STATE_A, "probe"},
                                                 {HOST_TRANSFER, "request"}};
  EXPECT_THAT(ecu().Steps(steps, requested),
              ElementsAre("probe KNK_SENSOR_0", "request KNK_SENSOR_0", "probe KNK_STATE_0",
                          "request KNK_STATE_0", "probe KNK_RETARD_0", "request KNK_RETARD_0",
                          "kind KNK_BANK_0", "id KNK_BANK_0", "probe KNK_BANK_0", "request KNK_BANK_0",
                          "kind KNK_BANK_1", "id KNK_BANK_1", "probe KNK_BANK_1", "request KNK_BANK_1"));
}

TEST_F(OrvKnk, ADisconnectedMachineKeepsTheMapItWasGiven) {
  RunModule();
  ecu()[kMap].acquisitionA = 1;
  ecu()[kMap].acquisitionB = 1;
  host.SetConnected(ecu(), false);
  EXPECT_THAT(ecu().Requests(HOST_TRANSFER, kMap), ElementsAre(1));

  NewMachine(kOfflineSlot);
  RunModule();
  ecu().Forget();
  host.SetConnected(ecu(), false);
  EXPECT_THAT(ecu().log(), IsEmpty());
}

TEST_F(OrvKnk, TheDialogOpensOnAConfigurationInRange) {
  Settings settings;
  settings.detection = 0x8000;
  settings.angle = 2000;
  settings.frequency = 1000;
  settings.sensor2 = 0xFF;
  settings.coefficients = {0x5000, 0xD000, 0x8000, 0x8000, 0x1000, 0x1000, 0, 0, 0, 0, 0, 0};
  Start(Knock(settings));
  Calibrate(0, [this](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Knock management configuration Bench engine");
    EXPECT_THAT(dialog.Tabs(IDC_TABS),
                ElementsAre("Configuration", "Channels selection", "Cylinders correction"));
    // Each page lies on the hidden frame that the dialog draws for them.
    RECT placement{}, page{};
    GetWindowRect(dialog.Item(IDC_PLACEMENT), &placement);
    for (const int onPage : {IDC_THRESHOLD, IDC_SENSOR_1, IDC_START_STOP}) {
      GetWindowRect(GetParent(dialog.Item(onPage)), &page);
      EXPECT_TRUE(EqualRect(&page, &placement)) << onPage;
    }
    EXPECT_EQ(dialog.Text(IDC_THRESHOLD), "NOT ACTIVATED");
    EXPECT_FALSE(dialog.IsEnabled(IDC_CALCULATE));
    EXPECT_FALSE(dialog.IsChecked(IDC_MAXIMUM_MAP) || dialog.IsChecked(IDC_ADVANCE_MAP));
    dialog.Spin(IDC_THRESHOLD_SPIN, 1);
    EXPECT_EQ(dialog.Text(IDC_FREQUENCY), "1.000");
    EXPECT_EQ(dialog.Text(IDC_ANGLE), "15.00");
    EXPECT_TRUE(dialog.IsChecked(IDC_MAXIMUM_MAP));
    dialog.Ok();
  });
  Settings sent;
  sent.detection = 1;
  sent.angle = 1365;
  sent.frequency = 2048;
  sent.sensor2 = 0x0F;
  sent.coefficients = {0x6000, 0xC000, 0x8000, 0x8000, 0x8000, 0x8000,
                       0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000};
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(Knock(sent)));
}

// A table of another size is not indexed: the dialog starts from the default configuration.
TEST_F(OrvKnk, AnUnknownConfigurationIsEditedFromTheDefault) {
  Start(MakeTable({25, 910, 0x8000}));
  EXPECT_THAT(Report(), Contains("Knock configuration not known by the ECU"));
  Calibrate(0, [](Dialog& dialog) {
    EXPECT_EQ(dialog.Text(IDC_THRESHOLD), "NOT ACTIVATED");
    dialog.Spin(IDC_THRESHOLD_SPIN, 1);
    EXPECT_EQ(dialog.Text(IDC_ANGLE), "10.00");
    EXPECT_EQ(dialog.Text(IDC_FREQUENCY), "1.000");
    dialog.Ok();
  });
  Settings sent;
  sent.detection = 1;
  sent.frequency = 2048;
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(Knock(sent)));
}

TEST_F(OrvKnk, OkKeepsTheDialogOpenWhileTheRulesFailAndStoresNoDetectionAsTheDefault) {
  Start(Knock({}), 2);
  Calibrate(1, [this](Dialog& dialog) {
    dialog.Click(IDC_SENSOR_2 + 1);
    Change(kEngine, Engine(1));
    dialog.Ok();
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_THAT(Report(), ElementsAre("Not existing cylinders affected to knock sensor 2"));
    dialog.Click(IDC_SENSOR_1 + 1);
    dialog.SelectTab(IDC_TABS, 0);
    for (int step = 0; step < 25; ++step) dialog.Spin(IDC_THRESHOLD_SPIN, -1);
    EXPECT_FALSE(dialog.IsEnabled(IDC_ANGLE_SPIN_10));
    dialog.Ok();
  });
  Settings neutral;
  neutral.detection = 0;
  neutral.frequency = 2048;
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(Knock(neutral)));
  EXPECT_THAT(Report(), IsEmpty());
}

TEST_F(OrvKnk, OkWithoutAChangeOrAMachineSendsNothing) {
  RunModule();
  Calibrate(0, [](Dialog& dialog) { dialog.Ok(); });
  Settle();
  EXPECT_THAT(ecu().Written(kConfig), IsEmpty());
  EXPECT_FALSE(host.HasRunningAction(ecu()));

  NewMachine(kOfflineSlot);
  RunModule();
  Calibrate(0, [](Dialog& dialog) {
    dialog.Spin(IDC_THRESHOLD_SPIN, 1);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), SizeIs(1));
  EXPECT_THAT(ecu().Transmitted(kConfig), IsEmpty());
  // Once the table is written, its FEM ends the action again; before, it is ignored.
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
  Call("FEMSETKNK", kConfig);
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag, kTag));
  Reset();
  Calibrate(0, [](Dialog& dialog) { dialog.Ok(); });
  Call("FEMSETKNK", kConfig);
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag, kTag, kTag));
}

TEST_F(OrvKnk, TheConfigurationPageSteps) {
  Start(Knock({.detection = 0x8001, .angle = 1355, .frequency = 39936}));  // 14.90 degrees, 19.500 kHz.
  Calibrate(0, [](Dialog& dialog) {
    EXPECT_TRUE(dialog.IsChecked(IDC_ADVANCE_MAP));
    dialog.Spin(IDC_ANGLE_SPIN_100, 1);
    EXPECT_EQ(dialog.Text(IDC_ANGLE), "15.00");
    dialog.Spin(IDC_FREQUENCY_SPIN_1000, 1);
    EXPECT_EQ(dialog.Text(IDC_FREQUENCY), "20.000");
    dialog.Spin(IDC_FREQUENCY_SPIN_10, 1);
    dialog.Spin(IDC_ANGLE_SPIN_100, -14);
    dialog.Spin(IDC_ANGLE_SPIN_10, -9);
    EXPECT_EQ(dialog.Text(IDC_ANGLE), "0.10");
    dialog.Spin(IDC_ANGLE_SPIN_100, -1);
    EXPECT_EQ(dialog.Text(IDC_ANGLE), "0.00");
    dialog.Spin(IDC_THRESHOLD_SPIN, -1);
    EXPECT_EQ(dialog.Text(IDC_THRESHOLD), "NOT ACTIVATED");
    EXPECT_FALSE(dialog.IsChecked(IDC_ADVANCE_MAP));
    dialog.Spin(IDC_THRESHOLD_SPIN, 60);
    EXPECT_EQ(dialog.Text(IDC_THRESHOLD), "50");
    EXPECT_TRUE(dialog.IsChecked(IDC_MAXIMUM_MAP));
    dialog.Click(IDC_ADVANCE_MAP);
    dialog.Cancel();
  });
}

TEST_F(OrvKnk, TheCalculatorProposesAFrequencyForTheBore) {
  RunModule();
  const auto calculate = [this](int tenths, bool confirm) {
    user.Expect([=](Dialog& calculator) {
      EXPECT_EQ(calculator.Title(), "Bench engine Filtering center frequency calculation");
      EXPECT_EQ(calculator.Text(IDC_DIAMETER), "80.0");
      EXPECT_THAT(AuditLayout(calculator), IsEmpty());
      calculator.Spin(IDC_DIAMETER_SPIN_1, tenths);
      confirm ? calculator.Ok() : calculator.Cancel();
    });
  };
  Calibrate(0, [&](Dialog& dialog) {
    calculate(0, true);
    dialog.Click(IDC_CALCULATE);
    EXPECT_EQ(dialog.Text(IDC_FREQUENCY), "7.160");
    calculate(-500, true);
    dialog.Click(IDC_CALCULATE);
    EXPECT_EQ(dialog.Text(IDC_FREQUENCY), "19.090");
    calculate(1, false);
    dialog.Click(IDC_CALCULATE);
    EXPECT_EQ(dialog.Text(IDC_FREQUENCY), "19.090");
    dialog.Ok();
  });
  EXPECT_EQ(ecu()[kConfig].value.words()[15], 39096);
}

TEST_F(OrvKnk, TheChannelsOfMissingCylindersStayDisabled) {
  Start(Knock({.sensor2 = 0b101}), 6);
  Calibrate(1, [](Dialog& dialog) {
    EXPECT_TRUE(dialog.IsChecked(IDC_SENSOR_2));
    EXPECT_TRUE(dialog.IsChecked(IDC_SENSOR_1 + 1));
    EXPECT_TRUE(dialog.IsEnabled(IDC_SENSOR_2 + 5));
    EXPECT_FALSE(dialog.IsEnabled(IDC_SENSOR_2 + 6));
    dialog.Click(IDC_SENSOR_1);
    EXPECT_FALSE(dialog.IsChecked(IDC_SENSOR_2));
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(Knock({.sensor2 = 0b100})));

  Start(Knock({.detection = 0}));
  Calibrate(1, [](Dialog& dialog) {
    EXPECT_FALSE(dialog.IsEnabled(IDC_SENSOR_1));
    EXPECT_FALSE(dialog.IsChecked(IDC_SENSOR_1) || dialog.IsChecked(IDC_SENSOR_2));
    dialog.Cancel();
  });
}

TEST_F(OrvKnk, AMeasurementNeedsARunningConfiguredEngine) {
  Start(Knock({}));
  Calibrate(2, [this](Dialog& dialog) {
    dialog.Click(IDC_START_STOP);
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kTooSlow)));
    ecu()[kEngineSpeed].value = 2500;
    dialog.Spin(IDC_COEFFICIENT_SPIN, 1);
    user.AnswerNext([] { return IDNO; });
    dialog.Click(IDC_START_STOP);
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("These modifications will be lost.")));
    EXPECT_EQ(dialog.Text(IDC_COEFFICIENT), "1.007812");

    dialog.Click(IDC_START_STOP);
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Proceed ?"), OnMachine(kMeasureLonger + "\n" + kTooSlow)));
    EXPECT_EQ(dialog.Text(IDC_COEFFICIENT), "1.000000");
    EXPECT_EQ(dialog.Text(IDC_START_STOP), "Stop measurement");
    EXPECT_FALSE(dialog.IsEnabled(IDC_SEND));
    dialog.SelectTab(IDC_TABS, 0);
    EXPECT_EQ(dialog.SelectedTab(IDC_TABS), 2);
    dialog.Ok();
    EXPECT_TRUE(dialog.IsOpen());
    SendLevels({100, 300}, 2);
    EXPECT_EQ(dialog.Text(IDC_LEVEL + 2), "300");
    host.SetConnected(ecu(), false);
    EXPECT_EQ(dialog.Text(IDC_START_STOP), "Start measurement");
    dialog.Cancel();
  });
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), Contains("LEV_KNK_3"));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), Not(Contains("LEV_KNK_4")));

  // The levels are counted only once all of them have been asked for.
  Settle();
  host.SetConnected(ecu(), true);
  Calibrate(2, [this](Dialog& dialog) {
    host.intercept = [&](const Request& request, const auto& serve) {
      if (request.service == HOST_GET_ACQ_STATE_A && request.name == "LEV_KNK_0") SendLevels({100}, 1);
      return serve();
    };
    dialog.Click(IDC_START_STOP);
    host.intercept = nullptr;
    Messages();
    EXPECT_EQ(dialog.Text(IDC_LEVEL), "");
    SendLevels({200}, 1);
    EXPECT_EQ(dialog.Text(IDC_LEVEL), "200");
    dialog.Cancel();
  });

  Start(Knock({.detection = 0}));
  Calibrate(2, [](Dialog& dialog) {
    EXPECT_FALSE(dialog.IsEnabled(IDC_START_STOP));
    dialog.Cancel();
  });
}

TEST_F(OrvKnk, BalancingBringsEachSensorsCylindersToTheirMean) {
  const struct {
    Word sensor2;
    std::vector<int> levels;
    std::vector<Word> coefficients;
    std::string message;
  } cases[] = {
      {0,
       {100, 100, 100, 200},
       {49152, 49152, 49152, 24576},
       "The corrections have been modified.\nExamine the results."},
      {0b1010,
       {100, 150, 100, 300},
       {32768, 49152, 32768, 24576},
       "The corrections have been modified.\nExamine the results."},
      {0,
       {100, 100, 100, 204},
       {49152, 49152, 49152, 24576},
       "Do you still want to force the calculation results?"},
      {0,
       {100, 100, 100, 400},
       std::vector<Word>(4, 32768),
       "Impossible to calculate the cylinders correction."},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.message);
    Start(Knock({.sensor2 = test.sensor2}));
    ecu()[kEngineSpeed].value = 2500;
    Calibrate(2, [&](Dialog& dialog) {
      Measure(dialog, test.levels);
      Messages();
      dialog.Click(IDC_AUTOMATIC);
      EXPECT_THAT(Messages(), Contains(HasSubstr(test.message)));
      dialog.Click(IDC_AUTOMATIC);
      EXPECT_THAT(Messages(), ElementsAre(OnMachine(kMeasureLonger)));
      dialog.Ok();
    });
    std::vector<Word> expected = test.coefficients;
    expected.resize(12, 0x8000);
    EXPECT_EQ(Coefficients(), expected);
  }
}

// Levels that wrap the sums of 64 bits, as those of a sensor that sends negative values, can make a
// coefficient of 0.
TEST(OrvKnkBalancing, ACoefficientOfZeroMakesTheMeasurementUnusable) {
  const std::vector<knk::CylinderMeasure> cylinders = {{100, 0x8000, false},
                                                       {100, 0x8000, false},
                                                       {(std::uint64_t{1} << 49) - 1, 0x8000, false},
                                                       {100, 0x8000, true}};
  const knk::Balance balance = knk::BalanceCylinders(cylinders);
  EXPECT_EQ(balance.coefficients[2], 0u);
  EXPECT_GT(balance.excess, knk::kLargestForcedExcess);
}

TEST_F(OrvKnk, AShortMeasurementIsRefused) {
  Start(Knock({}));
  ecu()[kEngineSpeed].value = 2500;
  Calibrate(2, [this](Dialog& dialog) {
    dialog.Click(IDC_START_STOP);
    SendLevels({100, 100, 100}, 600);
    SendLevels({100, 100, 100, 100}, 499);
    dialog.Click(IDC_START_STOP);
    Messages();
    dialog.Click(IDC_AUTOMATIC);
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kMeasureLonger)));
    dialog.Cancel();
  });
}

TEST_F(OrvKnk, CorrectionsAreSentWhileTheDialogStaysOpen) {
  Start(Knock({}));
  ecu()[kEngineSpeed].value = 2500;
  Calibrate(2, [this](Dialog& dialog) {
    dialog.Spin(IDC_COEFFICIENT_SPIN + 1, 1);
    dialog.Click(IDC_SEND);
    EXPECT_THAT(Messages(), ElementsAre(OnMachine("The corrections have been sent to the ECU.")));
    Settle();
    EXPECT_TRUE(dialog.IsOpen());
    dialog.Click(IDC_START_STOP);
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("You have to make a measurement")));
    dialog.Click(IDC_START_STOP);

    ecu()[kConfig].errorCode = 0;
    ecu().connected = false;
    dialog.Spin(IDC_COEFFICIENT_SPIN + 2, 1);
    dialog.Click(IDC_SEND);
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("The ECU is switched off or does not communicate.")));
    // The host holds those coefficients now, but the machine does not: they are sent once it communicates.
    Settle();
    ecu().connected = true;
    dialog.Click(IDC_SEND);
    EXPECT_THAT(Messages(), ElementsAre(OnMachine("The corrections have been sent to the ECU.")));
    ecu().Refuse(HOST_WRITE_VALUE, kConfig);
    dialog.Spin(IDC_COEFFICIENT_SPIN + 2, 1);
    dialog.Click(IDC_SEND);
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
    ecu().Behave();

    dialog.SelectTab(IDC_TABS, 1);
    dialog.Click(IDC_SENSOR_2);
    dialog.SelectTab(IDC_TABS, 2);
    dialog.Click(IDC_SEND);
    EXPECT_THAT(Messages(),
                ElementsAre(HasSubstr("Press button \"OK\" to send the configuration to the ECU.")));
    dialog.Cancel();
  });
  ASSERT_THAT(ecu().Transmitted(kConfig), SizeIs(2));
  EXPECT_EQ(ecu().Transmitted(kConfig)[0].words()[3], 0x8010);
  EXPECT_EQ(ecu().Transmitted(kConfig)[1].words()[3], 0x8011);
  EXPECT_THAT(ecu().Written(kConfig), SizeIs(2));
  Settle();
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

// The host answers what a released action sent with no action to take the answer: that leaves no record of
// an earlier transmission, so an error for the corrections that the next dialog sends is that action's own.
TEST_F(OrvKnk, AnErrorForTheCorrectionsSentAfterAnEarlierAnswerEndsTheAction) {
  Start(Knock({}));
  ecu()[kEngineSpeed].value = 2500;
  Calibrate(2, [](Dialog& dialog) {
    dialog.Spin(IDC_COEFFICIENT_SPIN + 1, 1);
    dialog.Ok();
  });
  ASSERT_THAT(ecu().Transmitted(kConfig), SizeIs(1));
  Call("RSTSETKNK", kTag);
  Settle();
  ecu().Forget();
  Calibrate(2, [this](Dialog& dialog) {
    dialog.Spin(IDC_COEFFICIENT_SPIN + 1, 1);
    dialog.Click(IDC_SEND);
    EXPECT_THAT(Messages(), ElementsAre(OnMachine("The corrections have been sent to the ECU.")));
    ecu()[kConfig].errorCode = 2;
    Call("ERRSETKNK", kConfig);
    EXPECT_THAT(Messages(), ElementsAre(OnMachine("Final transmission error\nNo answer from the machine\n"
                                                  "Action aborted")));
    EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
    dialog.Cancel();
  });
  ecu()[kConfig].errorCode = 0;
  Settle();
}

TEST_F(OrvKnk, OneCalibrationAtATime) {
  RunModule();
  Calibrate(0, [this](Dialog& dialog) {
    Begin("DEBSETKNK", "OTHER", {});
    Begin("DEBSETKNK", kTag, {});
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText), OnMachine(kBusyText)));
    EXPECT_THAT(ecu().Ended(), ElementsAre("OTHER"));
    EXPECT_TRUE(dialog.IsOpen());
    Call("RSTSETKNK", kTag);
  });
  // The host has released the action before the dialog could end it.
  EXPECT_THAT(ecu().Ended(), ElementsAre("OTHER", ""));

  NewMachine();
  ecu()[kConfig].status = AttributeClass::NotReceived;
  RunModule();
  Begin("DEBSETKNK", kTag, {});
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine(
                  "The data to be tuned has not been received from the machine\n\nThe setting can not be "
                  "done yet")));
}

TEST_F(OrvKnk, ATransmissionErrorIsShownAndEndsTheAction) {
  const struct {
    std::optional<HostService> refused;
    Names messages;
  } cases[] = {
      {{}, {"Final transmission error\nNo answer from the machine\nAction aborted"}},
      {HOST_GET_ERROR_TEXT, {kDataErrorText, "Final transmission error\nAction aborted"}},
      {HOST_GET_ERROR_CODE, {kDataErrorText}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.messages.back());
    NewMachine();
    RunModule();
    ecu()[kConfig].errorCode = 3;
    if (test.refused) ecu().Refuse(*test.refused, kConfig);
    Calibrate(0, [](Dialog& dialog) {
      dialog.Spin(IDC_THRESHOLD_SPIN, 1);
      dialog.Ok();
    });
    // Only the configuration table's errors concern the action.
    ecu()[kMap].errorCode = 3;
    Call("ERRSETKNK", kMap);
    EXPECT_THAT(ecu().Ended(), IsEmpty());
    Settle();
    Names expected;
    for (const std::string& message : test.messages) expected.push_back(OnMachine(message));
    EXPECT_EQ(Messages(), expected);
    EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
  }

  // An error of code 0 is none: the action waits on for the end of the transmission.
  NewMachine();
  RunModule();
  Calibrate(0, [](Dialog& dialog) {
    dialog.Spin(IDC_THRESHOLD_SPIN, 1);
    dialog.Ok();
  });
  Call("ERRSETKNK", kConfig);
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  Settle();
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

// Under the dialog the tables are read again but judged only once the action is over, at RST.
TEST_F(OrvKnk, ChecksWaitForTheEndOfTheCalibration) {
  RunModule();
  ecu().Forget();
  Calibrate(0, [this](Dialog& dialog) {
    Change(kConfig, Knock({.angle = 2000}));
    Change(kEngine, Engine(6));
    Change(kMap, Map(Axis(3), {0, 0, 1, 2}));
    EXPECT_THAT(ecu().NamesAsked(HOST_SET_ERROR_MARK), IsEmpty());
    EXPECT_THAT(ecu().NamesAsked(HOST_READ_VALUE), ElementsAre(kConfig, kEngine, kMap));
    EXPECT_THAT(Report(), IsEmpty());
    dialog.Cancel();
  });
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_ERROR_MARK), IsEmpty());
  Settle();
  EXPECT_EQ(ecu()[kConfig].errorMark, true);
  EXPECT_EQ(ecu()[kMap].errorMark, true);
  EXPECT_THAT(Report(), Contains(HasSubstr("Map scales not increasing")));
}

TEST_F(OrvKnk, EachGroupOfControlsHasItsHelp) {
  RunModule();
  const struct {
    int tab;
    int control;
    const char* help;
  } cases[] = {{0, IDC_THRESHOLD_SPIN, "The level above which"},
               {0, IDC_ANGLE_LABEL, "Where the window"},
               {0, IDC_CALCULATE, ""},
               {1, IDC_SENSOR_2 + 11, "The knock sensor that listens"},
               {2, IDC_COEFFICIENT_SPIN + 35, "The coefficient by which"},
               {2, IDC_SEND, "Sends the coefficients"},
               {2, IDC_LEVELS_FRAME, ""}};
  Calibrate(0, [&](Dialog& dialog) {
    for (const auto& test : cases) {
      dialog.SelectTab(IDC_TABS, test.tab);
      const std::string help = dialog.Help(test.control);
      EXPECT_EQ(help.substr(0, std::strlen(test.help)), test.help) << test.control;
      EXPECT_EQ(help.empty(), !*test.help) << test.control;
    }
    dialog.Cancel();
  });
}

TEST_F(OrvKnk, TheSizeWindowFollowsTheMapEditor) {
  RunModule();
  ecu()[kMap].hasAlternateInputs = true;
  ecu()[kMap].value = Map(Axis(10), Axis(13));
  Call("MAPEDIKNK", kMap);
  const auto window = [this] { return user.Window(IDD_MAP_SIZE); };
  EXPECT_FALSE(window());

  ecu()[kMap].value = Map(Axis(10), Axis(14));
  Call("MAPEDIKNK", kMap);
  ASSERT_TRUE(window());
  EXPECT_EQ(window()->Title(), "Size of ignition advance knock correction map Bench engine");
  EXPECT_EQ(window()->Text(IDC_LINES), "With 10 lines, the maximum number of columns is 13");
  EXPECT_EQ(window()->Text(IDC_COLUMNS), "With 14 columnsthe maximum number of lines,  is 9");
  EXPECT_THAT(AuditLayout(*window()), IsEmpty());
  for (const int key : {VK_RETURN, VK_ESCAPE}) window()->Press(key);
  EXPECT_TRUE(window());

  ecu().Forget();
  Change(kMap, Map(Axis(10), Axis(15)));
  EXPECT_THAT(ecu().NamesAsked(HOST_READ_VALUE), IsEmpty());
  ecu()[kMap].value = MakeTable({1, 0, 4, 0, 0, 0, 0, 0, 0});
  Call("MAPEDIKNK", kMap);
  EXPECT_FALSE(window());

  ecu()[kMap].hasAlternateInputs = false;
  Call("MAPEDIKNK", kMap);
  Change(kMap, Map(Axis(10), Axis(15)));
  EXPECT_THAT(Report(), ElementsAre(HasSubstr("Map size too big")));
}

}  // namespace
}  // namespace orv::sim
