#include "SelfLearning.h"
#include "ecu/EcuMap.h"
#include "resource.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kCommand[] = "APR_CMD_0";
constexpr char kState[] = "APR_STATE_0";
constexpr char kRecord[] = "APR_DATA";
constexpr char kTimeMap[] = "MAP_APRTIME";
constexpr char kQualityMap[] = "MAP_APRQUAL";
constexpr char kLambda[] = "LAMBDA_0";
constexpr char kTag[] = "ESELF_LEARNING";

enum { kOff, kWaiting, kActive, kRecording };

const std::string kImpossible = "SELF LEARNING IMPOSSIBLE";

class OrvApr : public PluginTest {
 protected:
  OrvApr() : PluginTest("OrvApr") {}

  void Load() {
    RunModule();
    Settle();
    ecu().Forget();
  }
  void Tick() {
    host.Tick(ecu(), 100);
    Settle();
  }
  // Clicks a button and lets the host answer.
  void Press(Dialog& dialog, int button) {
    dialog.Click(button);
    Settle();
  }
  void SetCell(const std::string& map, std::size_t cell, Word value) {
    ecu()[map].SetWord(EcuMap::kHeaderWords + 3 + 4 + cell, value);
  }
  std::vector<Word> Cells(const Payload& map) { return EcuMap::From(map.words())->cells; }
  std::optional<bool> RulesState() {
    EXPECT_EQ(ecu().pages["RPAG_LEARNING"], ecu().functions["RFNC_LEARNING"]);
    return ecu().functions["RFNC_LEARNING"];
  }
};

TEST_F(OrvApr, TheLoadSwitchesTheLearningCommandOff) {
  ecu()[kCommand].value = 1;
  RunModule();
  EXPECT_THAT(ecu().Written(kCommand), ElementsAre(0));
  EXPECT_THAT(ecu().Transmitted(kCommand), ElementsAre(0));
  EXPECT_EQ(RulesState(), true);

  NewMachine(kOfflineSlot);
  ecu()[kCommand].value = 1;
  RunModule();
  EXPECT_THAT(ecu().Written(kCommand), ElementsAre(0));
  EXPECT_THAT(ecu().Transmitted(kCommand), IsEmpty());
}

TEST_F(OrvApr, TheTablesAreCheckedAndOnlyTheRecordIsMarked) {
  const struct {
    std::string label;
    std::function<void(SimulatedEcu&)> spoil;
    Names report;
    std::optional<bool> recordMark;
  } cases[] = {
      {"short record",
       [](SimulatedEcu& ecu) {
         ecu[kRecord].value = MakeTable({1, 2, 3});
       },
       {kImpossible, "MAPFOLIO MAJOR ERROR", "This Mapfolio cannot be used and cannot be saved:",
        "Self learning data configuration not known by the ECU"},
       true},
      {"quality above 5000",
       [this](SimulatedEcu&) { SetCell(kQualityMap, 5, 5001); },
       {kImpossible, "Unknown injection self learning quality map configuration"},
       std::nullopt},
      {"time axis",
       [](SimulatedEcu& ecu) { ecu[kTimeMap].SetWord(EcuMap::kHeaderWords + 1, 1000); },
       {kImpossible, "Unknown injection time map configuration"},
       std::nullopt},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.label);
    NewMachine();
    test.spoil(ecu());
    RunModule();
    EXPECT_EQ(Report(), test.report);
    EXPECT_EQ(ecu()[kRecord].errorMark, test.recordMark);
    EXPECT_FALSE(Save());
    Begin("DEBSETAPR");
    Settle();
    if (test.recordMark) {
      EXPECT_THAT(Messages(),
                  ElementsAre(OnMachine(kMajorErrorHeading + "Command format unknown\nAction canceled")));
      EXPECT_EQ(RulesState(), false);
    } else {
      EXPECT_TRUE(user.Window(IDD_LEARNING));
      EXPECT_EQ(RulesState(), true);
    }
  }
}

