#include "resource.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kConfig[] = "CNF_RSW";
constexpr char kInput[] = "ANA_RACE_0";
constexpr char kSwitch[] = "SWI_RACE_0";

constexpr char kOutOfRange[] = "Minimum or maximum value of the measurement value is overpassed";
constexpr char kUnknownTable[] = "Race switch configuration not known by the ECU";
const std::string kNotReceived =
    "Race switch configuration has not been received from the machine\n\nThe setting can not be done yet";

class OrvRsw : public PluginTest {
 protected:
  OrvRsw() : PluginTest("OrvRsw") {}

  void SetRange(int min, int max) {
    ecu()[kInput].min = min;
    ecu()[kInput].max = max;
  }
  // Makes the switch an input of its own, not calculated from the analog one.
  void Uncalculate() { DeclareInput(ecu(), kSwitch, kMeasuredInput); }
};

TEST_F(OrvRsw, BothLevelsMustLieWithinTheRange) {
  const struct {
    EcuTable table;
    Names report;
  } cases[] = {
      {MakeTable({100, 5000}), {}},
      {MakeTable({5000, 100}), {}},
      {MakeTable({3000, 3000}), {}},
      {MakeTable({5001, 1000}), {kOutOfRange}},
      {MakeTable({1000, 99}), {kOutOfRange}},
      {MakeTable({1000}), {kUnknownTable}},
      {MakeTable({1000, 1000, 1000}), {kUnknownTable}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(Describe(test.table));
    NewMachine();
    SetRange(100, 5000);
    ecu()[kConfig].value = test.table;
    RunModule();
    EXPECT_EQ(Report(), test.report);
    EXPECT_EQ(Save(), test.report.empty());
    EXPECT_EQ(ecu()[kConfig].errorMark, !test.report.empty());
  }
}

TEST_F(OrvRsw, ASwitchThatIsNotCalculatedIsNotChecked) {
  const std::function<void()> uncalculations[] = {
      [this] { Uncalculate(); },
      [this] {
        std::vector<int> descriptor = ecu()["DSC_RSW"].value.integers();
        descriptor[3] = ecu().Add("SWI_UNDECLARED", "Undeclared switch").id;
        ecu()["DSC_RSW"].value = Payload::Integers(descriptor);
      },
      [this] { ecu()[kSensorTable].value = MakeTable(std::vector<Word>(18)); },
      [this] { ecu()[kSensorTable].status = AttributeClass::UsableWithErrors; },
  };
  for (const auto& uncalculate : uncalculations) {
    NewMachine();
    ecu()[kConfig].value = MakeTable({1});
    uncalculate();
    RunModule();
    EXPECT_THAT(Report(), IsEmpty());
    EXPECT_TRUE(Save());
    EXPECT_EQ(ecu()[kConfig].errorMark, false);
  }
}

TEST_F(OrvRsw, WithoutItsRangeTheLastVerdictStands) {
  ecu()[kConfig].value = MakeTable({9000, 0});
  RunModule();
  ecu().Refuse(HOST_GET_VAR_RANGE, kInput);
  Change(kConfig, MakeTable({1000, 0}));
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  // The document stays refused, and the report says why.
  EXPECT_THAT(Report(), ElementsAre(kOutOfRange));
  EXPECT_FALSE(Save());
  EXPECT_EQ(ecu()[kConfig].errorMark, true);

  Begin("DEBSETRSW");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().Ended(), ElementsAre("ESETRSW"));
}

TEST_F(OrvRsw, TheDialogShowsTheAnalogInput) {
  RunModule();
  Begin("DEBSETRSW", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Calculated race switch setting Bench engine");
    EXPECT_EQ(dialog.Text(IDC_ON_FRAME), "Race switch voltage level tuning for ON state");
    EXPECT_EQ(dialog.Text(IDC_OFF_FRAME), "Race switch voltage level tuning for OFF state");
    EXPECT_EQ(dialog.Text(IDC_ON_VALUE), "3500 mV");
    EXPECT_EQ(dialog.Position(IDC_OFF_SLIDER), 1500);
    EXPECT_THAT(dialog.Text(IDC_NOTE), StartsWith("For calculated switches, you have to give"));
    EXPECT_THAT(dialog.Help(IDC_ON_LABEL), StartsWith("Select the measurement limit value for ON switch"));
    EXPECT_THAT(dialog.Help(IDC_OFF_LABEL), StartsWith("Select the measurement limit value for OFF switch"));
    EXPECT_EQ(dialog.Help(IDC_NOTE), "");
    dialog.Slide(IDC_OFF_SLIDER, 2000);
    dialog.Spin(IDC_OFF_SPIN, -3);
    EXPECT_EQ(dialog.Text(IDC_OFF_VALUE), "1997 mV");
    dialog.Spin(IDC_ON_SPIN, 2);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(MakeTable({3502, 1997})));
  EXPECT_TRUE(host.HasRunningAction(ecu()));
  Settle();
  EXPECT_FALSE(host.HasRunningAction(ecu()));
}

