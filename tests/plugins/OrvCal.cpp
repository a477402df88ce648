#include "resource.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kCommands[] = "TAB_CALCMD";
constexpr char kPedal[] = "CAL_POTPED";
constexpr char kMotor[] = "FORCE_ELMOT_0";
constexpr int kRelease = 65535;

constexpr char kBadShape[] =
    "Potentiometer calibration configuration not known by the ECU : You have to calibrate the potentiometer";
constexpr char kBadPositions[] =
    "Unknown potentiometre calibration table structure : You have to calibrate the potentiometer";
constexpr char kConnectionLost[] = "Machine connection switch off\nCalibration aborted";

// What the plug-in sends to the controls of its dialogs: texts and check marks.
class SentToControls {
 public:
  SentToControls() : hook_(SetWindowsHookExW(WH_CALLWNDPROC, Record, nullptr, GetCurrentThreadId())) {
    recording_ = this;
  }
  SentToControls(const SentToControls&) = delete;
  SentToControls& operator=(const SentToControls&) = delete;
  ~SentToControls() {
    UnhookWindowsHookEx(hook_);
    recording_ = nullptr;
  }

  long Count(int control, UINT message, std::optional<WPARAM> wParam = {}) const {
    return std::ranges::count_if(sent_, [&](const Sent& each) {
      return each.control == control && each.message == message && (!wParam || each.wParam == *wParam);
    });
  }

 private:
  struct Sent {
    int control;
    UINT message;
    WPARAM wParam;
  };

  static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    const bool watched = sent->message == WM_SETTEXT || sent->message == BM_SETCHECK;
    if (code == HC_ACTION && recording_ && watched && (GetWindowLongW(sent->hwnd, GWL_STYLE) & WS_CHILD))
      recording_->sent_.push_back({GetDlgCtrlID(sent->hwnd), sent->message, sent->wParam});
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline SentToControls* recording_ = nullptr;
  HHOOK hook_;
  std::vector<Sent> sent_;
};

EcuTable Calibrated(Word lower, Word higher, Word first = 0, Word second = 1000, Word axisFlags = 0) {
  return {28, 1, 2, axisFlags, 0, 0, 0, 0, 1000, 0, lower, higher, first, second};
}

class OrvCal : public PluginTest {
 protected:
  OrvCal() : PluginTest("OrvCal") {}

  void Deliver(const std::string& item, int tension) {
    ecu()["TEN_POT" + item].value = tension;
    Call("VALSET" + item, "TEN_POT" + item);
  }

  void Record(Dialog& dialog, int mini, int maxi) {
    Deliver("PED", mini);
    dialog.Click(IDC_RECORD_MINI);
    Deliver("PED", maxi);
    dialog.Click(IDC_RECORD_MAXI);
  }

  void CalibratePedal(int mini, int maxi) {
    Begin("DEBSETPED", [&](Dialog& dialog) {
      Record(dialog, mini, maxi);
      dialog.Ok();
    });
  }

  // Feeds the item's input from a variable that is shown in millivolts.
  void Link(const std::string& item) {
    ecu().Add("LINKED", "Linked").format = [](int value) { return std::to_string(value) + " mV"; };
    const std::size_t record = DeclareInput(ecu(), "TEN_POT" + item, 0xFFFD);
    ecu()[kSensorTable].SetWord(record + 8, ecu().Low("LINKED"));
    ecu()[kSensorTable].SetWord(record + 9, ecu().High("LINKED"));
  }

  static void Wait(int milliseconds) { SimulatedHost::LetTimePass(milliseconds); }

