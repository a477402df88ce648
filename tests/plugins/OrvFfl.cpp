#include "FuelTable.h"
#include "dialogs/WordSlider.h"
#include "resource.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kConfig[] = "CNF_FFL";
constexpr char kResetCommand[] = "RAZ_FFL";
constexpr char kSwitch[] = "SWITCH_FUELRST_0";  // Two-valued.
constexpr char kLevel[] = "LEVEL_DASHRST_0";    // 0 to 250.
constexpr char kTag[] = "ECNF_FFL";

constexpr char kNoVariable[] = "RESET EXTERNAL CONTROL NOT ENABLED";
constexpr char kLimitsWrong[] = "Error in selected values of consumption reset activation";

class OrvFfl : public PluginTest {
 protected:
  OrvFfl() : PluginTest("OrvFfl") {}

  // An empty name is no variable.
  EcuTable Config(const std::string& variable, Word minimum, Word maximum, Word flow) {
    const IdPair id = variable.empty() ? IdPair{} : IdPair::Of(ecu().Id(variable));
    return {16, 1, 2, id.low, id.high, minimum, maximum, flow};
  }

  void Start(const EcuTable& config) {
    NewMachine();
    ecu()[kConfig].value = config;
    RunModule();
  }
};

TEST_F(OrvFfl, ChecksOfTheConfiguration) {
  const struct {
    EcuTable config;
    Names report;
  } cases[] = {
      {{16, 1, 2, 0, 0xFFFF, 9, 7, 0}, {}},
      {MakeTable({1, 2, 0x1234, 0x7000, 9}),
       {"MAPFOLIO MAJOR ERROR", "This Mapfolio cannot be used and cannot be saved:",
        "Fuel consumption configuration not known by the ECU"}},
      {{16, 1, 3, 0, 0xFFFF, 0, 0, 100}, {"Unknown consumption configuration table structure"}},
      {{16, 1, 2, 0x1234, 0x7000, 0, 0, 100},
       {"Variable of consumption reset management not known by the ECU"}},
      {{}, {kLimitsWrong}},  // Minimum above maximum.
      {{}, {kLimitsWrong}},  // Beyond the variable's range.
      {{}, {}},
  };
  const EcuTable levels[] = {Config(kLevel, 10, 5, 1), Config(kLevel, 5, 251, 1), Config(kLevel, 0, 250, 1)};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const EcuTable config = cases[i].config.empty() ? levels[i - 4] : cases[i].config;
    Start(config);
    EXPECT_EQ(Report(), cases[i].report);
    EXPECT_EQ(ecu()[kConfig].errorMark, !cases[i].report.empty());
    EXPECT_EQ(Save(), cases[i].report.empty());
  }
}

