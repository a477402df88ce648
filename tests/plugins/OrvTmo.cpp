#include "resource.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kTable[] = "TAB_TMO";
constexpr char kTag[] = "TTAB_TMO";
constexpr char kWaiting[] = "IT IS NOT RECOMMENDED to leave";

EcuTable Words(Word command, Word time = 0, Word period = 0) { return {8, command, time, period}; }
const EcuTable kOpen = Words(0x8000);
const EcuTable kExit = Words(0);

class OrvTmo : public PluginTest {
 protected:
  OrvTmo() : PluginTest("OrvTmo") {}

  void BeginTest(const Script& script, const std::string& tag = kTag) { Begin("DEBSETTMO", tag, script); }
  // The ECU has restarted in its test mode.
  void Reconfigure() { host.SetConnected(ecu(), false), host.SetConnected(ecu(), true); }
  // On a new machine, a test that fires injection A; `then` goes on in its dialog.
  void FireInjectionA(const Script& then) {
    NewMachine();
    RunModule();
    BeginTest([&](Dialog& dialog) {
      Reconfigure();
      dialog.Click(IDC_INJECTION_A);
      dialog.Click(IDC_RUN_STOP);
      then(dialog);
    });
  }
};

TEST_F(OrvTmo, TheTestTableIsChecked) {
  const struct {
    EcuTable table;
    Names report;
  } cases[] = {
      {Words(0x8000), {}},
      {Words(0x0001), {}},
      {Words(0x2002, 10000, 1000), {"Error in engine commands tests configuration"}},
      {Words(0x6000), {"Error in engine commands tests configuration"}},
      {Words(0x0100), {"Unknown engine commands tests configuration type"}},
      {{10, 0, 0, 0, 0},
       {"MAPFOLIO MAJOR ERROR", "This Mapfolio cannot be used and cannot be saved:",
        "Engine commands tests configuration not known by the ECU"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::PrintToString(test.table));
    NewMachine();
    ecu()[kTable].value = test.table;
    RunModule();
    EXPECT_EQ(Report(), test.report);
    EXPECT_EQ(ecu()[kTable].errorMark, !test.report.empty());
    EXPECT_EQ(Save(), test.report.empty());
  }
}

TEST_F(OrvTmo, ALoadWithoutItsTablesOrItsListFails) {
  const std::function<void(SimulatedEcu&)> spoils[] = {
      [](SimulatedEcu& ecu) { ecu.userValues["VALUSER_LSTSEL"] = 0; },
      [](SimulatedEcu& ecu) {
        ecu.AddDescriptor("DSC_TMO", {ecu.Id(kTable), ecu.Id("CNF_TMOCHN"), ecu.Id("MAP_TMOCOIL"), 0});
      },
      [](SimulatedEcu& ecu) { ecu.Refuse(HOST_READ_VALUE, "MAP_TMOCOIL"); },
  };
  for (const auto& spoil : spoils) {
    NewMachine();
    spoil(ecu());
    RunModule();
    EXPECT_THAT(Messages(), Contains(OnMachine(kMajorErrorHeading +
                                               "Homogeneity control of engine commands tests calibration "
                                               "aborted.\nContact Torvane")));
    EXPECT_FALSE(Save());
  }
}

TEST_F(OrvTmo, AReceivedTableIsPutBackOutsideATestUnlessItFires) {
  ecu()[kTable].value = kOpen;
  RunModule();
  ecu()[kTable].value = Words(0x2001, 10000, 1000);
  Call("RECSETTMO", kTable);
  EXPECT_THAT(ecu().Transmitted(kTable), ElementsAre(kOpen));

  // A table that would fire a command is never put back: the received one is checked.
  NewMachine();
  ecu()[kTable].value = Words(0xA001, 10000, 1000);
  RunModule();
  ecu()[kTable].value = Words(0x8000);
  Call("RECSETTMO", kTable);
  EXPECT_THAT(ecu().Transmitted(kTable), IsEmpty());
  EXPECT_THAT(Report(), IsEmpty());
}

TEST_F(OrvTmo, ATestIsRefusedWithoutTheMachineOrItsData) {
  const struct {
    const char* name;
    std::function<void(SimulatedEcu&)> prepare;
    std::string message;
  } cases[] = {
      {"not connected", [](SimulatedEcu& ecu) { ecu.connected = false; },
       "Machine connection switch off\nCalibration aborted"},
      {"no coil map", [](SimulatedEcu& ecu) { ecu["MAP_TMOCOIL"].status = AttributeClass::NotReceived; },
       kNotReceivedText},
      {"a malformed table",
       [](SimulatedEcu& ecu) {
         ecu[kTable].value = MakeTable({0, 0});
       },
       kMajorErrorHeading + "Config table format unknown\nAction canceled"},
      {"no voltage", [](SimulatedEcu& ecu) { ecu.Refuse(HOST_READ_VALUE, "ALIM_TENSION_0"); },
       kMajorErrorHeading + "Config table format unknown\nAction canceled"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    NewMachine();
    test.prepare(ecu());
    RunModule();
    Messages();
    ecu().Forget();
    BeginTest({});
    EXPECT_THAT(Messages(), Contains(OnMachine(test.message)));
    EXPECT_THAT(ecu().Written(kTable), IsEmpty());
    EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
  }
}

TEST_F(OrvTmo, AMisshapenCoilMapIsRefusedBeforeTheVoltageIsRead) {
  ecu()["MAP_TMOCOIL"].value = MakeTable({1, 1});
  RunModule();
  Messages();
  ecu().Forget();
  ecu().Refuse(HOST_READ_VALUE, "ALIM_TENSION_0");
  BeginTest({});
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine(kMajorErrorHeading + "Config table format unknown\nAction canceled")));
  EXPECT_THAT(ecu().Requests(HOST_READ_VALUE, "ALIM_TENSION_0"), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

TEST_F(OrvTmo, ACommandIsRunStoppedAndTheTestLeft) {
  RunModule();
  // Each word's FEM comes while the dialog is open.
  host.eager = true;
  BeginTest([&](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Engine commands tests execution Bench engine");
    EXPECT_THAT(ecu().Transmitted(kTable), ElementsAre(kOpen));
    EXPECT_FALSE(dialog.IsVisible(IDC_INJECTION_A));
    Reconfigure();
    EXPECT_FALSE(dialog.IsVisible(IDC_WAITING));
    // Eight injection channels, and four ignition channels.
    EXPECT_TRUE(dialog.IsVisible(IDC_INJECTION_A + 7));
    EXPECT_FALSE(dialog.IsVisible(IDC_IGNITION_A + 4));
    EXPECT_FALSE(dialog.IsEnabled(IDC_RUN_STOP));

    dialog.Click(IDC_INJECTION_A + 2);
    EXPECT_EQ(dialog.Text(IDC_RUN_STOP), "RUN test injection C");
    dialog.Click(IDC_RUN_STOP);
    EXPECT_EQ(dialog.Text(IDC_RUN_STOP), "STOP test injection C");
    EXPECT_FALSE(dialog.IsEnabled(IDC_IGNITION_A));
    // A reconnection while it fires does not free the channels.
    host.SetConnected(ecu(), true);
    EXPECT_FALSE(dialog.IsEnabled(IDC_IGNITION_A));
    dialog.Click(IDC_RUN_STOP);
    dialog.Click(IDC_IGNITION_A);
    dialog.Click(IDC_RUN_STOP);
    dialog.Click(IDC_RUN_STOP);
    dialog.Press(VK_ESCAPE);
    EXPECT_TRUE(dialog.IsOpen());
    dialog.Ok();
  });
  EXPECT_THAT(Messages(), IsEmpty());
  EXPECT_THAT(ecu().Transmitted(kTable),
              ElementsAre(kOpen, Words(0xA002, 10000, 1000), kOpen, Words(0xC000, 2500, 1000), kOpen, kExit));
  EXPECT_THAT(ecu().Requests(HOST_TRANSFER, kTable), Contains(Payload(1)));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

TEST_F(OrvTmo, SixInjectionChannelsLeaveSixIgnitionChannels) {
  ecu()["CNF_TMOCHN"].value = 0;
  ecu()[kTable].value = kOpen;
  RunModule();
  // The ECU is in its test mode already.
  BeginTest([&](Dialog& dialog) {
    EXPECT_FALSE(dialog.IsVisible(IDC_INJECTION_A + 6));
    EXPECT_TRUE(dialog.IsVisible(IDC_IGNITION_A + 5));
    // Its next disconnection ends the test, with an exit word that waits for the machine.
    host.SetConnected(ecu(), false);
    EXPECT_FALSE(dialog.IsOpen());
  });
  EXPECT_THAT(ecu().Written(kTable), ElementsAre(kOpen, kExit));
  EXPECT_THAT(ecu().Transmitted(kTable), ElementsAre(kOpen));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

TEST_F(OrvTmo, LeavingBeforeTheRestartAsksFirst) {
  RunModule();
  BeginTest([&](Dialog& dialog) {
    user.AnswerNext([] { return IDNO; });
    dialog.Ok();
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_THAT(Messages(), ElementsAre(StartsWith("Bench engine\n\n" + std::string(kWaiting))));
    dialog.Ok();
  });
  EXPECT_THAT(Messages(), SizeIs(1));
  EXPECT_THAT(ecu().Written(kTable), ElementsAre(kOpen, kExit));
}

TEST_F(OrvTmo, AResetStopsARunningCommandButWritesNoExitWord) {
  for (const bool failed : {false, true}) {
    SCOPED_TRACE(failed ? "after a transmission error" : "while the test runs");
    FireInjectionA([&](Dialog& dialog) {
      // An error ends the action, but the command goes on firing until the host's RST.
      if (failed) {
        ecu()[kTable].errorCode = 3;
        Call("ERRSETTMO", kTable);
        EXPECT_TRUE(dialog.IsOpen());
      }
      Reset();
      EXPECT_FALSE(dialog.IsOpen());
    });
    Messages();
    EXPECT_THAT(ecu().Written(kTable), ElementsAre(kOpen, Words(0xA000, 10000, 1000), kOpen));
    EXPECT_THAT(ecu().Transmitted(kTable), ElementsAre(kOpen, Words(0xA000, 10000, 1000), kOpen));
    EXPECT_THAT(ecu().Ended(), Contains(kTag));
  }
}

TEST_F(OrvTmo, AWordThatDoesNotReachTheMachineLeavesNoCommandFiringAfterTheTest) {
  const EcuTable run = Words(0xA000, 10000, 1000);
  for (const HostService refused : {HOST_WRITE_VALUE, HOST_TRANSFER}) {
    SCOPED_TRACE(refused == HOST_WRITE_VALUE ? "write refused" : "transmission refused");
    // The exit word is refused while a command fires; the host's RST follows.
    FireInjectionA([&](Dialog& dialog) {
      ecu().Refuse(refused, kTable);
      dialog.Ok();
    });
    ecu().Behave();
    Settle();
    EXPECT_THAT(ecu().Ended(), Contains(kTag));
    EXPECT_NE(ecu().Transmitted(kTable).back(), run);

    // The stop word is refused, and the host's RST comes before anything else. Until then the button offers
    // to stop what still fires.
    FireInjectionA([&](Dialog& dialog) {
      ecu().Refuse(refused, kTable);
      dialog.Click(IDC_RUN_STOP);
      ecu().Behave();
      EXPECT_EQ(dialog.Text(IDC_RUN_STOP), "STOP test injection A");
      EXPECT_FALSE(dialog.IsEnabled(IDC_INJECTION_A + 1));
      Reset();
    });
    EXPECT_EQ(ecu().Transmitted(kTable).back(), kOpen);
    Messages();
  }
}

TEST_F(OrvTmo, ACommandThatStillFiresIsStoppedAtTheNextStepThatMaySend) {
  const EcuTable run = Words(0xA000, 10000, 1000);
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"CLS", [&] { Close(); }},
      {"CON", [&] { host.SetConnected(ecu(), true); }},
      {"REC", [&] { Call("RECSETTMO", kTable); }},
      {"CLS and RUN", [&] { ecu().Refuse(HOST_WRITE_VALUE, kTable), Close(), ecu().Behave(), RunModule(); }},
      // What still fires outlives the configuration that fired it.
      {"CLS and RUN both refused, then REC",
       [&] {
         ecu().Refuse(HOST_WRITE_VALUE, kTable), Close(), RunModule(), ecu().Behave(),
             Call("RECSETTMO", kTable);
       }},
      {"CLS and RUN while disconnected, then CON",
       [&] {
         host.SetConnected(ecu(), false), Close(), RunModule();
         EXPECT_EQ(ecu().Transmitted(kTable).back(), run);
         host.SetConnected(ecu(), true);
       }},
      {"a tick", [&] { host.Tick(ecu(), 100); }},
  };
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    // Every word is refused from the stop to the end of the test.
    FireInjectionA([&](Dialog& dialog) {
      ecu().Refuse(HOST_WRITE_VALUE, kTable);
      dialog.Click(IDC_RUN_STOP);
      Reset();
    });
    ecu().Behave();
    EXPECT_EQ(ecu().Transmitted(kTable).back(), run);
    Messages();
    step();
    EXPECT_EQ(ecu().Transmitted(kTable).back(), kOpen);
    Messages();
  }
}

TEST_F(OrvTmo, AnOpenTestIsNeverTakenOverAndAFinishedOneIsRestartedWhole) {
  RunModule();
  BeginTest([&](Dialog& dialog) {
    BeginTest({}, "SECOND");
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyCalibrationText)));
    EXPECT_THAT(ecu().Ended(), ElementsAre("SECOND"));
    EXPECT_TRUE(dialog.IsOpen());
    dialog.Ok();
  });
  Messages();
  ecu().Forget();
  // Before its RST, the finished test is replaced; the new one writes again.
  BeginTest([&](Dialog& dialog) { dialog.Ok(); }, "THIRD");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyCalibrationText), HasSubstr(kWaiting)));
  EXPECT_THAT(ecu().Written(kTable), ElementsAre(kOpen, kExit));
  Settle();
  EXPECT_THAT(ecu().Ended(), Contains("THIRD"));
}