  // The dialog manager posts the Cancel that the close box stands for.
  static void PressCloseBox(const Dialog& dialog) {
    SendMessageW(dialog.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    MSG message;
    while (PeekMessageW(&message, dialog.hwnd(), 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }

  // The writes and the ends of actions, in order.
  Names Events() {
    Names events;
    for (const Request& request : ecu().log()) {
      if (request.service == HOST_END_ACTION) events.push_back("end");
      if (request.service != HOST_WRITE_VALUE) continue;
      events.push_back(request.data.len == kOneInteger ? std::to_string(request.data.integer())
                                                       : request.name);
    }
    return events;
  }
};

// --- The configuration

TEST_F(OrvCal, TablesAreControlled) {
  const struct {
    EcuTable table;
    const char* finding;
  } cases[] = {
      {Calibrated(100, 900, 1000, 0), nullptr},
      {Calibrated(100, 900, 0, 999), kBadPositions},
      {Calibrated(500, 500), kBadShape},
      {Calibrated(500, 500, 0, 1000, 2), nullptr},
      {{28, 2, 1, 0, 0, 0, 0, 0, 0, 1, 2, 3, 0, 1000}, kBadShape},
  };
  RunModule();
  EXPECT_THAT(ecu().Requests(HOST_GET_CAPTION, kPedal), ElementsAre(Payload()));
  for (const auto& [table, finding] : cases) {
    Change("CAL_POTME1", table);
    EXPECT_EQ(Report(), (finding ? Names{"ELECTRIC MOTOR 1 CALIBRATION", finding, ""} : Names{}));
    EXPECT_EQ(ecu()["CAL_POTME1"].errorMark, finding != nullptr);
    EXPECT_EQ(Save(), !finding);
  }
}

TEST_F(OrvCal, ATableNoLongerReceivedKeepsItsStateButLosesItsLine) {
  RunModule();
  Change("CAL_POTME1", MakeTable({}));
  EXPECT_THAT(Report(), Contains(kBadShape));
  ecu()["CAL_POTME1"].status = AttributeClass::NotReceived;
  Change("CAL_POTME1", Calibrated(100, 900));
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_FALSE(Save());
}

TEST_F(OrvCal, ADescriptorNeedsWholePairsOfKnownNames) {
  const int sensors = ecu().Id(kSensorTable), commands = ecu().Id(kCommands);
  const int table = ecu().Id(kPedal), input = ecu().Id("TEN_POTPED");
  for (const auto& pairs : std::vector<std::vector<int>>{{}, {table}, {table, input, table}, {table, -1}}) {
    std::vector<int> body{-1, sensors, commands};
    body.insert(body.end(), pairs.begin(), pairs.end());
    ecu().AddDescriptor("DSC_CAL", body);
    RunModule();
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("control of calibrations configurations aborted.")));
  }
  ecu().AddDescriptor("DSC_CAL", {-1, sensors, commands, table, input});
  RunModule();
  EXPECT_TRUE(Save());
}

TEST_F(OrvCal, RulesAreAppliedWithoutCommandsAndThenWithThem) {
  const struct {
    std::string conditions;
    int withoutCommands, withCommands;
  } cases[] = {
      {"CN0=0", 1, 1},
      {"CN0=0x1000", 0, 1},
      {"CN1=0x1000", 1, 0},
      {"CN0=7 CN4=0x1000", 0, 1},
      {"CN2=TMP_WATER_0", 1, 1},
      {"CN3=TMP_WATER_0", 0, 0},
      {"CN0=0x1000 CN2=TEN_POTPED", 0, 0},
      {"CN2=TEN_POTPED CN5=0x1000", 0, 1},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.conditions);
    NewMachine();
    ecu()["RUL_CAL"].value = test.conditions + " FNC=FNC_CALMOTOR";
    RunModule();
    Change(kCommands, MakeTable({1, 2}));
    Change(kCommands, MakeTable({9, 0, 0}));
    EXPECT_THAT(ecu().Requests(HOST_ENABLE_FUNCTION, "FNC_CALMOTOR"),
                ElementsAre(test.withoutCommands, test.withCommands, test.withoutCommands));
  }
}

// --- The protocol

TEST_F(OrvCal, RefusalsEndTheActionButKeepTheItemUntilReset) {
  ecu()[kPedal].status = AttributeClass::NotReceived;
  RunModule();
  Begin("DEBSETPED");
  Begin("DEBSETRAP");
  Settle();
  Begin("DEBSETME0", "NO_TABLE", {});
  Call("FEMSETME0", "");
  Settle();
  ecu().connected = false;
  Begin("DEBSETVG0");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Accelerator pedal calibration\n" + kNotReceivedText),
                                      OnMachine(kBusyCalibrationText), OnMachine(kConnectionLost)));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kPedal, "TICKOVER_RAP", "NO_TABLE", "CAL_POTVG0"));
}

TEST_F(OrvCal, AnItemRestartsOnlyWhenItsDialogIsClosed) {
  RunModule();
  Begin("DEBSETPAP", [&](Dialog& dialog) {
    Begin("DEBSETPAP", "CAL_POTPA0", {});
    Begin("DEBSETPAP", "CAL_POTPAP", {});  // Ending this tag would end the action that goes on.
    EXPECT_THAT(ecu().Ended(), ElementsAre("CAL_POTPA0"));
    EXPECT_TRUE(dialog.IsOpen());
    dialog.Cancel();
  });
  EXPECT_THAT(ecu().Ended(), ElementsAre("CAL_POTPA0", "CAL_POTPAP"));
  Begin("DEBSETPAP", "CAL_POTPA1", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "THROTTLE 1 CALIBRATION Bench engine");
    dialog.Cancel();
  });
  EXPECT_EQ(Messages(), Names(3, OnMachine(kBusyCalibrationText)));
}

TEST_F(OrvCal, AChangeOfAnyTableDuringACalibrationIsControlledAtReset) {
  RunModule();
  Begin("DEBSETPED", [&](Dialog& dialog) {
    Change("CAL_POTVG2", MakeTable({}));
    dialog.Cancel();
  });
  EXPECT_THAT(Report(), IsEmpty());
  Settle();
  EXPECT_THAT(Report(), Contains(kBadShape));
}

// However the restart ends, the table that was under edit stays so until RST.
TEST_F(OrvCal, ARestartLeavesTheControlForReset) {
  RunModule();
  Begin("DEBSETPED", [](Dialog& dialog) { dialog.Cancel(); });
  ecu().connected = false;
  Begin("DEBSETPED");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyCalibrationText), OnMachine(kConnectionLost)));
  Change("CAL_POTVG2", MakeTable({}));
  EXPECT_THAT(Report(), IsEmpty());
  Settle();
  EXPECT_THAT(Report(), Contains(kBadShape));
}

