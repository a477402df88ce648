#include "WheelPidTest.h"
#include "resource.h"

namespace orv::sim {
namespace {

constexpr char kConfig[] = "CNF_CTC";
constexpr char kWheels[] = "WHEEL_SPEEDS_0";
constexpr char kTraction[] = "TRC_CTRL_0";
constexpr char kGear[] = "GEAR_POS_0";
constexpr char kGearMap[] = "MAP_CTCGEAR";
constexpr char kSlipMap[] = "MAP_CTCSLIP";
constexpr char kResetMap[] = "MAP_CTCRESET";
constexpr char kRcoMap[] = "MAP_CTCRCO";
constexpr char kSlip[] = "TRC_SLIP_0";

class OrvCtc : public WheelPidTest {
 protected:
  OrvCtc()
      : WheelPidTest("OrvCtc",
                     {kConfig, {kSlipMap, kResetMap, kRcoMap}, "RFNC_TRACTION", "RPAG_TRACTION", kSlip}) {}

  void SetInput(std::size_t word, const std::string& variable) {
    EcuTable table = Config();
    IdPair::Of(ecu().Id(variable)).WriteTo(table, word);
    ecu()[kConfig].value = table;
  }
};

TEST_F(OrvCtc, TheSampleIsControlledAndPublished) {
  RunModule();
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_EQ(ecu()[kConfig].errorMark, false);
  const VariableId speed = ecu().Id(kEngineSpeed);
  EXPECT_EQ(Published(), (std::vector{speed, ecu().Id(kThrottle), speed, kNoVariable, speed, kNoVariable}));
  EXPECT_EQ(ecu()[kGearMap].horizontalInput, ecu().Id(kGear));
  EXPECT_EQ(RulesState(), true);
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(kSlip));
}

TEST_F(OrvCtc, TheTableIsJudgedByItsFirstFaultOfShape) {
  const auto spoiled = [](std::function<void(EcuTable&)> spoil) {
    return [=](EcuTable table) {
      spoil(table);
      return table;
    };
  };
  const struct {
    std::string label;
    std::function<EcuTable(EcuTable)> table;
    std::string finding;
  } cases[] = {
      {"21 words", spoiled([](EcuTable& table) { table.push_back(0x1234), table[0] = 42; }),
       "Traction control configuration not known by the ECU"},
      {"directory", spoiled([](EcuTable& table) { table[7] = 18; }), "Unknown configuration table structure"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.label);
    NewMachine();
    EcuTable table = Config();
    IdPair{0x1234, 0x7000}.WriteTo(table, 8);
    ecu()[kConfig].value = test.table(table);
    RunModule();
    EXPECT_THAT(Report(), ElementsAre("MAPFOLIO MAJOR ERROR",
                                      "This Mapfolio cannot be used and cannot be saved:", test.finding,
                                      "Configure again the traction control"));
    EXPECT_EQ(ecu()[kConfig].errorMark, true);
    EXPECT_EQ(Published(), std::vector(6, kNoVariable));
    EXPECT_FALSE(Save());
  }
}

TEST_F(OrvCtc, UnknownInputsAreEachReportedAndMarkedOnlyWhereTheHostAllows) {
  ecu().AddListed("PID_ONLY", "PID only", kClassPid);
  SetInput(12, "PID_ONLY");
  SetInput(18, "PID_ONLY");
  const struct {
    AttributeClass status;
    std::optional<bool> mark;
  } cases[] = {{AttributeClass::Usable, true},
               {AttributeClass::UsableWithErrors, true},
               {AttributeClass::InError, std::nullopt}};
  for (const auto& test : cases) {
    SCOPED_TRACE(static_cast<int>(test.status));
    const EcuTable table = Config();
    NewMachine();
    ecu().AddListed("PID_ONLY", "PID only", kClassPid);
    ecu()[kConfig].value = table;
    ecu()[kConfig].status = test.status;
    RunModule();
    EXPECT_THAT(Report(), ElementsAre("Vertical scale variable of PID Integral reset map unknown",
                                      "Horizonta scale variable of PID maximum RCO map unknown"));
    EXPECT_EQ(ecu()[kConfig].errorMark, test.mark);
    EXPECT_EQ(Published(), std::vector(6, kNoVariable));
  }

  // A consistent table is marked so even while the host holds it in error.
  Change(kConfig, MakeTable({6, 7, 9, 11, 13, 15, 17, 0, 0xFFFF, 0, 0xFFFF, 0, 0xFFFF, 0, 0xFFFF, 0, 0xFFFF,
                             0, 0xFFFF}));
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_EQ(ecu()[kConfig].errorMark, false);
}

TEST_F(OrvCtc, ATableNotReceivedIsNotJudged) {
  ecu()[kConfig].value = MakeTable({1, 2});
  ecu()[kConfig].status = AttributeClass::NotReceived;
  ecu()[kConfig].caption = "Traction table";  // A refusal names the table, not the dialog.
  RunModule();
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_TRUE(Save());
  Begin("DEBSETCTC");
  Settle();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Traction table\n" + kNotReceivedText)));
}

TEST_F(OrvCtc, TractionControlNeedsItsInputAndBothWheelSpeeds) {
  const struct {
    int wheels;
    Word tractionType;
    bool enabled;
  } cases[] = {{0x8003, kMeasuredInput, true},
               {0x0003, kMeasuredInput, true},
               {0x8001, kMeasuredInput, false},
               {0x0007, kMeasuredInput, false},
               {0x8003, kUnmeasuredInput, false}};
  RunModule();
  for (const auto& test : cases) {
    SCOPED_TRACE(test.wheels);
    DeclareInput(ecu(), kTraction, test.tractionType);
    host.Notify(ecu(), kSensorTable);
    Change(kWheels, test.wheels);
    EXPECT_EQ(RulesState(), test.enabled);
  }
  EXPECT_EQ(ecu()[kGearMap].horizontalInput, ecu().Id(kGear));
}

TEST_F(OrvCtc, OnlyAWellFormedInputTableIsScanned) {
  RunModule();
  const EcuTable oneRecord = ecu()[kSensorTable].value.words();
  DeclareInput(ecu(), kGear, kUnmeasuredInput);
  host.Notify(ecu(), kSensorTable);
  EXPECT_EQ(ecu()[kGearMap].horizontalInput, kNoVariable);

  Change(kSensorTable, MakeTable(std::vector<Word>(16)));
  EXPECT_EQ(RulesState(), false);
  Change(kSensorTable, oneRecord);
  EXPECT_EQ(RulesState(), true);
  EXPECT_EQ(ecu()[kGearMap].horizontalInput, ecu().Id(kGear));
}

TEST_F(OrvCtc, OnlyALiveMachineIsAskedForTheRulesVariables) {
  NewMachine(kOfflineSlot);
  RunModule();
  host.SetConnected(ecu(), true);
  EXPECT_EQ(RulesState(), true);
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
}

TEST_F(OrvCtc, EditWritesItsMapsWordsAndRepairsTheDirectory) {
  ecu()[kConfig].SetWord(7, 18);
  RunModule();
  Begin("DEBSETCTC", "EMAP_CTCRCO", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Traction control configuration Bench engine");
    EXPECT_EQ(dialog.Text(IDC_VERTICAL), "Engine speed");
    dialog.Choose(IDC_VERTICAL, "NO DATA");
    dialog.Ok();
  });
  EcuTable expected = Config();
  expected[7] = 17;
  IdPair{}.WriteTo(expected, 16);
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(expected));
  Settle();
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_EQ(ecu()[kRcoMap].verticalInput, kNoVariable);
}

