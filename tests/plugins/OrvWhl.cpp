#include "resource.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kConfig[] = "CNF_WHL";
constexpr char kMode[] = "MOD_WHL";
constexpr char kGearMap[] = "MAP_WHLGEAR";
constexpr char kCalculatedMap[] = "MAP_WHLCALC";
constexpr char kPage[] = "RPAG_VITROUACT";
constexpr const char* kDriving[] = {"VIT_WHLDRV_0", "VIT_WHLDRV_1"};
constexpr const char* kNonDriving[] = {"VIT_WHLNDR_0", "VIT_WHLNDR_1"};

const std::string kNotMeasured = "Some configurations are requested on non-existing measurements";

class OrvWhl : public PluginTest {
 protected:
  OrvWhl() : PluginTest("OrvWhl") {}

  void Measure(const std::string& input, bool measured) {
    DeclareInput(ecu(), input, measured ? kMeasuredInput : kUnmeasuredInput);
  }
  void MeasureOnly(bool front, bool rear, bool vehicleSpeed) {
    for (const char* input : {"ROUE_RPMMES_AVG", "ROUE_RPMMES_AVD"}) Measure(input, front);
    for (const char* input : {"ROUE_RPMMES_ARG", "ROUE_RPMMES_ARD"}) Measure(input, rear);
    Measure("VEHICLE_VITMES_0", vehicleSpeed);
  }
  // The second line of the report: the finding without the major error heading.
  std::string Finding() const {
    const Names rows = Report();
    return rows.size() > 3 ? rows[2] : "";
  }
  int ModeWord() { return ecu()[kMode].value.integer(); }
  bool IsActive(const std::string& name) { return ecu()[name].active.value_or(true); }
};

TEST_F(OrvWhl, TheFirstBrokenRuleIsReported) {
  const struct {
    int word;
    bool front, rear, vehicleSpeed;
    std::string finding;
    int mode;
  } cases[] = {
      {0x200, true, true, true, "Driving wheels configuration not known by the ECU", 0},
      {0x3, true, true, true, "Several driving wheels configurations requested", 0},
      {0x60, true, true, true, "Several non-driving wheels configurations requested", 0},
      {0x2, false, true, true, kNotMeasured, 0},
      {0x84, true, true, false, kNotMeasured, 0},
      {0x21, true, true, true, "Incompatible configurations of driving and non-driving wheels are requested",
       0},
      {0x100, true, true, true, "Incompatible configurations of driving and non-driving wheels are requested",
       0},
      {0x110, false, false, false, "", 0x8003},
      {0x88, false, false, true, "", 0x8003},
      {0x41, true, true, false, "", 0x8003},
      {0x4, true, true, false, "", 0x8001},
      {0x0, false, false, false, "", 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.word);
    NewMachine();
    MeasureOnly(test.front, test.rear, test.vehicleSpeed);
    ecu()[kConfig].value = test.word;
    RunModule();
    EXPECT_EQ(Finding(), test.finding);
    EXPECT_EQ(ecu()[kConfig].errorMark, !test.finding.empty());
    EXPECT_EQ(ModeWord(), test.mode);
    EXPECT_EQ(ecu().pages[kPage], test.mode != 0);
    EXPECT_EQ(Save(), test.finding.empty());
  }
}

TEST_F(OrvWhl, OutputsFollowTheSources) {
  const struct {
    int word;
    bool driving, nonDriving, gearMap, calculatedMap;
  } cases[] = {
      {0x41, true, true, false, false},  {0x110, true, true, true, true},   {0x10, true, false, true, false},
      {0x0, false, false, false, false}, {0x3, false, false, false, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.word);
    NewMachine();
    ecu()[kConfig].value = test.word;
    RunModule();
    for (const char* variable : kDriving) EXPECT_EQ(IsActive(variable), test.driving) << variable;
    for (const char* variable : kNonDriving) EXPECT_EQ(IsActive(variable), test.nonDriving) << variable;
    EXPECT_EQ(IsActive(kGearMap), test.gearMap);
    EXPECT_EQ(IsActive(kCalculatedMap), test.calculatedMap);
  }
}