// Once RST or CLS has taken the action away, OK writes nothing more and the action is ended once.
TEST_F(OrvCal, AnActionTakenAwayUnderOksBoxIsEndedOnce) {
  const struct {
    const char* name;
    const char* begin;
    bool refusesWrite;
    std::function<void()> takeAway;
  } cases[] = {
      {"RST under the warning", "DEBSETPED", false, [&] { Reset(); }},
      {"CLS under the warning", "DEBSETPED", false, [&] { Close(); }},
      {"RST under a refused table", "DEBSETPED", true, [&] { Reset(); }},
      {"RST under a refused setting", "DEBSETRAC", true, [&] { Reset(); }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    NewMachine();
    Link("PED");  // So that a short span asks for a warning.
    RunModule();
    if (test.refusesWrite) ecu().Refuse(HOST_WRITE_VALUE);
    user.AnswerNext([&] { return test.takeAway(), IDOK; });
    Begin(test.begin, [&](Dialog& dialog) {
      if (dialog.templateId() == IDD_MANUAL) Record(dialog, 20, test.refusesWrite ? 4020 : 21);
      dialog.Ok();
    });
    Messages();
    EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
    EXPECT_THAT(ecu().Ended(), SizeIs(1));
    EXPECT_EQ(ecu().NamesAsked(HOST_WRITE_VALUE).size(), test.refusesWrite ? 1u : 0u);
  }
}

TEST_F(OrvCal, AnUnchangedOrRefusedTableIsTransmittedAllTheSame) {
  RunModule();
  CalibratePedal(600, 4400);
  EXPECT_THAT(Events(), IsEmpty());
  Settle();
  ecu().Refuse(HOST_WRITE_VALUE);
  CalibratePedal(700, 4400);
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(Events(), ElementsAre("end", kPedal, "end"));
  EXPECT_THAT(ecu().Transmitted(kPedal), SizeIs(2));
}

TEST_F(OrvCal, OnlyTheTableEndsTheActionButAnyTransmissionErrorAbortsIt) {
  RunModule();
  CalibratePedal(500, 4500);
  Call("FEMSETPED", "CAL_POTPAP");
  Call("ERRSETPED", kPedal);  // Reported with no error.
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  Call("FEMSETPED", kPedal);
  EXPECT_THAT(ecu().Ended(), ElementsAre(kPedal));

  ecu()["CAL_POTPAP"].errorCode = 2;
  Call("ERRSETPED", "CAL_POTPAP");
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine("Final transmission error\nNo answer from the machine\nAction aborted")));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kPedal, kPedal));
}

TEST_F(OrvCal, DisconnectionEndsTheActionOfAPotentiometerOnly) {
  RunModule();
  for (const char* begin : {"DEBSETRAC", "DEBSETPED"}) {
    Begin(begin, [&](Dialog& dialog) {
      host.SetConnected(ecu(), false);
      dialog.Cancel();
    });
    Settle();
    ecu().connected = true;
  }
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kConnectionLost)));
  EXPECT_THAT(ecu().Ended(), ElementsAre("TICKOVER_RAC", kPedal, kPedal));
}

// They edit plain variables, which need no configuration. The next load releases them.
TEST_F(OrvCal, ATickOverDialogOutlivesClose) {
  for (const char* begin : {"DEBSETBRA", "DEBSETRAC"}) {
    SCOPED_TRACE(begin);
    NewMachine();
    RunModule();
    Begin(begin, [&](Dialog& dialog) {
      Close();
      EXPECT_TRUE(dialog.IsOpen());
      Call(begin == std::string("DEBSETRAC") ? "VALSETRAC" : "TIMSETCAL", "POS_THROTPED_0");
      dialog.Ok();
    });
    EXPECT_THAT(ecu().NamesAsked(HOST_WRITE_VALUE), Not(IsEmpty()));
    EXPECT_EQ(ecu().NamesAsked(HOST_TRANSFER), ecu().NamesAsked(HOST_WRITE_VALUE));
    EXPECT_THAT(ecu().Ended(), IsEmpty());
    Settle();
    EXPECT_THAT(ecu().Ended(), SizeIs(1));

    RunModule();
    ecu().Forget();
    Begin(begin, [&](Dialog& dialog) {
      Close();
      RunModule();
      EXPECT_FALSE(dialog.IsOpen());
    });
    EXPECT_THAT(ecu().NamesAsked(HOST_WRITE_VALUE), IsEmpty());
    EXPECT_THAT(ecu().Ended(), SizeIs(1));
  }
}

// So a refusal is shown over the dialog. The reference's dialog ends first, as its OK is refused only by a
// bad entry, after which it writes the speed held so far under the message.
TEST_F(OrvCal, OkWritesWhileItsDialogIsStillUp) {
  for (const char* begin : {"DEBSETRAC", "DEBSETPED", "DEBSETME0", "DEBSETVG0"}) {
    SCOPED_TRACE(begin);
    const SampleAction& action = sample.Action(begin);
    NewMachine();
    RunModule();
    Names writtenUnder;
    ecu().On(HOST_WRITE_VALUE, {}, [&](const Request& request) {
      if (!request.name.starts_with("FORCE_") && user.Window(action.dialog))
        writtenUnder.push_back(request.name);
      return std::nullopt;
    });
    Begin(action, action.confirm);
    Names written;
    for (const std::string& name : ecu().NamesAsked(HOST_WRITE_VALUE)) {
      if (!name.starts_with("FORCE_")) written.push_back(name);
    }
    EXPECT_THAT(written, Not(IsEmpty()));
    EXPECT_EQ(writtenUnder, written);
  }
}

// --- By hand

TEST_F(OrvCal, ManualCalibrationLeadsThroughItsSteps) {
  ecu()[kPedal].SetWord(5, 77);
  RunModule();
  Begin("DEBSETPED", [&](Dialog& dialog) {
    EXPECT_EQ(dialog.FocusedId(), IDC_RECORD_MINI);
    Deliver("PED", -1);  // Shown like any other, but it is no tension to record.
    EXPECT_EQ(dialog.Text(IDC_MANUAL_PRESENT), "4294967295");
    dialog.Click(IDC_RECORD_MAXI);
    EXPECT_EQ(dialog.Text(IDC_MANUAL_MAXIMUM), "      ???");
    dialog.Ok();
    Record(dialog, 1006, 7);
    EXPECT_EQ(dialog.Text(IDC_MANUAL_MAXIMUM), "0007");
    EXPECT_EQ(dialog.FocusedId(), IDOK);
    dialog.Ok();
    EXPECT_THAT(Messages(),
                ElementsAre(StartsWith("Mini and maxi tension values have not been provided :\nFull release"),
                            StartsWith("Mini and maxi tension values have to be different :\nFull release")));
    Record(dialog, 1007, 7);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kPedal),
              ElementsAre(EcuTable{28, 1, 2, 0, 0, 77, 0, 0, 1000, 0, 7, 1007, 1000, 0}));
}