TEST_F(OrvCtc, ATagThatIsTheMapItselfNamesNoMap) {
  RunModule();
  Begin("DEBSETCTC", kSlipMap, {});
  EXPECT_THAT(ecu().Ended(), ElementsAre(kSlipMap));
  EXPECT_THAT(ecu().NamesAsked(HOST_WRITE_VALUE), IsEmpty());
}

TEST_F(OrvCtc, AShortTableIsNotEditedWhateverItsState) {
  ecu()[kConfig].caption = "Traction table";
  RunModule();
  Begin("DEBSETCTC", [this](Dialog& dialog) {
    Change(kConfig, MakeTable({6, 7, 9}));
    dialog.Cancel();
  });
  Begin("DEBSETCTC", "EMAP_CTCRESET", {});
  Settle();
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine(kBusyText), OnMachine("Traction table\n" + kMajorErrorHeading +
                                                          "Command format unknown\nAction canceled")));
  EXPECT_THAT(Report(), Contains("Traction control configuration not known by the ECU"));
}

TEST_F(OrvCtc, UnderTheDialogOnlyTheConfigurationCheckWaits) {
  RunModule();
  ecu().AddListed("PID_ONLY", "PID only", kClassPid);
  Begin("DEBSETCTC", [this](Dialog& dialog) {
    Change(kWheels, 0x8001);
    EXPECT_EQ(RulesState(), false);
    SetInput(8, "PID_ONLY");
    host.Notify(ecu(), kConfig);
    EXPECT_THAT(Report(), IsEmpty());
    dialog.Cancel();
  });
  Settle();
  EXPECT_THAT(Report(), ElementsAre("Vertical scale variable of slip target map unknown"));
}