TEST_F(OrvWhl, TheGearMapsAreIndexedOnlyWhenGearAndSwitchAreMeasured) {
  RunModule();
  EXPECT_EQ(ecu()[kGearMap].horizontalInput, ecu().Id("GEAR_POS_0"));
  EXPECT_EQ(ecu()[kCalculatedMap].horizontalInput, ecu().Id("GEAR_POS_0"));

  Measure("PSH_SWITCH_0", false);
  host.Notify(ecu(), kSensorTable);
  EXPECT_EQ(ecu()[kGearMap].horizontalInput, kNoVariable);
  EXPECT_EQ(ecu()[kCalculatedMap].horizontalInput, kNoVariable);
}

TEST_F(OrvWhl, WithoutAnInputTableNothingIsJudgedButTheOutputsGoOff) {
  ecu()[kSensorTable].value = MakeTable(std::vector<Word>(15));
  ecu()[kConfig].value = 0x3;
  RunModule();
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_FALSE(ecu()[kConfig].errorMark.has_value());
  EXPECT_THAT(ecu().Written(kMode), ElementsAre(0));
  EXPECT_FALSE(IsActive(kDriving[0]));
  EXPECT_EQ(ecu().pages[kPage], false);
  EXPECT_TRUE(Save());
  Begin("DEBSETWHL");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kNotReceivedText)));
}

TEST_F(OrvWhl, RunFailsWithoutItsDescriptorOrItsNamedInputs) {
  const std::function<void(SimulatedEcu&)> spoils[] = {
      [](SimulatedEcu& ecu) { ecu.AddDescriptor("DSC_WHL", std::vector<int>(8, ecu.Id(kMode))); },
      [](SimulatedEcu& ecu) { ecu.AddDescriptor("DSC_WHL", std::vector<int>(10, ecu.Id(kMode))); },
      [](SimulatedEcu& ecu) { ecu.pages.erase(kPage); },
      [](SimulatedEcu& ecu) { ecu.Remove("PSH_SWITCH_0"); },
  };
  for (const auto& spoil : spoils) {
    NewMachine();
    spoil(ecu());
    RunModule();
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kMajorErrorHeading +
                                                  "Homogeneity control of driving wheels configuration "
                                                  "aborted.\nContact Torvane")));
    EXPECT_THAT(ecu().Ended(), ElementsAre("DSC_WHL"));
    EXPECT_FALSE(Save());
    EXPECT_THAT(Report(), Contains("Homogeneity control of driving wheels configuration aborted."));
  }
}

TEST_F(OrvWhl, ConnectionAsksForTheVariablesOfTheConfiguredGroups) {
  ecu()[kConfig].value = 0x10;
  ecu()["VIT_WHLDRV_1"].acquisitionB = 1;
  RunModule();
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(kDriving[0]));
  ecu().Forget();
  Call("CONSETWHL", "");
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(kDriving[0]));

  NewMachine(kOfflineSlot);
  RunModule();
  Call("CONSETWHL", "");
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
}