TEST_F(OrvCal, ALinkedVariableLendsItsFormatAndMayHaveAShortSpan) {
  Link("PED");
  RunModule();
  Begin("DEBSETPED", [&](Dialog& dialog) {
    Deliver("PED", -1);
    EXPECT_EQ(dialog.Text(IDC_MANUAL_PRESENT), "-1 mV");
    Record(dialog, 20, 20);
    EXPECT_EQ(dialog.Text(IDC_MANUAL_MINIMUM), "20 mV");
    dialog.Ok();
    Record(dialog, 20, 21);
    dialog.Ok();
  });
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("have to be different"), HasSubstr("not enought different")));
  EXPECT_THAT(ecu().Transmitted(kPedal), ElementsAre(Calibrated(20, 21)));
  Settle();

  DeclareInput(ecu(), "TEN_POTPED");
  host.Notify(ecu(), kSensorTable);
  Begin("DEBSETPED", [&](Dialog& dialog) {
    Deliver("PED", 20);
    EXPECT_EQ(dialog.Text(IDC_MANUAL_PRESENT), "0020");
    dialog.Cancel();
  });
}

TEST_F(OrvCal, ALinkedVariableWithoutANameShowsThePlainTension) {
  Link("PED");
  ecu().Remove("LINKED");
  RunModule();
  Begin("DEBSETPED", [&](Dialog& dialog) {
    Record(dialog, 20, 21);
    EXPECT_EQ(dialog.Text(IDC_MANUAL_PRESENT), "0021");
    EXPECT_EQ(dialog.Text(IDC_MANUAL_MINIMUM), "0020");
    dialog.Ok();
  });
  // The input is still a linked one, whose span may be short.
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("not enought different")));
  EXPECT_THAT(ecu().Transmitted(kPedal), ElementsAre(Calibrated(20, 21)));
}

TEST_F(OrvCal, AMalformedTableIsReplacedWhateverItsState) {
  for (const auto& [status, table] : {std::pair(AttributeClass::Usable, Calibrated(9, 8, 0, 1000, 1)),
                                      {AttributeClass::NotReceived, MakeTable({1, 2})}}) {
    NewMachine();
    RunModule();
    ecu()[kPedal].status = status;
    Change(kPedal, table);
    CalibratePedal(300, 4700);
    EXPECT_THAT(ecu().Transmitted(kPedal), ElementsAre(Calibrated(300, 4700)));
  }
}

TEST_F(OrvCal, TheCalibrationEditsTheTableThatWasAdmitted) {
  ecu()[kPedal].SetWord(5, 77);
  RunModule();
  // The host comes back in from inside the title's request with a table of another length.
  bool reshaped = false;
  host.intercept = [&](const Request& request, const std::function<Response()>& serve) {
    if (request.service == HOST_GET_ACTION_TITLE && !std::exchange(reshaped, true))
      Change(kPedal, MakeTable({1, 2}));
    return serve();
  };
  CalibratePedal(1007, 7);
  host.intercept = nullptr;
  EXPECT_TRUE(reshaped);
  EXPECT_THAT(ecu().Written(kPedal),
              ElementsAre(EcuTable{28, 1, 2, 0, 0, 77, 0, 0, 1000, 0, 7, 1007, 1000, 0}));
}

// --- By motor

TEST_F(OrvCal, EachItemDrivesItsOwnActuatorAndWritesItsOwnTable) {
  const std::map<std::string, std::string> actuators{{"PAP", kMotor},           {"PA0", kMotor},
                                                     {"PA1", "FORCE_ELMOT_1"},  {"ME0", kMotor},
                                                     {"ME1", "FORCE_ELMOT_1"},  {"VG0", "FORCE_TURVGT_0"},
                                                     {"VG1", "FORCE_TURVGT_1"}, {"VG2", "FORCE_TURVGT_2"}};
  for (const SampleAction& action : sample.actions) {
    if (action.dialog != IDD_MOTOR && action.dialog != IDD_SERVO) continue;
    SCOPED_TRACE(action.label);
    NewMachine();
    if (action.prepare) action.prepare(ecu());
    RunModule();
    Begin(action, action.confirm);
    const bool isMotor = action.dialog == IDD_MOTOR;
    const auto commands = isMotor ? std::vector<Payload>{32768, 0, kRelease}
                                  : std::vector<Payload>{16384, 24576, 16384, 8192, 16384, 24576, kRelease};
    EXPECT_EQ(ecu().Transmitted(actuators.at(action.begin.substr(6))), commands);
    EXPECT_THAT(ecu().Transmitted(action.tag),
                ElementsAre(isMotor ? Calibrated(520, 4480) : Calibrated(530, 4470)));
  }
}