TEST_F(OrvApr, AMalformedRecordIsNotLoweredToAnErrorByFaultyMaps) {
  ecu()[kRecord].value = MakeTable({1, 2, 3});
  RunModule();
  SetCell(kQualityMap, 0, 5001);
  host.Notify(ecu(), kQualityMap);
  EXPECT_THAT(Report(),
              ElementsAre(kImpossible, _, _, "Self learning data configuration not known by the ECU",
                          "Unknown injection self learning quality map configuration"));
  Begin("DEBSETAPR");
  Settle();
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Command format unknown")));
}

TEST_F(OrvApr, UnreceivedTablesAreNotJudgedAndRefuseLearning) {
  ecu()[kRecord].status = AttributeClass::NotReceived;
  ecu()[kRecord].value = MakeTable({});
  RunModule();
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_TRUE(Save());
  Begin("DEBSETAPR");
  Settle();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(
                              "The data to be tuned have not been received from the machine\n\nThe function "
                              "can not be yet executed")));
}

TEST_F(OrvApr, RulesNeedAFunctionAndTheirKeyMeasured) {
  DeclareInput(ecu(), kLambda, kUnmeasuredInput);
  RunModule();
  EXPECT_EQ(RulesState(), false);
  DeclareInput(ecu(), kLambda);
  host.Notify(ecu(), kSensorTable);
  EXPECT_EQ(RulesState(), true);

  NewMachine();
  ecu()["RUL_APR"].value = "CN0=LAMBDA_0 SUP=RPAG_LEARNING";
  RunModule();
  EXPECT_EQ(ecu().pages["RPAG_LEARNING"], false);

  NewMachine();
  ecu()["RUL_APR"].value = "FNC=RFNC_LEARNING CN0=LAMBDA_0";
  RunModule();
  EXPECT_THAT(Messages(),
              ElementsAre(HasSubstr("Homogeneity control of self learning configuration aborted.")));
}

TEST_F(OrvApr, LearningThatThePlugInDidNotAskForIsUndone) {
  Load();
  Change(kState, kActive);
  EXPECT_THAT(ecu().Transmitted(kCommand), ElementsAre(0));
  Settle();  // The echo of that write.
  Change(kCommand, 1);
  EXPECT_THAT(ecu().Written(kCommand), ElementsAre(0, 0));
  EXPECT_THAT(ecu().Transmitted(kCommand), ElementsAre(0, 0));

  NewMachine(kOfflineSlot);
  Load();
  Change(kState, kWaiting);
  EXPECT_THAT(ecu().Written(kCommand), ElementsAre(0));
  EXPECT_THAT(ecu().Transmitted(kCommand), IsEmpty());
}

