#include "ecu/EcuAngle.h"
#include "resource.h"
#include "support/PluginTest.h"
#include "ui/Texts.h"

namespace orv::sim {
namespace {

constexpr char kCrankTable[] = "CNF_SRNPMH";
constexpr char kExhaustTable[] = "CNF_SRNEC0";
constexpr char kCrankAngle[] = "ANG_SRNPMH";
constexpr char kIntakeAngle[] = "ANG_SRNAD0";
constexpr char kCamshafts[] = "TAB_CNFVLM";
constexpr char kMinimumAdvance[] = "AVANCE_MINI_0";
constexpr char kMaximumAdvance[] = "AVANCE_MAXI_0";
constexpr const char* kRoleFunctions[] = {"RFNC_SRNAD0", "RFNC_SRNEC0", "RFNC_SRNAD1", "RFNC_SRNEC1"};

constexpr Word kInductive = 1;
constexpr Word kHall = 2;
constexpr int kCrankInput = 0xFFFF;
constexpr std::size_t kCamshaftRolesWord = 11;
constexpr EcuAngle kNoAdvance = 0x8000;

const std::string kMajorError = "Homogeneity control of RPM sensors calibrations aborted.";
const std::string kUnknownFormat =
    kMajorErrorHeading + "Sensor configuration table format unknown\nAction canceled";

class DylSrn : public PluginTest {
 protected:
  DylSrn() : PluginTest("DylSrn") {}

  // The rows under a sensor's caption, up to the empty row that ends its block.
  Names Line(const std::string& caption) const {
    const Names rows = Report();
    auto row = std::ranges::find(rows, caption);
    Names line;
    if (row == rows.end()) return line;
    while (++row != rows.end() && !row->empty()) line.push_back(*row);
    return line;
  }
  std::vector<bool> RoleFunctions() {
    std::vector<bool> enabled;
    for (const char* function : kRoleFunctions) enabled.push_back(ecu().functions[function].value_or(true));
    return enabled;
  }
  // An action of the sample under another export and tag.
  SampleAction Another(const std::string& begin, const std::string& like) const {
    SampleAction action = sample.Action(like);
    action.begin = begin;
    action.tag = begin;
    return action;
  }
  std::vector<std::pair<Payload, Payload>> Advances() {
    const auto minimum = ecu().Written(kMinimumAdvance);
    const auto maximum = ecu().Written(kMaximumAdvance);
    std::vector<std::pair<Payload, Payload>> pairs;
    for (std::size_t i = 0; i < std::min(minimum.size(), maximum.size()); ++i)
      pairs.emplace_back(minimum[i], maximum[i]);
    return pairs;
  }
  std::pair<Payload, Payload> Free() const { return {0, 0xFFFF}; }
  std::pair<Payload, Payload> Forced(int degrees) const {
    const int raw = CentidegreesToEcuAngle((360 + degrees) * 100);
    return {raw, raw};
  }
  // The degrees and the hundredths.
  static std::string Shown(const Dialog& window, int degrees, int hundredths) {
    return window.Text(degrees) + "." + window.Text(hundredths);
  }
};

TEST_F(DylSrn, TheTypeOfEachSensorIsChecked) {
  const std::string unknown = "Sensor configuration not known by the ECU";
  const struct {
    EcuTable table;
    Names line;
  } cases[] = {
      {MakeTable({kHall}), {}},
      {MakeTable({kInductive | kHall}), {unknown, "Many sensor configurations selected together"}},
      {MakeTable({0}), {"No sensor configuration selected"}},
      {MakeTable({4}), {unknown, "No sensor configuration selected"}},
      {MakeTable({kHall, 0}),
       {"MAPFOLIO MAJOR ERROR",
        "This Mapfolio cannot be used and cannot be saved:", "Unknown sensor configuration structure"}},
  };
  RunModule();
  for (const auto& test : cases) {
    SCOPED_TRACE(Describe(test.table));
    Change(kExhaustTable, test.table);
    EXPECT_EQ(Line("BANK 1 EXHAUST CAMSHAFT SENSOR"), test.line);
    EXPECT_EQ(ecu()[kExhaustTable].errorMark, !test.line.empty());
    EXPECT_EQ(Save(), test.line.empty());
  }
}

TEST_F(DylSrn, ATableNotYetReceivedKeepsItsStateAndHasNoLine) {
  RunModule();
  ecu()[kExhaustTable].status = AttributeClass::NotReceived;
  Change(kExhaustTable, MakeTable({0}));
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_TRUE(Save());
}

TEST_F(DylSrn, ADescriptorThatCannotBeLoadedFailsTheRun) {
  const auto sensor = [](SimulatedEcu& ecu, int input, int allowed) {
    return std::vector<int>{ecu.Id("TXT_SRN"), input, ecu.Id(kCrankAngle), ecu.Id(kCrankTable), allowed};
  };
  const std::function<void(SimulatedEcu&)> spoils[] = {
      [](SimulatedEcu& ecu) { ecu.AddDescriptor("DSC_SRN", {ecu.Id("TXT_SRN")}); },
      [&](SimulatedEcu& ecu) {
        std::vector<int> body = sensor(ecu, kCrankInput, kHall);
        body.push_back(0);
        ecu.AddDescriptor("DSC_SRN", body);
      },
      [&](SimulatedEcu& ecu) { ecu.AddDescriptor("DSC_SRN", sensor(ecu, kCrankInput, 0)); },
      [&](SimulatedEcu& ecu) { ecu.AddDescriptor("DSC_SRN", sensor(ecu, kCrankInput, 4)); },
      [&](SimulatedEcu& ecu) { ecu.AddDescriptor("DSC_SRN", sensor(ecu, 4, kHall)); },
      [](SimulatedEcu& ecu) { ecu["TXT_SRN"].value = "CN1=0 FNC=RFNC_SRNAD0"; },
  };
  for (const auto& spoil : spoils) {
    NewMachine();
    spoil(ecu());
    RunModule();
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kMajorErrorHeading + kMajorError + "\nContact Torvane")));
    EXPECT_THAT(ecu().Ended(), ElementsAre("DSC_SRN"));
    // The one line of the report is under the caption of no table, which the host does not know.
    EXPECT_FALSE(Save());
    EXPECT_THAT(Messages(), ElementsAre(OnMachine("Action canceled\nDll target error")));
    EXPECT_THAT(Report(), Contains(kMajorError));
  }
}