TEST_F(OrvWhl, TheDialogOffersOnlyMeasuredSourcesAndKeepsTheGroupsApart) {
  MeasureOnly(true, true, false);
  RunModule();
  Begin("DEBSETWHL", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Driving wheels configuration - Bench engine");
    EXPECT_TRUE(dialog.IsChecked(IDC_DRIVING_REAR));
    EXPECT_TRUE(dialog.IsChecked(IDC_NON_DRIVING_FRONT));
    EXPECT_FALSE(dialog.IsEnabled(IDC_DRIVING_VEHICLE_SPEED));
    EXPECT_FALSE(dialog.IsEnabled(IDC_NON_DRIVING_VEHICLE_SPEED));
    EXPECT_EQ(dialog.FocusedId(), IDC_DRIVING_REAR);
    // Tab reaches each group at its choice: an unchecked radio button would click itself on the focus.
    const auto tabStops = [&dialog] {
      std::vector<int> stops;
      for (int id = IDC_DRIVING_FRONT; id <= IDC_NO_NON_DRIVING; ++id) {
        if (GetWindowLongW(dialog.Item(id), GWL_STYLE) & WS_TABSTOP) stops.push_back(id);
      }
      return stops;
    };
    EXPECT_THAT(tabStops(), ElementsAre(IDC_DRIVING_REAR, IDC_NON_DRIVING_FRONT));

    dialog.Click(IDC_NON_DRIVING_REAR);
    EXPECT_TRUE(dialog.IsChecked(IDC_NO_DRIVING));
    dialog.Click(IDC_DRIVING_FRONT_AND_REAR);
    EXPECT_TRUE(dialog.IsChecked(IDC_NO_NON_DRIVING));
    dialog.Click(IDC_NON_DRIVING_CALCULATED);
    dialog.Click(IDC_NO_DRIVING);
    EXPECT_TRUE(dialog.IsChecked(IDC_NO_NON_DRIVING));
    EXPECT_FALSE(dialog.IsEnabled(IDC_NON_DRIVING_CALCULATED));
    dialog.Click(IDC_DRIVING_ENGINE_SPEED);
    dialog.Click(IDC_NON_DRIVING_CALCULATED);
    EXPECT_THAT(tabStops(), ElementsAre(IDC_DRIVING_ENGINE_SPEED, IDC_NON_DRIVING_CALCULATED));
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(0x110));
  Settle();
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_EQ(ModeWord(), 0x8003);
}

TEST_F(OrvWhl, AnErroneousWordOpensAsNoWheels) {
  ecu()[kConfig].value = 0x3;
  RunModule();
  Begin("DEBSETWHL", [](Dialog& dialog) {
    EXPECT_TRUE(dialog.IsChecked(IDC_NO_DRIVING));
    EXPECT_TRUE(dialog.IsChecked(IDC_NO_NON_DRIVING));
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(0));
}

TEST_F(OrvWhl, OkWritesOnlyAChangeAndTransmitsOnlyToAMachine) {
  RunModule();
  Begin("DEBSETWHL", [](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(ecu().Written(kConfig), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre("WCNF_WHL"));

  NewMachine(kOfflineSlot);
  RunModule();
  Begin("DEBSETWHL", sample.actions[0].confirm);
  EXPECT_THAT(ecu().Written(kConfig), ElementsAre(0x22));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre("WCNF_WHL"));
}

TEST_F(OrvWhl, ChecksWaitForTheDialogAndRunAtItsReset) {
  RunModule();
  Begin("DEBSETWHL", [this](Dialog& dialog) {
    Measure("ROUE_RPMMES_AVG", false);
    Measure("ROUE_RPMMES_AVD", false);
    host.Notify(ecu(), kSensorTable);
    EXPECT_THAT(Report(), IsEmpty());
    dialog.Cancel();
  });
  EXPECT_TRUE(Save());
  Reset();
  Settle();
  EXPECT_EQ(Finding(), kNotMeasured);
  EXPECT_FALSE(Save());
}

TEST_F(OrvWhl, ATransmissionErrorNamesTheConfiguration) {
  RunModule();
  ecu()[kConfig].errorCode = 3;
  Begin("DEBSETWHL", sample.actions[0].confirm);
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  Settle();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Driving wheels configuration\nFinal transmission error\n"
                                                "No answer from the machine\nAction aborted")));
  EXPECT_THAT(ecu().Ended(), ElementsAre("WCNF_WHL"));
}

TEST_F(OrvWhl, AClosedConfigurationIsNotWrittenFromTheDialog) {
  RunModule();
  user.tolerant = true;
  Begin("DEBSETWHL", [this](Dialog& dialog) {
    Measure("ROUE_RPMMES_AVG", false);
    host.Notify(ecu(), kSensorTable);
    ecu().Forget();
    Close();
    if (dialog.IsOpen()) sample.actions[0].confirm(dialog);
  });
  Settle();
  EXPECT_THAT(ecu().Written(kConfig), IsEmpty());
  // The check that waited for the dialog is not run on a closed module.
  Reset();
  Settle();
  EXPECT_THAT(ecu().Written(kMode), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_ERROR_MARK), IsEmpty());
}

}  // namespace
}  // namespace orv::sim