// OK writes before the dialog closes, so that a refusal is shown over it; nothing is sent then.
TEST_F(OrvRsw, TheLevelsAreWrittenBeforeTheirDialogCloses) {
  RunModule();
  EXPECT_TRUE(RefusalIsShownOverTheDialog("DEBSETRSW", "ESETRSW", kConfig,
                                          [](Dialog& dialog) { dialog.Spin(IDC_ON_SPIN, 2); }));
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
  EXPECT_THAT(ecu().Ended(), Contains("ESETRSW"));
}

// The title is made before the dialog reads the range; a redraw of a slider whose level stays asks nothing.
TEST_F(OrvRsw, TheDialogAsksTheHostInItsOrder) {
  RunModule();
  ecu().Forget();
  Begin("DEBSETRSW", [this](Dialog& dialog) {
    EXPECT_THAT(ecu().Steps({{HOST_GET_MACHINE_NAME, "title"}, {HOST_GET_VAR_RANGE, "range"}}, {"", kInput}),
                ElementsAre("title ", "range ANA_RACE_0"));
    EXPECT_THAT(ecu().Requests(HOST_FORMAT_VALUE, kInput),
                ElementsAre(Payload::Integers({0, 3500}), Payload::Integers({0, 1500})));
    ecu().Forget();
    dialog.Paint();
    EXPECT_THAT(ecu().Requests(HOST_FORMAT_VALUE, kInput), IsEmpty());
    EXPECT_EQ(dialog.Text(IDC_ON_VALUE), "3500 mV");
    dialog.Cancel();
  });
}

// A box for each refused text, whose closing draws the slider again, would never end: one is shown, and
// the texts go on being asked silently as the levels move.
TEST_F(OrvRsw, ARefusedValueTextIsShownOnceADialog) {
  RunModule();
  ecu().Refuse(HOST_FORMAT_VALUE, kInput);
  Begin("DEBSETRSW", [this](Dialog& dialog) {
    for (int paint = 0; paint < 3; ++paint) dialog.Paint();
    ecu().Forget();
    dialog.Spin(IDC_ON_SPIN, -1);
    dialog.Paint();
    EXPECT_THAT(ecu().Requests(HOST_FORMAT_VALUE, kInput), ElementsAre(Payload::Integers({0, 3499})));
    EXPECT_EQ(dialog.Text(IDC_ON_VALUE), "");
    dialog.Cancel();
  });
  EXPECT_THAT(Messages(), SizeIs(1));
}

TEST_F(OrvRsw, LevelsStayWithinTheRangeAndWithinAWord) {
  SetRange(-1000, 70000);
  ecu()[kConfig].value = MakeTable({65534, 0});
  RunModule();
  Begin("DEBSETRSW", [](Dialog& dialog) {
    dialog.Spin(IDC_ON_SPIN, 3);
    dialog.Spin(IDC_OFF_SPIN, -3);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), ElementsAre(MakeTable({65535, 0})));
}

TEST_F(OrvRsw, AFaultyTableOpensWithinTheRange) {
  const struct {
    EcuTable table;
    EcuTable opened;
  } cases[] = {
      {MakeTable({1}), MakeTable({5000, 100})},
      {MakeTable({6000, 50}), MakeTable({5000, 100})},
      {MakeTable({4000, 200}), MakeTable({4000, 200})},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(Describe(test.table));
    NewMachine();
    SetRange(100, 5000);
    ecu()[kConfig].value = test.table;
    RunModule();
    Begin("DEBSETRSW", [](Dialog& dialog) {
      dialog.Paint();
      dialog.Ok();
    });
    EXPECT_EQ(ecu().Written(kConfig),
              test.table == test.opened ? std::vector<Payload>{} : std::vector<Payload>{test.opened});
  }
}