TEST_F(OrvFfl, AnUnreadableRangeLetsAnyLimitsPassAndKeepsThem) {
  ecu().Refuse(HOST_GET_VAR_RANGE, kLevel);
  ecu()[kConfig].value = Config(kLevel, 300, 400, 5);
  RunModule();
  EXPECT_THAT(Report(), IsEmpty());
  // Their sliders, without room, do not pull them to 0 as they are drawn.
  Begin("DEBSETFFL", [](Dialog& dialog) {
    dialog.Paint();
    dialog.Ok();
  });
  EXPECT_THAT(Messages(), Contains(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().Written(kConfig), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

// The action's right decides which dialog opens; the title is asked for that dialog.
TEST_F(OrvFfl, TheRightIsAskedBeforeTheTitle) {
  RunModule();
  ecu().Forget();
  Begin("DEBSETFFL", [](Dialog& dialog) { dialog.Cancel(); });
  const auto first = [this](HostService service) {
    return std::ranges::find(ecu().log(), service, &Request::service) - ecu().log().begin();
  };
  EXPECT_LT(first(HOST_GET_ACTION_RIGHT), first(HOST_GET_MACHINE_NAME));
}

// The range can narrow after the check: the sliders then pull the limits to its ends, as they draw them.
TEST_F(OrvFfl, ALimitThatTheRangeNoLongerHoldsFollowsTheSlider) {
  ecu()[kConfig].value = Config(kLevel, 300, 400, 5);
  ecu()[kLevel].min = 0;
  ecu()[kLevel].max = 1000;
  RunModule();
  EXPECT_THAT(Report(), IsEmpty());
  ecu()[kLevel].max = 350;
  Begin("DEBSETFFL", [](Dialog& dialog) {
    dialog.Paint();
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), ElementsAre(Config(kLevel, 300, 350, 5)));
}

TEST_F(OrvFfl, EditIsWrittenTransmittedAndEndedAtItsTransmission) {
  Start(Config(kSwitch, 1, 1, 65500));
  Begin("DEBSETFFL", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Fuel consumption configuration Bench engine");
    EXPECT_EQ(dialog.Text(IDC_RESET_VARIABLE), "Consumption reset switch");
    EXPECT_EQ(dialog.Text(IDC_MINIMUM_VALUE), "On");
    dialog.Slide(IDC_MINIMUM_SLIDER, 5);  // A switch has only two values.
    EXPECT_EQ(dialog.Position(IDC_MINIMUM_SLIDER), 1);
    dialog.Spin(IDC_FLOW_SPIN_100, 1);
    EXPECT_EQ(dialog.Text(IDC_FLOW_VALUE), "65535");

    dialog.Choose(IDC_RESET_VARIABLE, "Dashboard reset level");
    dialog.Spin(IDC_MAXIMUM_SPIN_100, 3);
    dialog.Spin(IDC_MINIMUM_SPIN_10, -1);
    EXPECT_EQ(dialog.Text(IDC_MAXIMUM_VALUE), "250");
    EXPECT_EQ(dialog.Text(IDC_MINIMUM_VALUE), "0");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(Config(kLevel, 0, 250, 65535)));
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  Settle();
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

// OK writes before the dialog closes, so that a refusal is shown over it; nothing is sent then.
TEST_F(OrvFfl, TheSettingIsWrittenBeforeItsDialogCloses) {
  RunModule();
  EXPECT_TRUE(RefusalIsShownOverTheDialog("DEBSETFFL", kTag, kConfig,
                                          [](Dialog& dialog) { dialog.Spin(IDC_FLOW_SPIN_1, 1); }));
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
  EXPECT_THAT(ecu().Ended(), Contains(kTag));
}

TEST_F(OrvFfl, ReversedLimitsKeepTheDialogOpen) {
  Start(Config(kLevel, 20, 30, 100));
  Begin("DEBSETFFL", [this](Dialog& dialog) {
    dialog.Slide(IDC_MINIMUM_SLIDER, 7);
    dialog.Slide(IDC_MAXIMUM_SLIDER, 6);
    dialog.Ok();
    EXPECT_THAT(Messages(),
                ElementsAre("The reset activation minimum value must not be higher than the reset "
                            "activation maximum value"));
    EXPECT_TRUE(dialog.IsOpen());
    dialog.Choose(IDC_RESET_VARIABLE, kNoVariable);
    EXPECT_FALSE(dialog.IsEnabled(IDC_MINIMUM_SLIDER));
    EXPECT_FALSE(dialog.IsEnabled(IDC_MAXIMUM_SPIN_1));
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), ElementsAre(Config("", 0, 0, 100)));
}

TEST_F(OrvFfl, AMalformedTableIsEditedFromTheDefault) {
  Start(MakeTable({1, 2, 0, 0xFFFF, 3, 4}));
  Begin("DEBSETFFL", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Text(IDC_RESET_VARIABLE), kNoVariable);
    EXPECT_EQ(dialog.Text(IDC_FLOW_VALUE), "0");
    EXPECT_FALSE(dialog.IsEnabled(IDC_MINIMUM_SLIDER));
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), ElementsAre(EcuTable{16, 1, 2, 0, 0xFFFF, 0, 0, 0}));
}

TEST_F(OrvFfl, ErroneousLimitsAreBroughtIntoTheRangeAndTheDirectoryIsKept) {
  Start(EcuTable{16, 1, 3, ecu().Low(kLevel), ecu().High(kLevel), 300, 100, 7});
  Begin("DEBSETFFL", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Text(IDC_MINIMUM_VALUE), "250");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig),
              ElementsAre(EcuTable{16, 1, 3, ecu().Low(kLevel), ecu().High(kLevel), 250, 250, 7}));
}

TEST_F(OrvFfl, AUserWithoutTheRightToModifyOnlyLooks) {
  const struct {
    EcuTable config;
    std::vector<int> checked;
    std::vector<int> disabled;
  } cases[] = {
      {Config(kLevel, 300, 400, 420),
       {IDC_CALCULATED, IDC_EXTERNAL_RESET},
       {IDC_NOT_CALCULATED, IDC_NO_EXTERNAL_RESET}},
      {Config("", 0, 0, 420),
       {IDC_CALCULATED, IDC_NO_EXTERNAL_RESET},
       {IDC_NOT_CALCULATED, IDC_EXTERNAL_RESET}},
      {Config(kLevel, 0, 0, 0),
       {IDC_NOT_CALCULATED},
       {IDC_CALCULATED, IDC_NO_EXTERNAL_RESET, IDC_EXTERNAL_RESET}},
  };
  for (const auto& test : cases) {
    Start(test.config);
    ecu().actionRight = 0;
    Begin("DEBSETFFL", [&](Dialog& dialog) {
      EXPECT_EQ(dialog.templateId(), IDD_VIEW);
      for (const int id : test.checked) EXPECT_TRUE(dialog.IsChecked(id)) << id;
      for (const int id : test.disabled) EXPECT_FALSE(dialog.IsEnabled(id)) << id;
      dialog.Ok();
    });
    EXPECT_THAT(ecu().Written(kConfig), IsEmpty());
    EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
  }
}