TEST_F(OrvCal, EachThrottleIsMotorisedByItsOwnCommand) {
  ecu()[kCommands].value = MakeTable({0x2809, 0, 0});
  RunModule();
  std::vector<int> opened;
  for (const char* begin : {"DEBSETPA1", "DEBSETPAP", "DEBSETPA0"}) {
    Begin(begin, [&](Dialog& dialog) {
      opened.push_back(dialog.templateId());
      dialog.Cancel();
    });
    Settle();
  }
  EXPECT_THAT(opened, ElementsAre(IDD_MOTOR, IDD_MANUAL, IDD_MANUAL));
}

TEST_F(OrvCal, SpinsSetTheStrengthAndNarrowALinkedTravelThatHasNoMargin) {
  Link("ME0");
  RunModule();
  Begin("DEBSETME0", [&](Dialog& dialog) {
    dialog.Spin(IDC_STRENGTH_SPIN, -10);
    EXPECT_EQ(dialog.Text(IDC_STRENGTH), "90");
    dialog.Click(IDC_MOTOR_RUN);
    Wait(5100);
    EXPECT_EQ(dialog.FocusedId(), IDOK);
    dialog.Spin(IDC_MINIMUM_SPIN, 3);
    dialog.Spin(IDC_MAXIMUM_SPIN, -2);
    EXPECT_EQ(dialog.Text(IDC_MOTOR_MINIMUM), "483 mV");
    EXPECT_EQ(dialog.Text(IDC_MOTOR_MAXIMUM), "4518 mV");
    dialog.Ok();
  });
  EXPECT_THAT(Events(), ElementsAre("25231", "7537", "65535", "CAL_POTME0"));
  EXPECT_EQ(ecu()["CAL_POTME0"].value, Calibrated(483, 4518));
}