TEST_F(OrvApr, ARunLearnsEachRecordIntoBothMaps) {
  Load();
  const EcuTable times = ecu()[kTimeMap].value.words();
  Begin("DEBSETAPR", [this](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Injection time self learning calculation - Bench engine");
    EXPECT_TRUE(dialog.IsEnabled(IDC_CONTINUE_LEARNING));
    Press(dialog, IDC_START_LEARNING);
    EXPECT_FALSE(dialog.IsEnabled(IDC_START_LEARNING));
    EXPECT_FALSE(dialog.IsEnabled(IDC_CONTINUE_LEARNING));
    EXPECT_EQ(dialog.Text(IDC_STATE), "WAITING");
    Tick();
    Tick();
    EXPECT_EQ(dialog.Text(IDC_STATE), "ACTIVE");
    dialog.Ok();
    EXPECT_TRUE(dialog.IsOpen());
  });
  EXPECT_THAT(ecu().Transmitted(kCommand), ElementsAre(1));
  // The first record, at the third tick: 5000 rpm, load 20, 20 short. 4000 x 20 / 2048 = 39 more.
  EXPECT_THAT(ecu().Requests(HOST_TRANSFER, kRecord), ElementsAre(1));
  ASSERT_THAT(ecu().Transmitted(kTimeMap), SizeIs(1));
  ASSERT_THAT(ecu().Transmitted(kQualityMap), SizeIs(1));
  EXPECT_EQ(Cells(ecu()[kTimeMap].value)[8], 4039);
  EXPECT_EQ(Cells(ecu()[kQualityMap].value)[8], 4999);
  EXPECT_EQ(ecu()[kTimeMap].value.words().size(), times.size());
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_TRUE(host.HasRunningAction(ecu()));

  // Stop ends the action; the host's RST then closes the window and switches the command off.
  user.Window(IDD_LEARNING)->Cancel();
  Settle();
  EXPECT_FALSE(user.Window(IDD_LEARNING));
  EXPECT_EQ(ecu()[kCommand].value, 0);
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

TEST_F(OrvApr, TheTimesAreSentAfterEveryStepTheQualitiesOnlyWhenChanged) {
  SetCell(kQualityMap, 0, 5000);
  Load();
  Begin("DEBSETAPR", [this](Dialog& dialog) {
    Press(dialog, IDC_CONTINUE_LEARNING);
    // Half a cell between its speeds rates 4999, below the cell's 5000.
    Change(kRecord, MakeTable({1000, 2000, 20, 20, 1000, 20, 0x9000}));
    Settle();
    dialog.Cancel();
  });
  EXPECT_THAT(ecu().Transmitted(kTimeMap), ElementsAre(ecu()[kTimeMap].value));
  EXPECT_THAT(ecu().Written(kQualityMap), IsEmpty());
}

TEST_F(OrvApr, EnterDoesNothingAndEscapeStopsTheLearning) {
  Load();
  Begin("DEBSETAPR", [this](Dialog& dialog) {
    dialog.Press(VK_RETURN);
    Settle();
    EXPECT_THAT(ecu().Ended(), IsEmpty());
    dialog.Press(VK_ESCAPE);
    EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
    EXPECT_TRUE(dialog.IsOpen());
  });
}

TEST_F(OrvApr, TheRecordIsAskedForOnceInEachRecordState) {
  Load();
  Begin("DEBSETAPR", [this](Dialog& dialog) {
    Press(dialog, IDC_CONTINUE_LEARNING);
    for (const int state : {kRecording, kRecording, kActive, kRecording}) Change(kState, state);
    Dialog(dialog).Cancel();
  });
  EXPECT_THAT(ecu().Requests(HOST_TRANSFER, kRecord), ElementsAre(1, 1));
}

TEST_F(OrvApr, StartingAfreshAsksFirstWhenSomethingWasLearned) {
  SetCell(kQualityMap, 3, 4000);
  Load();
  Begin("DEBSETAPR", [this](Dialog& dialog) {
    user.AnswerNext([] { return IDNO; });
    Press(dialog, IDC_START_LEARNING);
    EXPECT_THAT(Messages(), ElementsAre("This will reset all the previous learning.\nContinue ?"));
    EXPECT_THAT(ecu().Written(kCommand), IsEmpty());
    Press(dialog, IDC_START_LEARNING);
    EXPECT_THAT(Messages(), SizeIs(1));
    dialog.Cancel();
  });
  // Only the qualities start again.
  EXPECT_THAT(ecu().Written(kQualityMap), SizeIs(1));
  EXPECT_EQ(Cells(ecu()[kQualityMap].value), std::vector<Word>(12));
  EXPECT_THAT(ecu().Written(kTimeMap), IsEmpty());
}

TEST_F(OrvApr, AResetUnderTheQuestionLeavesTheLearningUnstarted) {
  SetCell(kQualityMap, 3, 4000);
  Load();
  Begin("DEBSETAPR", [this](Dialog& dialog) {
    user.AnswerNext([this] {
      Reset();
      return IDYES;
    });
    Press(dialog, IDC_START_LEARNING);
    EXPECT_THAT(Messages(), SizeIs(1));
    EXPECT_FALSE(dialog.IsOpen());
  });
  EXPECT_THAT(ecu().Written(kCommand), ElementsAre(0));
  EXPECT_THAT(ecu().Ended(), IsEmpty());
}

// The host may come back in with RST from inside the write of the learning command, or the reading of the
// link that follows: the command must not stay on, nor be sent, once the action is gone.
TEST_F(OrvApr, AResetDuringTheLearningCommandLeavesItOff) {
  for (const HostService during : {HOST_WRITE_VALUE, HOST_GET_LINK_STATE}) {
    SCOPED_TRACE(during);
    NewMachine();
    Load();
    bool reset = false;
    Begin("DEBSETAPR", [&](Dialog& dialog) {
      ecu().On(during, {}, [&](const Request&) -> std::optional<Response> {
        if (!std::exchange(reset, true)) Reset();
        return std::nullopt;
      });
      Press(dialog, IDC_CONTINUE_LEARNING);
      EXPECT_FALSE(dialog.IsOpen());
    });
    ecu().Behave();
    Settle();
    EXPECT_TRUE(reset);
    EXPECT_EQ(ecu()[kCommand].value, 0);
    EXPECT_THAT(ecu().Transmitted(kCommand), testing::Each(0));
    EXPECT_THAT(ecu().Ended(), IsEmpty());
  }
}

// An off that did not get through at RST goes again at the next call for the machine, whatever it is
// about; at the latest as the plug-in is unloaded. The user has been told once.
TEST_F(OrvApr, AnOffThatDidNotGetThroughIsSentAgainLater) {
  const struct {
    HostService refused;
    const char* next;
    std::function<void()> call;
  } cases[] = {
      {HOST_WRITE_VALUE, "CLS", [this] { Close(); }},
      {HOST_TRANSFER, "a record outside learning", [this] { Call("DATSETAPR", kRecord); }},
      {HOST_WRITE_VALUE, "a tick", [this] { Call("TIMSETAPR", ""); }},
      {HOST_TRANSFER, "a FEM of the quality map", [this] { Call("FEQSETAPR", kQualityMap); }},
      {HOST_WRITE_VALUE, "a FEM of the time map", [this] { Call("FETSETAPR", kTimeMap); }},
      {HOST_TRANSFER, "unloading", [this] { host.Unload(plugin); }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.next);
    NewMachine();
    Load();
    Begin("DEBSETAPR", [&](Dialog& dialog) {
      Press(dialog, IDC_CONTINUE_LEARNING);
      ecu().Refuse(test.refused, kCommand);
      Reset();
      ecu().Behave();
    });
    EXPECT_THAT(Messages(), SizeIs(1));
    EXPECT_THAT(ecu().Transmitted(kCommand), ElementsAre(1));
    test.call();
    EXPECT_THAT(ecu().Transmitted(kCommand), ElementsAre(1, 0));
    EXPECT_THAT(Messages(), IsEmpty());
  }
}

// An off that the host keeps refusing to transmit goes again at each later call, but not at the
// notification that its own write brings back: that would call for the next one without end.
TEST_F(OrvApr, AnOffThatIsRefusedAgainWaitsForACallOtherThanItsOwnEcho) {
  ecu().Refuse(HOST_TRANSFER, kCommand);
  RunModule();
  Settle();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  // The load's own off, then once at the notification of the load's write.
  EXPECT_THAT(ecu().Requests(HOST_TRANSFER, kCommand), SizeIs(2));
  Begin("DEBSETAPR", [this](Dialog& dialog) {
    Settle();
    EXPECT_THAT(ecu().Requests(HOST_TRANSFER, kCommand), SizeIs(3));
    ecu().Behave();
    Tick();
    EXPECT_THAT(ecu().Transmitted(kCommand), ElementsAre(0));
    dialog.Cancel();
  });
  EXPECT_THAT(Messages(), IsEmpty());
}

// The off that unloading sends goes once: its answer cannot come any more.
TEST_F(OrvApr, UnloadingSendsTheOffOnce) {
  Load();
  Begin("DEBSETAPR", [this](Dialog& dialog) { Press(dialog, IDC_START_LEARNING); });
  ecu().Forget();
  host.Unload(plugin);
  EXPECT_THAT(ecu().Transmitted(kCommand), ElementsAre(0));
}

// The FEM of an off sent again under the open dialog is not the FEM of the dialog's learning command.
TEST_F(OrvApr, OnlyTheFemOfTheLearningCommandStartsARun) {
  ecu().Refuse(HOST_WRITE_VALUE, kCommand);
  Load();
  Messages();
  ecu().Behave();
  Begin("DEBSETAPR", [this](Dialog& dialog) {
    Settle();
    EXPECT_THAT(ecu().Transmitted(kCommand), ElementsAre(0));
    EXPECT_TRUE(dialog.IsEnabled(IDC_START_LEARNING));
    EXPECT_TRUE(dialog.IsEnabled(IDC_CONTINUE_LEARNING));
    EXPECT_THAT(ecu().Transmitted(kQualityMap), IsEmpty());
    dialog.Cancel();
  });
  EXPECT_THAT(ecu().Written(kQualityMap), IsEmpty());
}

// An off that is still owed must not reach the host from inside the write of the learning command that
// starts a run: the machine would be sent the off in its place.
TEST_F(OrvApr, AnOwedOffIsNotSentOverTheLearningCommand) {
  ecu().Refuse(HOST_WRITE_VALUE, kCommand);
  Load();
  Messages();
  Begin("DEBSETAPR", [this](Dialog& dialog) {
    ecu().Behave();
    bool ticked = false;
    ecu().On(HOST_WRITE_VALUE, kCommand, [&](const Request&) -> std::optional<Response> {
      if (!std::exchange(ticked, true)) Call("TIMSETAPR", "");
      return std::nullopt;
    });
    Press(dialog, IDC_CONTINUE_LEARNING);
    EXPECT_TRUE(ticked);
    EXPECT_THAT(ecu().Transmitted(kCommand), ElementsAre(1));
    Reset();
  });
  EXPECT_THAT(ecu().Transmitted(kCommand), ElementsAre(1, 0));
}

// A closed configuration switches a running command off at once, before the RST of its action.
TEST_F(OrvApr, CloseSwitchesTheLearningCommandOffBeforeTheReset) {
  Load();
  Begin("DEBSETAPR", [this](Dialog& dialog) {
    Press(dialog, IDC_CONTINUE_LEARNING);
    Close();
    EXPECT_THAT(ecu().Transmitted(kCommand), ElementsAre(1, 0));
    Reset();
  });
}

TEST_F(OrvApr, ContinuingNeedsMapsOfOneShape) {
  ecu()[kQualityMap].value = EcuMap{.vertical = {1000, 3000}, .horizontal = {20}, .cells = {0, 0}}.ToTable();
  Load();
  Begin("DEBSETAPR", [this](Dialog& dialog) {
    EXPECT_FALSE(dialog.IsEnabled(IDC_CONTINUE_LEARNING));
    Press(dialog, IDC_START_LEARNING);
    EXPECT_TRUE(host.HasRunningAction(ecu()));
    // Once running, a map of another shape stops the learning.
    Change(kQualityMap, EcuMap{.vertical = {1000}, .horizontal = {20}, .cells = {0}}.ToTable());
    EXPECT_THAT(Report(), ElementsAre("SELF LEARNING STOPPED",
                                      "Injection time and self learning quality maps not compatible"));
    EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
  });
  // The host's RST checks again, without a learning action.
  Settle();
  EXPECT_FALSE(user.Window(IDD_LEARNING));
  EXPECT_THAT(Report(), IsEmpty());
}

TEST_F(OrvApr, ASecondOffCancelsTheRunUnlessTheMachineWasConnectedAgain) {
  Load();
  Begin("DEBSETAPR", [this](Dialog& dialog) {
    Press(dialog, IDC_CONTINUE_LEARNING);  // The ECU says it is waiting.
    host.SetConnected(ecu(), true);
    Change(kState, kOff);
    EXPECT_THAT(Messages(), IsEmpty());
    Change(kState, kOff);
    EXPECT_THAT(Messages(), ElementsAre(OnMachine("Data not received from the ECU\nSelf learning canceled")));
    EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
  });
  Settle();
  DeclareInput(ecu(), kLambda, kUnmeasuredInput);
  host.Notify(ecu(), kSensorTable);
  ecu().Forget();
  Begin("DEBSETAPR", [this](Dialog&) {
    host.SetConnected(ecu(), true);
    EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
  });
}

TEST_F(OrvApr, ASecondBeginLeavesAnOpenDialogAlone) {
  ecu().connected = false;
  Load();
  Begin("DEBSETAPR");
  EXPECT_THAT(Messages(), SizeIs(1));
  // The refused action is still open: a new one takes its place.
  ecu().connected = true;
  host.Begin(plugin, sample.actions[0], ecu(), "EOTHER");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));
  ASSERT_TRUE(user.Window(IDD_LEARNING));
  host.Begin(plugin, sample.actions[0], ecu(), "ETHIRD");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag, "ETHIRD"));
  Call("RSTSETAPR", "EOTHER");
  EXPECT_FALSE(user.Window(IDD_LEARNING));
}