TEST_F(DylSrn, WithoutARulesVariableTheSensorsLoadAll) {
  ecu().AddDescriptor("DSC_SRN", {0x7FFF0000, kCrankInput, ecu().Id(kCrankAngle), ecu().Id(kCrankTable), 3});
  RunModule();
  EXPECT_THAT(Report(), IsEmpty());
  // The sensor was checked, and marked consistent.
  EXPECT_EQ(ecu()[kCrankTable].errorMark, false);
}

TEST_F(DylSrn, RulesOfACamshaftRoleNeedTheRoleInAKnownConfiguration) {
  ecu()["TXT_SRN"].value =
      "CN0=0 FNC=RFNC_SRNAD0 CN0=1 FNC=RFNC_SRNEC0 CN0=2 FNC=RFNC_SRNAD1 CN0=7 FNC=RFNC_SRNEC1";
  RunModule();
  EXPECT_EQ(RoleFunctions(), std::vector<bool>({true, true, false, true}));

  for (const Word configuration : {0, 6}) {
    ecu()[kCamshafts].SetWord(kCamshaftRolesWord, configuration | 1 << 10);
    Call("VLMSETSRN", "");
    EXPECT_EQ(RoleFunctions(), std::vector<bool>({false, false, false, true}));
  }
  // Actions look roles up whatever the configuration.
  Begin("AD0TYPSRN", [](Dialog& dialog) { dialog.Cancel(); });
  Settle();

  Change(kCamshafts, MakeTable(std::vector<Word>(15)));
  Call("VLMSETSRN", "");
  Begin("AD0TYPSRN", "TAD0", {});
  EXPECT_THAT(ecu().Ended(), Contains("TAD0"));
}