TEST_F(OrvTmo, TheDialogDrivesTheEcuUntilItReportsTheDialogsTable) {
  RunModule();
  BeginTest([&](Dialog& dialog) {
    Reconfigure();
    ecu()[kTable].value = kExit;
    Call("RECSETTMO", kTable);
    EXPECT_THAT(ecu().Transmitted(kTable), ElementsAre(kOpen, kOpen));
    ecu()[kTable].value = kOpen;
    Call("RECSETTMO", kTable);
    EXPECT_TRUE(dialog.IsOpen());
    // A change under the test is checked only at RST.
    Change(kTable, Words(0x0100));
    EXPECT_THAT(Report(), IsEmpty());
    Reset();
  });
  EXPECT_THAT(Report(), ElementsAre("Unknown engine commands tests configuration type"));
}

TEST_F(OrvTmo, AClosedConfigurationLeavesTheTestRunning) {
  RunModule();
  BeginTest([&](Dialog& dialog) {
    Reconfigure();
    Close();
    RunModule();
    EXPECT_TRUE(dialog.IsOpen());
    dialog.Click(IDC_INJECTION_A + 1);
    dialog.Click(IDC_RUN_STOP);
    dialog.Click(IDC_RUN_STOP);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kTable), ElementsAre(kOpen, Words(0xA001, 10000, 1000), kOpen, kExit));
}

}  // namespace
}  // namespace orv::sim