// The range can narrow after the check: the sliders then show the levels at its ends, and OK keeps that.
TEST_F(OrvRsw, ALevelThatTheRangeNoLongerHoldsFollowsTheSlider) {
  RunModule();
  SetRange(2000, 3000);
  Begin("DEBSETRSW", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Text(IDC_ON_VALUE), "3500 mV");
    dialog.Paint();
    EXPECT_EQ(dialog.Text(IDC_ON_VALUE), "3000 mV");
    EXPECT_EQ(dialog.Text(IDC_OFF_VALUE), "2000 mV");
    dialog.Paint();
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), ElementsAre(MakeTable({3000, 2000})));
}

TEST_F(OrvRsw, AShortTableUnderACheckThatWaitsIsRepaired) {
  RunModule();
  Begin("DEBSETRSW", [this](Dialog& dialog) {
    Change(kConfig, MakeTable({1}));
    EXPECT_THAT(Report(), IsEmpty());
    dialog.Cancel();
  });
  Begin("DEBSETRSW", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Position(IDC_ON_SLIDER), 5000);
    dialog.Cancel();
  });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));
  Settle();
  EXPECT_THAT(Report(), ElementsAre(kUnknownTable));
}

TEST_F(OrvRsw, ASecondBeginWhileTheDialogIsShownIsEnded) {
  RunModule();
  Begin("DEBSETRSW", [this](Dialog& dialog) {
    Begin("DEBSETRSW", "ESECOND", {});
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));
    EXPECT_THAT(ecu().Ended(), ElementsAre("ESECOND"));
    EXPECT_TRUE(dialog.IsOpen());
    dialog.Cancel();
  });
}

// While the written table is still being transmitted, a new action takes over. Its own write is refused,
// and what the host holds is transmitted once more.
TEST_F(OrvRsw, AfterATakeOverARefusedWriteStillTransmitsWhatWasWritten) {
  RunModule();
  Begin("DEBSETRSW", [](Dialog& dialog) {
    dialog.Spin(IDC_ON_SPIN, -1);
    dialog.Ok();
  });
  const Payload written = ecu()[kConfig].value;
  ecu().Refuse(HOST_WRITE_VALUE, kConfig);
  Begin("DEBSETRSW", "ESECOND", [](Dialog& dialog) {
    dialog.Spin(IDC_OFF_SPIN, -1);
    dialog.Ok();
  });
  ecu().Behave();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText), OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(written, written));
  Settle();
}

TEST_F(OrvRsw, TheSensorTableIsFollowedButNotCheckedUnderTheDialog) {
  ecu()[kConfig].value = MakeTable({9000, 0});
  RunModule();
  EXPECT_THAT(Report(), ElementsAre(kOutOfRange));
  Begin("DEBSETRSW", [this](Dialog& dialog) {
    Uncalculate();
    host.Notify(ecu(), kSensorTable);
    EXPECT_THAT(Report(), ElementsAre(kOutOfRange));
    dialog.Cancel();
  });
  Settle();
  EXPECT_THAT(Report(), ElementsAre(kOutOfRange));
  host.Notify(ecu(), kSensorTable);
  EXPECT_THAT(Report(), IsEmpty());
}

TEST_F(OrvRsw, ATableNotReceivedCannotBeSet) {
  ecu()[kConfig].status = AttributeClass::NotReceived;
  RunModule();
  EXPECT_TRUE(Save());
  Begin("DEBSETRSW");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kNotReceived)));
}

TEST_F(OrvRsw, ClosingUnderTheDialogChecksNothingLater) {
  RunModule();
  Begin("DEBSETRSW", [this](Dialog& dialog) {
    Change(kConfig, MakeTable({1}));
    dialog.Spin(IDC_ON_SPIN, 1);
    Close();
    EXPECT_FALSE(dialog.IsOpen());
  });
  ecu().Forget();
  Settle();
  EXPECT_THAT(ecu().Written(kConfig), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_ERROR_MARK), IsEmpty());
}

}  // namespace
}  // namespace orv::sim