TEST_F(DylSrn, TheTypeDialogOffersTheAllowedTypes) {
  ecu()[kExhaustTable].value = MakeTable({0});
  ecu()[kCrankTable].value = MakeTable({kInductive | kHall});
  RunModule();
  Messages();
  Begin(Another("EC0TYPSRN", "PMHTYPSRN"), [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Bank 1 exhaust camshaft sensor configuration Bench engine");
    EXPECT_TRUE(dialog.IsChecked(IDC_HALL));
    EXPECT_EQ(dialog.FocusedId(), IDC_HALL);
    EXPECT_FALSE(dialog.IsEnabled(IDC_INDUCTIVE));
    EXPECT_THAT(dialog.Text(IDC_TUNING), StartsWith("THE CONSEQUENCE IS A TUNING MODIFICATION OF TOP DEAD "
                                                    "CENTER MARK IF YOU USE AN HALL EFFECT SENSOR OR"));
    dialog.Cancel();
  });
  Settle();
  Begin("PMHTYPSRN", [](Dialog& dialog) {
    EXPECT_TRUE(dialog.IsChecked(IDC_INDUCTIVE));
    EXPECT_EQ(dialog.FocusedId(), IDC_INDUCTIVE);
    EXPECT_THAT(dialog.Text(IDC_TUNING), HasSubstr("\n\nMore, if you upgrade"));
    EXPECT_THAT(dialog.Text(IDC_WARNING), StartsWith("WARNING:\nThe ECU does not work the same"));
    EXPECT_THAT(dialog.Help(IDC_HALL), StartsWith("The ECU can give you the choice"));
    EXPECT_EQ(dialog.Help(IDC_PICTURE), "");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kCrankTable), ElementsAre(MakeTable({kInductive})));
  Settle();
  EXPECT_THAT(Line("CRANK SENSOR"), IsEmpty());
}

TEST_F(DylSrn, ThePictureTakesItsOwnSizeWithinItsControl) {
  RunModule();
  Begin("PMHTYPSRN", [](Dialog& dialog) {
    RECT control{0, 0, 180, 166};  // Of the template, in dialog units.
    MapDialogRect(dialog.hwnd(), &control);
    RECT shown{};
    GetClientRect(GetDlgItem(dialog.hwnd(), IDC_PICTURE), &shown);
    constexpr LONG kPicture = 265;  // Pixels, both ways.
    EXPECT_EQ(shown.right, std::min(kPicture, control.right));
    EXPECT_EQ(shown.bottom, std::min(kPicture, control.bottom));
    dialog.Cancel();
  });
}

TEST_F(DylSrn, OkWritesOnlyAChangeAndTransmitsOnlyToAMachine) {
  RunModule();
  Begin("PMHTYPSRN", [](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(ecu().Written(kCrankTable), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre("TPMH"));

  NewMachine(kOfflineSlot);
  RunModule();
  Begin("PMHTYPSRN", sample.Action("PMHTYPSRN").confirm);
  EXPECT_THAT(ecu().Written(kCrankTable), ElementsAre(MakeTable({kHall})));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre("TPMH"));
}

TEST_F(DylSrn, ActionsAreRefusedOnDataThatCannotBeTuned) {
  RunModule();
  ecu()[kCrankTable].status = AttributeClass::NotReceived;
  Begin("PMHTYPSRN");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Crank sensor\n" + kNotReceivedText)));
  Reset();

  ecu()[kCrankTable].status = AttributeClass::Usable;
  Change(kCrankTable, MakeTable({kHall, kHall}));
  Begin("PMHTYPSRN");
  Settle();
  Begin("PMHANGSRN");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Crank sensor\n" + kUnknownFormat),
                                      OnMachine("Crank reference\n" + kUnknownFormat)));
  Reset();

  Begin(Another("AD1TYPSRN", "PMHTYPSRN"), {});
  EXPECT_THAT(ecu().Ended(), Contains("AD1TYPSRN"));
}

TEST_F(DylSrn, TheReportAsksItsCaptionsWithoutARequestAndARefusalWithZero) {
  RunModule();
  EXPECT_THAT(ecu().Requests(HOST_GET_CAPTION, kCrankTable), ElementsAre(Payload()));
  ecu().Forget();
  ecu()[kCrankTable].status = AttributeClass::NotReceived;
  ecu()[kCrankAngle].status = AttributeClass::NotReceived;
  Begin("PMHTYPSRN");
  Reset();
  Begin("PMHANGSRN");
  Reset();
  EXPECT_THAT(Messages(), SizeIs(2));
  EXPECT_THAT(ecu().Requests(HOST_GET_CAPTION, kCrankTable), ElementsAre(0));
  EXPECT_THAT(ecu().Requests(HOST_GET_CAPTION, kCrankAngle), ElementsAre(0));
}