TEST_F(OrvCtc, AResetAfterCloseReplaysNothing) {
  RunModule();
  Begin("DEBSETCTC", [this](Dialog& dialog) {
    Change(kConfig, MakeTable({6, 7, 9}));
    Close();
    ecu().Forget();
    Reset();
    EXPECT_FALSE(dialog.IsOpen());
  });
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_ERROR_MARK), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_V_INPUT), IsEmpty());
}

TEST_F(OrvCtc, OnceWrittenEveryConfirmedEditTransmits) {
  RunModule();
  Begin("DEBSETCTC", [](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(ecu().Transmitted(kConfig), IsEmpty());
  Settle();
  Begin("DEBSETCTC", [](Dialog& dialog) {
    dialog.Choose(IDC_HORIZONTAL, "NO DATA");
    dialog.Ok();
  });
  Settle();
  Begin("DEBSETCTC", "EMAP_CTCRESET", [](Dialog& dialog) { dialog.Ok(); });
  Settle();
  EXPECT_THAT(ecu().Transmitted(kConfig), SizeIs(2));
  EXPECT_THAT(ecu().Written(kConfig), SizeIs(1));

  // A refused write ends the action, and the table is transmitted as the host still holds it.
  ecu().Forget();
  ecu().Refuse(HOST_WRITE_VALUE, kConfig);
  Begin("DEBSETCTC", [](Dialog& dialog) {
    dialog.Choose(IDC_VERTICAL, "NO DATA");
    dialog.Ok();
  });
  ecu().Behave();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  Settle();
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(Config()));
  EXPECT_THAT(ecu().Ended(), ElementsAre("EMAP_CTCSLIP"));

  NewMachine(kOfflineSlot);
  RunModule();
  Begin("DEBSETCTC", [](Dialog& dialog) {
    dialog.Choose(IDC_HORIZONTAL, "NO DATA");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), SizeIs(1));
  EXPECT_THAT(ecu().Transmitted(kConfig), IsEmpty());
}

TEST_F(OrvCtc, ARestrictedInputCannotBeMovedWithoutFullRights) {
  ecu().AddListed("XCAN_SPEED", "Speed from X-CAN", kClassSel | kClassSxc);
  SetInput(8, "XCAN_SPEED");
  ecu().rights = kLimitedRights;
  RunModule();
  Begin("DEBSETCTC", [](Dialog& dialog) {
    EXPECT_THAT(dialog.Entries(IDC_VERTICAL), ElementsAre("Speed from X-CAN"));
    EXPECT_THAT(dialog.Entries(IDC_HORIZONTAL), Not(Contains("Speed from X-CAN")));
    dialog.Choose(IDC_VERTICAL, "Speed from X-CAN");
    dialog.Choose(IDC_HORIZONTAL, "Engine speed");
    dialog.Ok();
  });
  EcuTable expected = Config();
  IdPair::Of(ecu().Id(kEngineSpeed)).WriteTo(expected, 10);
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(expected));
}

}  // namespace
}  // namespace orv::sim