// Nothing the user can see: a strength at its limit is not written again, both command types start unmarked,
// and a framed label keeps its text at the top.
TEST_F(OrvCal, ControlsAreSetAsTheirDialogsSay) {
  SentToControls sent;
  RunModule();
  Begin("DEBSETME0", [&](Dialog& dialog) {
    const long opening = sent.Count(IDC_STRENGTH, WM_SETTEXT);
    dialog.Spin(IDC_STRENGTH_SPIN, 1);
    dialog.Spin(IDC_STRENGTH_SPIN, -60);
    EXPECT_EQ(dialog.Text(IDC_STRENGTH), "50");
    EXPECT_EQ(sent.Count(IDC_STRENGTH, WM_SETTEXT) - opening, 50);
    dialog.Cancel();
  });
  Settle();
  Begin("DEBSETVG0", [&](Dialog& dialog) {
    for (const int button : {IDC_SOFT_COMMAND, IDC_STRONG_COMMAND})
      EXPECT_EQ(sent.Count(button, BM_SETCHECK, BST_UNCHECKED), 1);
    dialog.Cancel();
  });
  Settle();
  Begin("DEBSETBRA", [&](Dialog& dialog) {
    const HWND label = GetDlgItem(dialog.hwnd(), IDC_REFERENCE_LABEL);
    EXPECT_EQ(GetWindowLongW(label, GWL_STYLE) & SS_CENTERIMAGE, 0);
    EXPECT_NE(GetWindowLongW(label, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    dialog.Cancel();
  });
}

TEST_F(OrvCal, EveryWayOutOfARunReleasesTheActuatorOnceBeforeTheActionEnds) {
  const std::pair<const char*, Script> exits[] = {
      {"Cancel", [](Dialog& dialog) { dialog.Cancel(); }},
      {"Escape", [](Dialog& dialog) { dialog.Press(VK_ESCAPE); }},
      {"the close box", [](Dialog& dialog) { PressCloseBox(dialog); }},
      {"RST", [&](Dialog&) { Reset(); }},
      {"CLS", [&](Dialog&) { Close(); }},
      {"a restart", [](Dialog& dialog) { dialog.Click(IDC_MOTOR_RUN), dialog.Cancel(); }},
      {"Validate", [](Dialog& dialog) { dialog.Ok(), Wait(6000), dialog.Cancel(); }},
  };
  for (const auto& [name, leave] : exits) {
    SCOPED_TRACE(name);
    NewMachine();
    RunModule();
    Begin("DEBSETME0", [&](Dialog& dialog) {
      dialog.Click(IDC_MOTOR_RUN);
      Wait(4900);  // The minimum is being averaged.
      leave(dialog);
    });
    EXPECT_THAT(Events(), ElementsAre("32768", "0", "65535", "end"));
    EXPECT_THAT(ecu().Transmitted(kMotor), ElementsAre(32768, 0, kRelease));
  }
  EXPECT_THAT(Messages(),
              ElementsAre(StartsWith("The ECU has not done any measurements on the electric motor")));
}

TEST_F(OrvCal, NothingIsReleasedThatWasNotForced) {
  RunModule();
  Begin("DEBSETME0", [&](Dialog& dialog) {
    dialog.Click(IDC_MOTOR_RUN);
    Call("TIMSETCAL", "ANOTHER_TAG");
    dialog.Cancel();
  });
  EXPECT_THAT(Events(), ElementsAre("end"));
}

TEST_F(OrvCal, AFailingHostStopsTheRunWithoutAMeasurement) {
  const struct {
    HostService service;
    Names events;
    std::size_t errors;
  } cases[] = {
      // The refused release is tried again, without a word, at each of the two later ticks.
      {HOST_WRITE_VALUE, {"32768", "0", "65535", "end", "65535", "65535"}, 2},
      {HOST_TRANSFER, {"32768", "0", "65535", "end", "65535", "65535"}, 2},
      {HOST_GET_TIME_MS, {"32768", "65535"}, 1},
  };
  user.duringEveryMessage = [&] { host.Tick(ecu(), 3000); };
  for (const auto& test : cases) {
    NewMachine();
    RunModule();
    Begin("DEBSETME0", [&](Dialog& dialog) {
      dialog.Click(IDC_MOTOR_RUN);
      Wait(2500);  // The next tick would end the first average.
      ecu().Refuse(test.service);
      for (int tick = 0; tick < 3; ++tick) host.Tick(ecu(), 3000);
      EXPECT_EQ(Events(), test.events);
      EXPECT_EQ(Messages(), Names(test.errors, OnMachine(kDataErrorText)));
      EXPECT_EQ(dialog.Text(IDC_MOTOR_MAXIMUM), "");
      dialog.Cancel();
    });
  }
}

// Whichever one write or transmission of a run the host refuses, the release reaches the engine, at the
// latest at the plug-in's next export.
TEST_F(OrvCal, EachRefusalOfARunIsFollowedByARelease) {
  const std::pair<const char*, Script> ends[] = {
      {"Cancel", [](Dialog& dialog) { dialog.Cancel(); }},
      {"RST", [&](Dialog&) { Reset(); }},
      {"CLS", [&](Dialog&) { Close(); }},
      {"the end of the run",
       [](Dialog& dialog) {
         Wait(1000);
         if (dialog.IsOpen()) dialog.Cancel();
       }},
  };
  for (const HostService service : {HOST_WRITE_VALUE, HOST_TRANSFER}) {
    for (int refused = 1; refused <= 3; ++refused) {  // Opening, closing, release.
      for (const auto& [name, leave] : ends) {
        SCOPED_TRACE(testing::Message() << name << ", refusal " << refused << " of " << service);
        NewMachine();
        RunModule();
        int count = 0;
        ecu().On(service, kMotor, [&, refused](const Request&) {
          return ++count == refused ? std::optional(Refusal()) : std::nullopt;
        });
        Begin("DEBSETME0", [&](Dialog& dialog) {
          dialog.Click(IDC_MOTOR_RUN);
          Wait(4900);                          // The minimum is being averaged.
          if (dialog.IsOpen()) leave(dialog);  // A refusal during the run ends the action, and RST follows.
        });
        EXPECT_THAT(Messages(), Contains(OnMachine(kDataErrorText)));
        Call("TIMSETCAL", "CAL_POTME0");
        EXPECT_THAT(sample.forced(ecu()), IsEmpty());
        EXPECT_THAT(ecu().Transmitted(kMotor), Not(IsEmpty()));
      }
    }
  }
}

TEST_F(OrvCal, AReleaseThatKeepsBeingRefusedIsTriedQuietlyAtEachExport) {
  RunModule();
  Begin("DEBSETME0", [&](Dialog& dialog) {
    dialog.Click(IDC_MOTOR_RUN);
    Wait(100);
    ecu().Refuse(HOST_TRANSFER, kMotor);
    dialog.Cancel();
  });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  for (const char* step : {"RSTSETME0", "DECSETCAL", "CONSETCAL"}) {
    SCOPED_TRACE(step);
    ecu().Forget();
    Call(step, "CAL_POTME0");
    EXPECT_THAT(ecu().Requests(HOST_TRANSFER, kMotor), SizeIs(1));
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_THAT(sample.forced(ecu()), ElementsAre(kMotor));
  }
  ecu().Behave();
  Call("VALSETCAL", "CAL_POTPED");
  EXPECT_THAT(sample.forced(ecu()), IsEmpty());
  ecu().Forget();
  Call("TIMSETCAL", "CAL_POTME0");
  EXPECT_THAT(ecu().log(), IsEmpty());
}

TEST_F(OrvCal, AResetFromInsideACommandDoesNotLeaveItOn) {
  RunModule();
  ecu().On(HOST_WRITE_VALUE, kMotor, [&](const Request&) { return Reset(), std::nullopt; });
  Begin("DEBSETME0", [&](Dialog& dialog) {
    dialog.Click(IDC_MOTOR_RUN);
    Wait(100);
  });
  EXPECT_EQ(ecu().Transmitted(kMotor).back(), kRelease);
}

TEST_F(OrvCal, ALostCommandEndsTheActionAndIsFollowedByARelease) {
  RunModule();
  Begin("DEBSETME0", [&](Dialog& dialog) {
    ecu()[kMotor].errorCode = 1;
    dialog.Click(IDC_MOTOR_RUN);
    Wait(100);
  });
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine("Final transmission error\nNo answer from the machine\nAction aborted")));
  // The ERR releases at once. The release's own ERR makes it owed, and the next call, the host's RST and not
  // the ERR, sends it again, as does each later call while the machine does not get it.
  EXPECT_THAT(ecu().Transmitted(kMotor), ElementsAre(32768, kRelease, kRelease));
  Call("TIMSETCAL", "");
  EXPECT_THAT(ecu().Transmitted(kMotor), ElementsAre(32768, kRelease, kRelease, kRelease));
}