TEST_F(DylSrn, OnlyTheSameActionOfTheSameSensorTakesOver) {
  RunModule();
  Begin("PMHTYPSRN", [this](Dialog& dialog) {
    Call("PMHANGSRN", "APMH2");
    Call("AD0TYPSRN", "TAD02");
    EXPECT_TRUE(dialog.IsOpen());
    user.Expect([](Dialog& second) { second.Cancel(); });
    Call("PMHTYPSRN", "TPMH2");
    EXPECT_FALSE(dialog.IsOpen());
  });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText), OnMachine(kBusyText), OnMachine(kBusyText)));
  EXPECT_THAT(ecu().Ended(), ElementsAre("APMH2", "TAD02", "TPMH2"));
  Call("RSTTYPSRN", "TPMH2");
}

TEST_F(DylSrn, ACopyReadAgainSinceItsCheckMustStillHoldTwoWords) {
  RunModule();
  Begin("PMHTYPSRN", [this](Dialog& dialog) {
    Change(kCrankTable, MakeTable({kHall, kHall}));
    Call("PMHTYPSRN", "TPMH2");
    EXPECT_FALSE(dialog.IsOpen());
  });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText), OnMachine("Crank sensor\n" + kUnknownFormat)));
  Call("RSTTYPSRN", "TPMH2");
  EXPECT_THAT(Line("CRANK SENSOR"), Contains("Unknown sensor configuration structure"));
}

TEST_F(DylSrn, AChangeOfTheEditedSensorIsCheckedAtReset) {
  RunModule();
  Begin("PMHTYPSRN", [this](Dialog& dialog) {
    Change(kCrankTable, MakeTable({0}));
    Change(kExhaustTable, MakeTable({0}));
    EXPECT_THAT(Line("CRANK SENSOR"), IsEmpty());
    EXPECT_THAT(Line("BANK 1 EXHAUST CAMSHAFT SENSOR"), ElementsAre("No sensor configuration selected"));
    dialog.Cancel();
  });
  EXPECT_THAT(Line("CRANK SENSOR"), IsEmpty());
  Reset();
  Settle();
  EXPECT_THAT(Line("CRANK SENSOR"), ElementsAre("No sensor configuration selected"));
}

TEST_F(DylSrn, TheStepsOfATuningWrapAroundTheCycle) {
  const struct {
    int from;
    int spin;
    int steps;
    int to;
  } cases[] = {
      {71950, IDC_CAMSHAFT_STRONG, 1, 0},    {0, IDC_CAMSHAFT_STRONG, -1, 71900},
      {1230, IDC_CAMSHAFT_STRONG, -1, 1200}, {1230, IDC_CAMSHAFT_STRONG, 1, 1300},
      {0, IDC_CAMSHAFT_WEAK, -1, 71990},     {71990, IDC_CAMSHAFT_WEAK, 2, 10},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.from);
    NewMachine();
    ecu()[kIntakeAngle].value = CentidegreesToEcuAngle(test.from);
    RunModule();
    Begin("AD0ANGSRN", [&](Dialog& window) {
      window.Spin(test.spin, test.steps);
      EXPECT_EQ(Shown(window, IDC_CAMSHAFT_DEGREES, IDC_CAMSHAFT_HUNDREDTHS),
                Format("%4u.%.2u", test.to / 100, test.to % 100));
      EXPECT_EQ(window.Position(IDC_CAMSHAFT_SLIDER), test.to / 100);
    });
    EXPECT_EQ(ecu().Transmitted(kIntakeAngle).back(), Payload(CentidegreesToEcuAngle(test.to)));
  }
}