TEST_F(OrvApr, ADisconnectedMachineCannotLearn) {
  ecu().connected = false;
  Load();
  Begin("DEBSETAPR");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Machine connection switch off\nAction aborted")));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

TEST_F(OrvApr, OnlyAWholeRecordIsLearned) {
  Load();
  Begin("DEBSETAPR", [this](Dialog& dialog) {
    Press(dialog, IDC_CONTINUE_LEARNING);
    Change(kRecord, MakeTable({5000, 5000, 20, 20, 5000, 20}));
    ecu().Refuse(HOST_READ_VALUE, kRecord);
    Change(kRecord, MakeTable({5000, 5000, 20, 20, 5000, 20, 0x8000}));
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
    dialog.Cancel();
  });
  EXPECT_THAT(ecu().Written(kTimeMap), IsEmpty());
}

TEST_F(OrvApr, AFailedWriteEndsTheActionAndExpectsNoEcho) {
  SetCell(kQualityMap, 3, 4000);
  Load();
  Begin("DEBSETAPR", [this](Dialog& dialog) {
    ecu().Refuse(HOST_WRITE_VALUE, kQualityMap);
    Press(dialog, IDC_START_LEARNING);
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Continue ?"), OnMachine(kDataErrorText)));
    EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
  });
  ecu().Behave();
  Settle();
  SetCell(kQualityMap, 0, 5001);
  host.Notify(ecu(), kQualityMap);
  EXPECT_THAT(Report(),
              ElementsAre(kImpossible, "Unknown injection self learning quality map configuration"));
}

TEST_F(OrvApr, TransmissionErrorsNameTheirVariable) {
  Load();
  ecu()[kCommand].errorCode = 2;
  ecu().Refuse(HOST_GET_ERROR_TEXT, kCommand);
  Begin("DEBSETAPR", [this](Dialog& dialog) {
    Press(dialog, IDC_CONTINUE_LEARNING);
    EXPECT_THAT(Messages(),
                ElementsAre(OnMachine(kDataErrorText),
                            OnMachine("Self learning command\nFinal transmission error\nAction aborted")));
    Call("ERQSETAPR", kCommand);
    EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
  });
}

TEST_F(OrvApr, AResetAfterCloseSwitchesTheCommandOffWithoutChecking) {
  Load();
  Begin("DEBSETAPR", [this](Dialog& dialog) {
    Press(dialog, IDC_CONTINUE_LEARNING);
    Close();
    ecu().Forget();
    Reset();
    EXPECT_FALSE(dialog.IsOpen());
  });
  EXPECT_THAT(ecu().Written(kCommand), ElementsAre(0));
  EXPECT_THAT(ecu().NamesAsked(HOST_ENABLE_FUNCTION), IsEmpty());
}

TEST_F(OrvApr, ValueTexts) {
  const struct {
    const char* symbol;
    int value;
    bool difference;
    const char* text;
  } cases[] = {
      {"STAAPPREN", 0x8000, true, "->STABLE"},      {"STAAPPREN", 0x8005, true, "      +5"},
      {"STAAPPREN", 0x7FFB, true, "      -5"},      {"STAAPPREN", 3, false, "  RECORD"},
      {"STAAPPREN", 4, false, "   ERROR"},          {"STAAPPREN", -1, false, "   ERROR"},
      {"QUALAPP", 5000, false, " 100.000"},         {"QUALAPP", 4999, false, "  98.229"},
      {"QUALAPP", 4998, false, "  96.638"},         {"QUALAPP", 0, false, "   0.000"},
      {"QUALAPP", 5001, false, "  ERROR+"},         {"QUALAPP", -1, false, "  ERROR+"},
      {"QUALAPP", 0x8000, true, "+000.000"},        {"QUALAPP", 0x8000 + 2500, true, "+100.000"},
      {"QUALAPP", 0x8000 + 2501, true, "  ERROR+"}, {"QUALAPP", 0x8000 - 2501, true, "  ERROR-"},
      {"QUALAPP", 0x8000 - 1, true, "-000.006"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.symbol) + " " + std::to_string(test.value));
    EXPECT_EQ(plugin.ValueText(test.symbol, test.value, test.difference), test.text);
  }
}

}  // namespace
}  // namespace orv::sim