TEST_F(OrvFfl, TheConsumptionIsResetAtOnce) {
  for (const int dialogId : {IDD_SETTING, IDD_VIEW}) {
    const int button = dialogId == IDD_SETTING ? IDC_RESET_NOW : IDC_VIEW_RESET_NOW;
    Start(Config("", 0, 0, 420));
    ecu().actionRight = dialogId == IDD_SETTING;
    Begin("DEBSETFFL", [&](Dialog& dialog) {
      dialog.Click(button);
      EXPECT_FALSE(dialog.IsEnabled(button));
      EXPECT_THAT(ecu().Written(kResetCommand), ElementsAre(1));
      EXPECT_THAT(ecu().Transmitted(kResetCommand), SizeIs(1));
      Settle();
      EXPECT_TRUE(dialog.IsEnabled(button));

      ecu().Refuse(HOST_WRITE_VALUE, kResetCommand);
      dialog.Click(button);
      EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
      EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
      dialog.Cancel();
    });
  }

  NewMachine(kOfflineSlot);
  RunModule();
  Begin("DEBSETFFL", [](Dialog& dialog) {
    EXPECT_FALSE(dialog.IsEnabled(IDC_RESET_NOW));
    dialog.Cancel();
  });
}

TEST_F(OrvFfl, ARestrictedVariableIsTheOnlyChoice) {
  ecu().AddListed("PILOT_RST", "Pilot reset", kClassSel | kClassPil);
  ecu().rights = kLimitedRights;
  ecu()[kConfig].value = Config("PILOT_RST", 3, 4, 5);
  RunModule();
  Begin("DEBSETFFL", [](Dialog& dialog) {
    EXPECT_THAT(dialog.Entries(IDC_RESET_VARIABLE), ElementsAre("Pilot reset"));
    EXPECT_FALSE(dialog.IsEnabled(IDC_MINIMUM_SLIDER));
    dialog.Choose(IDC_RESET_VARIABLE, "Pilot reset");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), IsEmpty());
}

TEST_F(OrvFfl, ATableNotReceivedIsNotEdited) {
  ecu()[kConfig].status = AttributeClass::NotReceived;
  RunModule();
  Begin("DEBSETFFL");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kNotReceivedText)));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

TEST_F(OrvFfl, AChangeUnderTheDialogIsCheckedAtTheReset) {
  RunModule();
  Begin("DEBSETFFL", [this](Dialog& dialog) {
    EXPECT_EQ(dialog.Help(IDC_RESET_FRAME).substr(0, 20), "To control the reset");
    EXPECT_EQ(dialog.Help(IDC_MAXIMUM_LABEL).substr(0, 20), "Once selected the va");
    EXPECT_EQ(dialog.Help(IDC_FLOW_SPIN_1).substr(0, 20), "To allow the ECU to ");
    EXPECT_EQ(dialog.Help(IDC_NOTE), "");
    Change(kConfig, Config(kLevel, 9, 8, 1));
    EXPECT_THAT(Report(), IsEmpty());
    dialog.Cancel();
  });
  Settle();
  EXPECT_THAT(Report(), ElementsAre(kLimitsWrong));
}

TEST_F(OrvFfl, ASecondEditTakesTheFirstOneOver) {
  RunModule();
  Begin("DEBSETFFL", [this](Dialog& first) {
    Begin("DEBSETFFL", "ECNF_FFL2", [](Dialog& second) { second.Cancel(); });
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyCalibrationText)));
    EXPECT_FALSE(first.IsOpen());
  });
  EXPECT_THAT(ecu().Ended(), ElementsAre("ECNF_FFL2"));
}

TEST_F(OrvFfl, ATransmissionErrorIsShownWithoutCaption) {
  RunModule();
  ecu()[kConfig].errorCode = 2;
  Begin("DEBSETFFL", [](Dialog& dialog) {
    dialog.Spin(IDC_FLOW_SPIN_1, 1);
    dialog.Ok();
  });
  Settle();
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine("Final transmission error\nNo answer from the machine\nAction aborted")));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