TEST_F(DylSrn, AnglesShowToATenthOfADegree) {
  const struct {
    int raw;
    std::string shown;
  } cases[] = {{0x8000, " 360.00"}, {91, "   1.00"}, {0xFFFF, " 720.00"}, {1120, "  12.30"}};
  for (const auto& test : cases) {
    NewMachine();
    ecu()[kIntakeAngle].value = test.raw;
    RunModule();
    Begin("AD0ANGSRN", [&](Dialog& window) {
      EXPECT_EQ(Shown(window, IDC_CAMSHAFT_DEGREES, IDC_CAMSHAFT_HUNDREDTHS), test.shown);
      // A repaint does not take the slider's whole degree.
      RedrawWindow(window.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    });
    EXPECT_THAT(ecu().Written(kIntakeAngle), IsEmpty());
  }
}

TEST_F(DylSrn, TuningWritesAtOnceAndCancelGoesBack) {
  for (const unsigned slot : {kLiveSlot + 1, kOfflineSlot}) {
    SCOPED_TRACE(slot);
    NewMachine(slot);
    RunModule();
    const bool live = slot >= kFirstLiveSlot;
    Begin("AD0ANGSRN", [&](Dialog& window) {
      window.Slide(IDC_CAMSHAFT_SLIDER, 100);
      EXPECT_EQ(Shown(window, IDC_CAMSHAFT_DEGREES, IDC_CAMSHAFT_HUNDREDTHS), " 100.00");
      EXPECT_THAT(ecu().Written(kIntakeAngle), ElementsAre(CentidegreesToEcuAngle(10000)));
      EXPECT_EQ(ecu().Transmitted(kIntakeAngle).size(), live ? 1u : 0u);
      Call("FEMANGSRN", kIntakeAngle);
      EXPECT_THAT(ecu().Ended(), IsEmpty());
      window.Cancel();
      EXPECT_TRUE(window.IsOpen());
    });
    EXPECT_EQ(ecu().Written(kIntakeAngle).back(), Payload(kNoAdvance));
    EXPECT_EQ(ecu().Ended(), live ? Names{} : Names{"AAD0"});
    Settle();
    EXPECT_THAT(ecu().Ended(), Contains("AAD0"));
    EXPECT_FALSE(user.Window(IDD_CAMSHAFT_TUNING));
  }
}

TEST_F(DylSrn, TheFixedAdvanceGoesByDegreesFromNone) {
  RunModule();
  Begin("PMHANGSRN", [&](Dialog& window) {
    EXPECT_EQ(window.Text(IDC_ADVANCE), "???");
    window.Spin(IDC_ADVANCE_SPIN, -1);
    EXPECT_EQ(window.Text(IDC_ADVANCE), "+  0");
    window.Spin(IDC_ADVANCE_SPIN, 1);
    EXPECT_EQ(window.Text(IDC_ADVANCE), "+  1");
    window.Spin(IDC_ADVANCE_SPIN, -2);
    EXPECT_EQ(window.Text(IDC_ADVANCE), "-  1");
    EXPECT_THAT(window.Help(IDC_ADVANCE_SPIN), StartsWith("Fixed ignition advance is very usefull"));
    EXPECT_THAT(window.Help(IDC_TDC_SLIDER), StartsWith("First approch the TDC mark advance"));
    EXPECT_EQ(window.Help(IDOK), "");
    window.Ok();
  });
  EXPECT_THAT(Advances(), ElementsAre(Forced(0), Forced(1), Forced(0), Forced(-1), Free()));
  EXPECT_THAT(ecu().Transmitted(kMinimumAdvance), SizeIs(5));
  EXPECT_THAT(ecu().Ended(), ElementsAre("APMH"));
  ecu().Forget();
  Settle();
  EXPECT_FALSE(user.Window(IDD_TDC_TUNING));
  EXPECT_THAT(Advances(), IsEmpty());
}

TEST_F(DylSrn, AForcedAdvanceIsFreedWhenItsWindowGoes) {
  RunModule();
  Begin("PMHANGSRN", [&](Dialog& window) { window.Spin(IDC_ADVANCE_SPIN, 1); });
  ecu().Forget();
  user.tolerant = true;
  Begin("PMHANGSRN", "APMH2", {});
  user.tolerant = false;
  Messages();
  EXPECT_THAT(Advances(), ElementsAre(Free()));
  EXPECT_THAT(ecu().Transmitted(kMaximumAdvance), SizeIs(1));
  ASSERT_TRUE(user.Window(IDD_TDC_TUNING));
  user.Window(IDD_TDC_TUNING)->Spin(IDC_ADVANCE_SPIN, 1);

  ecu().Forget();
  Call("RSTANGSRN", "APMH2");
  EXPECT_THAT(Advances(), ElementsAre(Free()));
  EXPECT_FALSE(user.Window(IDD_TDC_TUNING));
}

// The host back in from inside the first write of the free pair, as OK and Cancel send it: the pair goes
// whole, and the host hears of the action's end once.
TEST_F(DylSrn, TheFreeAdvanceGoesWholeWhenTheHostComesBackInUnderItsFirstWrite) {
  const std::pair<const char*, Script> ends[] = {
      {"OK", [](Dialog& window) { window.Ok(); }},
      {"Cancel", [](Dialog& window) { window.Cancel(); }},
  };
  const std::pair<const char*, std::function<void()>> reentries[] = {
      {"RST", [&] { Reset(); }},
      {"a second PMHANGSRN", [&] { Begin("PMHANGSRN", "APMH2", {}); }},
  };
  for (const auto& [endName, leave] : ends) {
    for (const auto& [reentryName, comeBackIn] : reentries) {
      SCOPED_TRACE(testing::Message() << endName << ", " << reentryName);
      NewMachine();
      RunModule();
      user.tolerant = true;
      Begin("PMHANGSRN", [&](Dialog& window) {
        window.Spin(IDC_ADVANCE_SPIN, 1);
        bool inside = false;
        ecu().On(HOST_WRITE_VALUE, kMinimumAdvance, [&](const Request& request) {
          if (request.data.integer() == 0 && !std::exchange(inside, true)) comeBackIn();
          return std::nullopt;
        });
        ecu().Forget();
        leave(window);
      });
      user.tolerant = false;
      Messages();
      ASSERT_TRUE(ecu().Sent(kMinimumAdvance) && ecu().Sent(kMaximumAdvance));
      EXPECT_EQ(*ecu().Sent(kMinimumAdvance), 0);
      EXPECT_EQ(*ecu().Sent(kMaximumAdvance), 0xFFFF);
      EXPECT_LE(std::ranges::count(ecu().Ended(), "APMH"), 1) << testing::PrintToString(ecu().Ended());
      ecu().Behave();
    }
  }
}

// Whichever one write or transmission the host refuses, the advance is free again once the window has gone,
// at the latest at the plug-in's next export.
TEST_F(DylSrn, EachRefusalOfATuningIsFollowedByAFreeAdvance) {
  const std::pair<const char*, Script> ends[] = {
      {"OK", [](Dialog& window) { window.Ok(); }},
      {"Cancel", [](Dialog& window) { window.Cancel(); }},
      {"RST", [&](Dialog&) { Reset(); }},
  };
  for (const HostService service : {HOST_WRITE_VALUE, HOST_TRANSFER}) {
    for (int refused = 1; refused <= 5; ++refused) {  // Two to fix the advance, two to free it, the angle.
      for (const auto& [name, leave] : ends) {
        SCOPED_TRACE(testing::Message() << name << ", refusal " << refused << " of " << service);
        NewMachine();
        RunModule();
        int count = 0;
        ecu().On(service, {}, [&, refused](const Request&) {
          return ++count == refused ? std::optional(Refusal()) : std::nullopt;
        });
        Begin("PMHANGSRN", [&](Dialog& window) {
          window.Spin(IDC_ADVANCE_SPIN, 1);
          leave(window);
        });
        Messages();
        Call("TIMSETSRN", "");
        EXPECT_THAT(sample.forced(ecu()), IsEmpty());
        Reset();
        EXPECT_FALSE(user.Window(IDD_TDC_TUNING));
        EXPECT_THAT(sample.forced(ecu()), IsEmpty());
      }
    }
  }
}

// Only the variable that the action transmits: the configuration table, or the angle once the window is done.
TEST_F(DylSrn, ATransmissionErrorOfTheActionsOwnVariableAbortsIt) {
  RunModule();
  Begin("PMHTYPSRN", sample.Action("PMHTYPSRN").confirm);
  ecu()[kExhaustTable].errorCode = 2;
  Call("ERRTYPSRN", kExhaustTable);
  Call("ERRTYPSRN", kCrankTable);  // Reported with no error.
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  ecu()[kCrankTable].errorCode = 2;
  Call("ERRTYPSRN", kCrankTable);
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine("Final transmission error\nNo answer from the machine\nAction aborted")));
  EXPECT_THAT(ecu().Ended(), ElementsAre("TPMH"));
  Settle();

  ecu().Forget();
  Begin("AD0ANGSRN", [&](Dialog& window) {
    window.Spin(IDC_CAMSHAFT_WEAK, 1);
    window.Cancel();
  });
  ecu()[kCrankAngle].errorCode = 2;
  ecu()[kIntakeAngle].errorCode = 2;
  Call("ERRANGSRN", kCrankAngle);
  ecu().Refuse(HOST_GET_ERROR_TEXT);
  Call("ERRANGSRN", kIntakeAngle);
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine(kDataErrorText), OnMachine("Final transmission error\nAction aborted")));
  EXPECT_THAT(ecu().Ended(), ElementsAre("AAD0"));
}