// A release that the host reports failed goes again at a later call, once, and never from inside the ERR or
// the transmission that reported it; while the machine is disconnected it waits for CON.
TEST_F(OrvCal, AFailedReleaseGoesAgainOnceAtEachLaterCallAndWaitsForTheLink) {
  RunModule();
  const auto failEachTransmission = [&](bool fromInside) {
    ecu().On(HOST_TRANSFER, kMotor, [&, fromInside](const Request&) {
      fromInside ? Call("ERRSETME0", kMotor) : host.Post(ecu(), "ERRSETME0", kMotor);
      return std::nullopt;
    });
  };
  Begin("DEBSETME0", [&](Dialog& dialog) {
    dialog.Click(IDC_MOTOR_RUN);
    Wait(100);
    failEachTransmission(false);  // The link is down: every transmission is answered by ERR.
    ecu().connected = false;
    dialog.Cancel();
  });
  Settle();
  Messages();
  const std::size_t sent = ecu().Transmitted(kMotor).size();
  for (int tick = 0; tick < 3; ++tick) host.Tick(ecu(), 100), Settle();
  EXPECT_EQ(ecu().Transmitted(kMotor).size(), sent) << "sent to a disconnected machine, or at its ERR";
  ecu().connected = true;
  for (int tick = 0; tick < 3; ++tick) host.Tick(ecu(), 100), Settle();
  EXPECT_EQ(ecu().Transmitted(kMotor).size(), sent + 3) << "once at each tick, never at its ERR";

  ecu().Behave();
  failEachTransmission(true);
  Call("TIMSETCAL", "");
  EXPECT_EQ(ecu().Transmitted(kMotor).size(), sent + 4) << "again from inside its own transmission";
  ecu().Behave();
  host.SetConnected(ecu(), true);
  for (int tick = 0; tick < 3; ++tick) host.Tick(ecu(), 100), Settle();
  EXPECT_THAT(ecu().Transmitted(kMotor), SizeIs(sent + 5)) << "through at CON, and not again";
  EXPECT_EQ(ecu().Transmitted(kMotor).back(), kRelease);
  EXPECT_THAT(Messages(), IsEmpty());
}

// A command answered by ERR, and a disconnection, stop the run as a refusal does: the actuator is released
// at once and the run measures nothing more, for a motor and for a servo.
TEST_F(OrvCal, AnErrOrADisconnectionDuringARunStopsItAndReleases) {
  const std::pair<const char*, std::function<void(const std::string&, const std::string&)>> troubles[] = {
      {"ERR",
       [&](const std::string& err, const std::string& command) {
         ecu()[command].errorCode = 1;
         Call(err, command);
         ecu()[command].errorCode = 0;
       }},
      {"DEC", [&](const std::string&, const std::string&) { host.SetConnected(ecu(), false); }},
  };
  const struct {
    const char* begin;
    const char* err;
    const char* command;
    std::vector<int> buttons;
  } runs[] = {
      {"DEBSETME0", "ERRSETME0", kMotor, {IDC_MOTOR_RUN}},
      {"DEBSETVG0", "ERRSETVG0", "FORCE_TURVGT_0", {IDC_SOFT_COMMAND, IDC_SERVO_RUN}},
  };
  for (const auto& run : runs) {
    for (const auto& [name, trouble] : troubles) {
      SCOPED_TRACE(testing::Message() << run.begin << ", " << name);
      NewMachine();
      RunModule();
      Begin(run.begin, [&](Dialog& dialog) {
        for (const int button : run.buttons) dialog.Click(button);
        Wait(100);
        ASSERT_THAT(ecu().Transmitted(run.command), Not(IsEmpty())) << "the run commands nothing";
        trouble(run.err, run.command);
        EXPECT_THAT(ecu().Transmitted(run.command), Contains(kRelease)) << "not released at once";
        ecu().Forget();
        Wait(6000);
        EXPECT_THAT(ecu().Transmitted(run.command), testing::Each(kRelease)) << "commanded on";
        if (dialog.IsOpen()) dialog.Cancel();
      });
      Messages();
      ecu().connected = true;
    }
  }
}

TEST_F(OrvCal, AServoRunThatIsValidatedIsReleasedAndHasNoMeasurement) {
  RunModule();
  Begin("DEBSETVG0", [&](Dialog& dialog) {
    dialog.Click(IDC_SOFT_COMMAND);
    dialog.Click(IDC_SERVO_RUN);
    Wait(3900);  // The maximum is being averaged.
    dialog.Ok();
    EXPECT_TRUE(dialog.IsEnabled(IDC_STRONG_COMMAND));
    Wait(6000);
    dialog.Cancel();
  });
  EXPECT_THAT(Messages(), ElementsAre(StartsWith("The ECU has not done any measurements on the servo")));
  EXPECT_THAT(Events(), ElementsAre("16384", "24576", "65535", "end"));
}

TEST_F(OrvCal, ASecondServoRunKeepsTheFirstResultsUntilItReplacesThem) {
  RunModule();
  Begin("DEBSETVG1", [&](Dialog& dialog) {
    EXPECT_FALSE(dialog.IsEnabled(IDC_SERVO_RUN));
    dialog.Ok();
    EXPECT_THAT(Messages(), ElementsAre(StartsWith("The ECU has not done any measurements on the servo")));
    dialog.Click(IDC_STRONG_COMMAND);
    dialog.Click(IDC_SERVO_RUN);
    Wait(8000);
    EXPECT_EQ(dialog.Text(IDC_SERVO_MAXIMUM), "4470");

    dialog.Click(IDC_SOFT_COMMAND);
    dialog.Click(IDC_SERVO_RUN);
    ecu().Forget();
    Wait(3900);  // The maximum is being averaged.
    EXPECT_FALSE(dialog.IsEnabled(IDC_STRONG_COMMAND));
    EXPECT_EQ(dialog.Text(IDC_SERVO_MAXIMUM), "");
    dialog.Ok();
  });
  EXPECT_THAT(Events(), ElementsAre("16384", "24576", "65535", "CAL_POTVG1"));
  EXPECT_EQ(ecu()["CAL_POTVG1"].value, Calibrated(530, 4470));
}

// --- Tick-over