TEST_F(OrvFfl, TheLimitsStayWordsWhateverTheVariablesRange) {
  ecu()[kLevel].min = -100;
  ecu()[kLevel].max = 70000;
  ecu()[kConfig].value = Config(kLevel, 0, 0xFFFF, 5);
  RunModule();
  EXPECT_THAT(Report(), IsEmpty());
  Begin("DEBSETFFL", [](Dialog& dialog) {
    dialog.Spin(IDC_MINIMUM_SPIN_1, -1);
    dialog.Spin(IDC_MAXIMUM_SPIN_1, 1);
    EXPECT_EQ(dialog.Position(IDC_MINIMUM_SLIDER), 0);
    EXPECT_EQ(dialog.Position(IDC_MAXIMUM_SLIDER), 0xFFFF);
    dialog.Spin(IDC_FLOW_SPIN_1, 1);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), ElementsAre(Config(kLevel, 0, 0xFFFF, 6)));
}

// A copy that the host replaced without a check is not trusted to be the table.
TEST_F(OrvFfl, AShorterCopyUnderAnUnchangedStateIsEditedFromTheDefault) {
  RunModule();
  ecu()[kConfig].status = AttributeClass::NotReceived;
  Change(kConfig, MakeTable({1, 2, 0}));
  ecu()[kConfig].status = AttributeClass::Usable;
  Begin("DEBSETFFL", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Text(IDC_RESET_VARIABLE), kNoVariable);
    EXPECT_EQ(dialog.Text(IDC_FLOW_VALUE), "0");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), ElementsAre(EcuTable{16, 1, 2, 0, 0xFFFF, 0, 0, 0}));
}

// The host comes back in from inside the title's and the rights' requests with another table. The dialog
// edits the table that it admitted; an OK that changed nothing writes nothing over the newer one.
TEST_F(OrvFfl, TheDialogEditsTheTableThatWasAdmitted) {
  for (const HostService service : {HOST_GET_MACHINE_NAME, HOST_GET_ACTION_RIGHT}) {
    for (const bool edits : {false, true}) {
      for (const EcuTable& newer : {Config(kLevel, 10, 20, 900), MakeTable({1, 2, 0})}) {
        SCOPED_TRACE(testing::Message()
                     << service << (edits ? " edited " : " untouched ") << Describe(newer));
        Start(Config(kSwitch, 1, 1, 500));
        bool reshaped = false;
        host.intercept = [&](const Request& request, const std::function<Response()>& serve) {
          const Response response = serve();
          if (request.service == service && !std::exchange(reshaped, true)) Change(kConfig, newer);
          return response;
        };
        Begin("DEBSETFFL", [&](Dialog& dialog) {
          EXPECT_EQ(dialog.Text(IDC_RESET_VARIABLE), "Consumption reset switch");
          EXPECT_EQ(dialog.Text(IDC_FLOW_VALUE), "500");
          if (edits) dialog.Spin(IDC_FLOW_SPIN_1, 1);
          dialog.Ok();
        });
        host.intercept = nullptr;
        EXPECT_TRUE(reshaped);
        EXPECT_EQ(ecu().Written(kConfig),
                  edits ? std::vector<Payload>{Config(kSwitch, 1, 1, 501)} : std::vector<Payload>{});
        Reset();
        Settle();
      }
    }
  }
}

TEST_F(OrvFfl, AClosedConfigurationIsNeitherWrittenNorChecked) {
  RunModule();
  user.tolerant = true;
  Begin("DEBSETFFL", [this](Dialog& dialog) {
    Change(kConfig, Config(kLevel, 9, 8, 1));
    ecu().Forget();
    Close();
    if (dialog.IsOpen()) {
      dialog.Spin(IDC_FLOW_SPIN_1, 1);
      dialog.Ok();
    }
  });
  Settle();
  Reset();
  Settle();
  EXPECT_THAT(ecu().Written(kConfig), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_ERROR_MARK), IsEmpty());
  // Nor is the reset variable of the table looked at.
  EXPECT_THAT(ecu().NamesAsked(HOST_GET_VAR_RANGE), IsEmpty());
}

TEST(OrvFflSteps, ArrowsStopAtTheEndsOfTheRange) {
  const struct {
    Word value;
    int step;
    ValueRange range;
    Word result;
  } cases[] = {
      {65500, 100, {0, 0xFFFF}, 0xFFFF},
      {5, -10, {0, 0xFFFF}, 0},
      {0, -1, {0, 0xFFFF}, 0},
      {250, 1, {0, 250}, 250},
      {3, -10, {0, 250}, 0},
      {7, 10, {0, 0}, 7},
      {7, -10, {0, 0}, 0},
      {0xFFFF, 1, {0, 0xFFFF}, 0xFFFF},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(StepWord(test.value, test.step, test.range), test.result) << test.value << " " << test.step;
  }
}

}  // namespace
}  // namespace orv::sim