TEST_F(DylSrn, AClosedModuleIsNeitherWrittenNorChecked) {
  RunModule();
  user.tolerant = true;
  Begin("PMHTYPSRN", [this](Dialog& dialog) {
    Change(kCrankTable, MakeTable({0}));
    ecu().Forget();
    Close();
    if (dialog.IsOpen()) {
      dialog.Click(IDC_HALL);
      dialog.Ok();
    }
  });
  Settle();
  Reset();
  Settle();
  EXPECT_THAT(ecu().NamesAsked(HOST_WRITE_VALUE), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_ERROR_MARK), IsEmpty());
}

TEST_F(DylSrn, TheNextLoadClosesATuningWindowAndFreesItsAdvance) {
  RunModule();
  Begin("PMHANGSRN", [](Dialog& window) { window.Spin(IDC_ADVANCE_SPIN, 1); });
  Close();
  ecu().Forget();
  ASSERT_TRUE(user.Window(IDD_TDC_TUNING));

  RunModule();
  EXPECT_FALSE(user.Window(IDD_TDC_TUNING));
  EXPECT_THAT(Advances(), ElementsAre(Free()));
  EXPECT_THAT(ecu().Transmitted(kMaximumAdvance), SizeIs(1));
}

// Until the next load, the window shows what the engine has, and its Cancel still puts the angle back.
TEST_F(DylSrn, AWindowLeftOpenByCloseTunesOn) {
  RunModule();
  const Payload initial = ecu()[kCrankAngle].value;
  Begin("PMHANGSRN", [](Dialog& window) { window.Spin(IDC_ADVANCE_SPIN, 1); });
  Close();
  ecu().Forget();
  auto window = user.Window(IDD_TDC_TUNING);
  ASSERT_TRUE(window);
  window->Spin(IDC_TDC_STRONG, 1);
  window->Spin(IDC_ADVANCE_SPIN, 1);
  const int shown =
      std::stoi(window->Text(IDC_TDC_DEGREES)) * 100 + std::stoi(window->Text(IDC_TDC_HUNDREDTHS));
  EXPECT_THAT(ecu().Transmitted(kCrankAngle), ElementsAre(CentidegreesToEcuAngle(shown)));
  EXPECT_THAT(Advances(), ElementsAre(Forced(1)));
  EXPECT_THAT(ecu().Transmitted(kMaximumAdvance), SizeIs(1));
  Settle();  // The live transmission's FEM ends nothing.

  window->Cancel();
  EXPECT_THAT(Advances(), ElementsAre(Forced(1), Free()));
  EXPECT_EQ(ecu().Transmitted(kCrankAngle).back(), initial);
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  Settle();
  EXPECT_THAT(ecu().Ended(), ElementsAre("APMH"));
  EXPECT_FALSE(user.Window(IDD_TDC_TUNING));
}

TEST_F(DylSrn, AnAngleThatCannotBeReadOpensNoWindow) {
  RunModule();
  ecu().Refuse(HOST_READ_VALUE, kCrankAngle);
  Begin("PMHANGSRN");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().Ended(), ElementsAre("APMH"));
  EXPECT_FALSE(user.Window(IDD_TDC_TUNING));
}

}  // namespace
}  // namespace orv::sim