TEST_F(OrvCal, TheReferenceTakesAnyIntegerAndNeedsNoMachine) {
  NewMachine(kOfflineSlot);
  RunModule();
  Begin("DEBSETBRA", [&](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Tick over tuning Offline document");
    dialog.Type(IDC_REFERENCE, "");
    dialog.Ok();
    dialog.Type(IDC_REFERENCE, "3000000000");  // Not an integer of the ECU's, which has no range here.
    dialog.Ok();
    dialog.Type(IDC_REFERENCE, "70000");
    dialog.Ok();
  });
  EXPECT_THAT(Messages(), ElementsAre("Enter an integer.", "Enter an integer."));
  EXPECT_THAT(Events(), ElementsAre("950", "950", "70000", "end"));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
}

TEST_F(OrvCal, TheSettingIsRangeCheckedAndEndsAtTheThirdConfirmation) {
  RunModule();
  Begin("DEBSETRAP", [&](Dialog& dialog) {
    dialog.Type(IDC_RPM_TARGET, "65536");
    dialog.Type(IDC_POSITION_TARGET, "1001");
    dialog.Ok();
    dialog.Type(IDC_RPM_TARGET, "65535");
    dialog.Ok();
    dialog.Type(IDC_POSITION_TARGET, "1000");
    dialog.Ok();
  });
  EXPECT_THAT(Messages(),
              ElementsAre("Enter an integer between 0 and 65535.", "Enter an integer between 0 and 1000."));
  const Names variables{"BASE_REGRAL", "OFFSET_REGRAL", "OFFSET_ANGRAL"};
  EXPECT_EQ(ecu().NamesAsked(HOST_WRITE_VALUE), variables);
  EXPECT_EQ(ecu().NamesAsked(HOST_TRANSFER), variables);
  for (const std::string& variable : variables) {
    EXPECT_THAT(Events(), ElementsAre("65535", "800", "1000"));
    Call("FEMSETRAP", variable);
  }
  EXPECT_THAT(ecu().Ended(), SizeIs(1));

  Begin("DEBSETRAP", [](Dialog& dialog) { dialog.Ok(); });
  Call("FEMSETRAP", "BASE_REGRAL");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyCalibrationText)));
  EXPECT_THAT(ecu().Ended(), SizeIs(1));
}

// The offsets complete the target: an RST under its accepted write leaves them to be written too, though
// nothing is transmitted any more.
TEST_F(OrvCal, AResetUnderTheTargetsWriteStillWritesTheOffsets) {
  RunModule();
  ecu().On(HOST_WRITE_VALUE, "BASE_REGRAL",
           [this, reset = false](const Request&) mutable -> std::optional<Response> {
             if (!std::exchange(reset, true)) Reset();
             return std::nullopt;
           });
  Begin("DEBSETRAC", [](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(ecu().NamesAsked(HOST_WRITE_VALUE),
              ElementsAre("BASE_REGRAL", "OFFSET_REGRAL", "OFFSET_ANGRAL"));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre("TICKOVER_RAC"));
}

TEST_F(OrvCal, ATickOverSettingIsAbortedByATransmissionErrorOfAnyName) {
  RunModule();
  ecu()["TEN_POTPED"].errorCode = 2;
  Call("ERRSETRAC", "TEN_POTPED");  // No setting is under way.
  Begin("DEBSETRAC", sample.Action("DEBSETRAC").confirm);
  Call("ERRSETRAC", "BASE_REGRAL");  // Reported with no error.
  EXPECT_THAT(ecu().Ended(), IsEmpty());

  Call("ERRSETRAC", "TEN_POTPED");
  ecu().Refuse(HOST_GET_ERROR_TEXT);
  Call("ERRSETRAC", "TEN_POTPED");
  ecu().Refuse(HOST_GET_ERROR_CODE);
  Call("ERRSETRAC", "OFFSET_ANGRAL");
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine("Final transmission error\nNo answer from the machine\nAction aborted"),
                          OnMachine(kDataErrorText), OnMachine("Final transmission error\nAction aborted"),
                          OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().Ended(), ElementsAre("TICKOVER_RAC", "TICKOVER_RAC", "TICKOVER_RAC"));
}

TEST_F(OrvCal, RecordKeepsTheHighestPositionSeenAtATick) {
  RunModule();
  Begin("DEBSETRAC", [&](Dialog& dialog) {
    const auto tickAfter = [&](const std::vector<int>& positions, int milliseconds) {
      for (const int position : positions) {
        ecu()["POS_THROTPED_0"].value = position;
        Call("VALSETRAC", "POS_THROTPED_0");
      }
      host.Tick(ecu(), milliseconds);
      return std::pair(dialog.Text(IDC_POSITION_TARGET), dialog.Position(IDC_RECORD_PROGRESS));
    };
    ecu().connected = false;
    dialog.Click(IDC_RECORD);
    EXPECT_THAT(tickAfter({}, 100), testing::Pair("15", 0));
    ecu().connected = true;
    dialog.Click(IDC_RECORD);
    EXPECT_THAT(tickAfter({}, 100), testing::Pair("12", 100));
    EXPECT_THAT(tickAfter({90, 40}, 4899), testing::Pair("40", 4999));
    EXPECT_THAT(tickAfter({35}, 1), testing::Pair("40", 0));
    EXPECT_THAT(tickAfter({125}, 100), testing::Pair("40", 0));
    EXPECT_EQ(dialog.Text(IDC_POSITION), "12.5 %");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted("OFFSET_ANGRAL"), ElementsAre(40));
}

}  // namespace
}  // namespace orv::sim
