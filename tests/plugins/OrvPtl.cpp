#include "WheelPidTest.h"
#include "resource.h"

namespace orv::sim {
namespace {

constexpr char kConfig[] = "CNF_PTL";
constexpr char kWheels[] = "WHEEL_SPEEDS_0";
constexpr char kPitLane[] = "PIT_LANE_0";
constexpr char kTargetMap[] = "MAP_PTLTARGET";
constexpr char kResetMap[] = "MAP_PTLRESET";
constexpr char kRcoMap[] = "MAP_PTLRCO";
constexpr char kLimit[] = "PTL_LIMIT_0";
constexpr char kPitLanePage[] = "REXE_PITLANE";
constexpr std::size_t kSourceWord = 20;

class OrvPtl : public WheelPidTest {
 protected:
  OrvPtl()
      : WheelPidTest("OrvPtl",
                     {kConfig, {kTargetMap, kResetMap, kRcoMap}, "RFNC_PITLANE", "RPAG_PITLANE", kLimit}) {}

  std::vector<VariableId> NonePublished() { return std::vector<VariableId>(6, kNoVariable); }
  std::vector<VariableId> SamplePublished() {
    const VariableId speed = ecu().Id(kEngineSpeed);
    return {speed, ecu().Id(kManifoldPressure), speed, kNoVariable, speed, kNoVariable};
  }
  bool RulesEnabled() { return RulesState() == true; }
  bool RulesDisabled() { return RulesState() == false; }
  EcuTable WithWord(std::size_t word, Word value) {
    EcuTable table = Config();
    table.at(word) = value;
    return table;
  }
};

TEST_F(OrvPtl, TheSampleIsControlledAndPublished) {
  RunModule();
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_EQ(ecu()[kConfig].errorMark, false);
  EXPECT_EQ(Published(), SamplePublished());
  EXPECT_TRUE(RulesEnabled());
  EXPECT_EQ(ecu().pages[kPitLanePage], true);
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(kLimit));
}

TEST_F(OrvPtl, StructureAndSourceStopAtTheFirstFault) {
  const auto set = [](std::size_t word, Word value) {
    return [=](EcuTable& table) { table.at(word) = value; };
  };
  const struct {
    std::string label;
    std::function<void(EcuTable&)> spoil;
    int wheels;
    std::string finding;
    bool pageOpen;
  } cases[] = {
      {"22 words", [](EcuTable& table) { table.push_back(0), table[0] = 44; }, 0x8003,
       "Vehicle speed control configuration not known by the ECU", false},
      {"directory", set(7, 18), 0x8003, "Unknown configuration table structure", true},
      {"two sources", set(kSourceWord, 3), 0x8003, "Several vehicle speed configurations requested", true},
      {"unknown source", set(kSourceWord, 4), 0x8003, "Vehicle speed is requested on unknown measurements",
       true},
      {"missing wheels", [](EcuTable&) {}, 0x8002, "Vehicle speed is requested on a non-existing measurement",
       true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.label);
    NewMachine();
    EcuTable table = Config();
    test.spoil(table);
    ecu()[kConfig].value = table;
    ecu()[kWheels].value = test.wheels;
    RunModule();
    EXPECT_THAT(Report(), ElementsAre("MAPFOLIO MAJOR ERROR",
                                      "This Mapfolio cannot be used and cannot be saved:", test.finding,
                                      "Configure again the vehicle speed control"));
    EXPECT_EQ(ecu()[kConfig].errorMark, true);
    EXPECT_EQ(Published(), NonePublished());
    EXPECT_TRUE(RulesDisabled());
    EXPECT_EQ(ecu().pages[kPitLanePage], test.pageOpen);
    EXPECT_FALSE(Save());
  }
}

TEST_F(OrvPtl, EveryRefusedInputIsReportedInWordOrder) {
  ecu().AddListed("PID_ONLY", "PID only", kClassPid);
  ecu()[kConfig].SetWord(10, ecu().Low("PID_ONLY"));
  ecu()[kConfig].SetWord(11, ecu().High("PID_ONLY"));
  ecu()[kConfig].SetWord(18, 0x1234);
  ecu()[kConfig].SetWord(19, 0x7000);
  RunModule();
  EXPECT_THAT(Report(), ElementsAre("Horizontal scale variable of vehicle speed limit target map unknown",
                                    "Horizonta scale variable of PID maximum RCO map unknown"));
  EXPECT_EQ(Published(), NonePublished());
  // The source is sound, so the speed control itself goes on.
  EXPECT_TRUE(RulesEnabled());
}

TEST_F(OrvPtl, InputsAreCheckedOnlyForAMeasuredPitLaneAndASource) {
  ecu()[kConfig].SetWord(8, 0x1234);
  ecu()[kConfig].SetWord(9, 0x7000);
  DeclareInput(ecu(), kPitLane, kUnmeasuredInput);
  RunModule();
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_EQ(Published(), NonePublished());
  EXPECT_TRUE(RulesDisabled());
  EXPECT_EQ(ecu().pages[kPitLanePage], false);

  DeclareInput(ecu(), kPitLane);
  host.Notify(ecu(), kSensorTable);
  EXPECT_THAT(Report(), ElementsAre("Vertical scale variable of vehicle speed limit target map unknown"));

  Change(kConfig, WithWord(kSourceWord, 0));
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_TRUE(Save());
  EXPECT_EQ(Published(), NonePublished());
  EXPECT_TRUE(RulesDisabled());
}

TEST_F(OrvPtl, WithoutAValidWheelWordNothingIsJudged) {
  RunModule();
  Change(kConfig, WithWord(kSourceWord, 4));
  ASSERT_THAT(Report(), Not(IsEmpty()));
  for (const int wheels : {0x0003, 0x8007}) {
    SCOPED_TRACE(wheels);
    Change(kConfig, Config());
    Change(kWheels, wheels);
    EXPECT_THAT(Report(), IsEmpty());
    EXPECT_FALSE(Save());  // The last state stands.
    EXPECT_TRUE(RulesDisabled());
  }
}

TEST_F(OrvPtl, RulesAreRequestedOnConnection) {
  RunModule();
  ecu().Forget();
  host.SetConnected(ecu(), true);
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(kLimit));

  NewMachine(kOfflineSlot);
  RunModule();
  host.SetConnected(ecu(), true);
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
}

TEST_F(OrvPtl, AFaultyRulesTextFailsTheLoad) {
  ecu()["RUL_PTL"].value = "FNC=RFNC_PITLANE CN0=1";
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Homogeneity control of vehicle speed limit configuration")));
  EXPECT_FALSE(Save());
}

TEST_F(OrvPtl, MapEditWritesTheInputsOfItsMapAndRepairsTheDirectory) {
  ecu()[kConfig].SetWord(7, 18);
  RunModule();
  Begin("DEBSETPTL", "EMAP_PTLRESET", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Vehicle speed control configuration Bench engine");
    EXPECT_EQ(dialog.Text(IDC_VERTICAL), "Engine speed");
    EXPECT_EQ(dialog.Text(IDC_HORIZONTAL), "NO DATA");
    dialog.Choose(IDC_VERTICAL, "NO DATA");
    dialog.Choose(IDC_HORIZONTAL, "Water temperature");
    dialog.Ok();
  });
  EcuTable expected = WithWord(7, 17);
  IdPair{}.WriteTo(expected, 12);
  IdPair::Of(ecu().Id(kWaterTemperature)).WriteTo(expected, 14);
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(expected));
  Settle();
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_EQ(ecu()[kResetMap].horizontalInput, ecu().Id(kWaterTemperature));
}

TEST_F(OrvPtl, EditsAreRefusedUntilTheTableIsCheckedAndWhileItIsShort) {
  ecu()[kWheels].value = 0x0003;
  ecu()[kConfig].caption = "Pit lane table";  // A refusal names the table, not the dialog.
  RunModule();
  Begin("SPDSETPTL");
  Settle();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Pit lane table\n" + kNotReceivedText)));

  // A table of the wrong size that arrives while the check cannot run keeps the old state.
  Change(kWheels, 0x8003);
  Change(kWheels, 0x0003);
  Change(kConfig, MakeTable({6, 7, 9}));
  for (const char* begin : {"DEBSETPTL", "SPDSETPTL"}) {
    Begin(begin);
    Settle();
    EXPECT_THAT(Messages(), ElementsAre(OnMachine("Pit lane table\n" + kMajorErrorHeading +
                                                  "Command format unknown\nAction canceled")));
  }
  EXPECT_EQ(Published(), NonePublished());
}

TEST_F(OrvPtl, AnUnknownMapEndsTheActionUntilReset) {
  RunModule();
  Begin("DEBSETPTL", "MAP_PTLTARGET", {});
  EXPECT_THAT(ecu().Ended(), ElementsAre("MAP_PTLTARGET"));
  // The table's FEM ends it again, and its ERR is shown.
  Call("FEMSETPTL", kConfig);
  EXPECT_THAT(ecu().Ended(), ElementsAre("MAP_PTLTARGET", "MAP_PTLTARGET"));
  ecu()[kConfig].errorCode = 3;
  Call("ERRSETPTL", kConfig);
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine("Final transmission error\nNo answer from the machine\nAction aborted")));
  EXPECT_THAT(ecu().Ended(), SizeIs(3));
  Begin("SPDSETPTL", [](Dialog& dialog) { dialog.Cancel(); });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));
}

TEST_F(OrvPtl, SpeedSourceOffersOnlyMeasuredWheels) {
  ecu()[kWheels].value = 0x8001;
  RunModule();
  Begin("SPDSETPTL", [](Dialog& dialog) {
    EXPECT_TRUE(dialog.IsEnabled(IDC_DRIVING_WHEELS));
    EXPECT_FALSE(dialog.IsEnabled(IDC_NON_DRIVING_WHEELS));
    EXPECT_TRUE(dialog.IsChecked(IDC_DRIVING_WHEELS));
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre("ESPD_PTL"));
  Settle();

  // A source that failed the check is offered as none, and OK writes that.
  Change(kConfig, WithWord(kSourceWord, 2));
  Begin("SPDSETPTL", [](Dialog& dialog) {
    EXPECT_TRUE(dialog.IsChecked(IDC_NO_SPEED));
    EXPECT_FALSE(dialog.IsChecked(IDC_DRIVING_WHEELS));
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(WithWord(kSourceWord, 0)));
}

TEST_F(OrvPtl, ChangesUnderADialogAreCheckedOnceAtReset) {
  RunModule();
  ecu().Forget();
  Begin("SPDSETPTL", [this](Dialog& dialog) {
    Change(kWheels, 0x8002);
    DeclareInput(ecu(), kPitLane, kUnmeasuredInput);
    host.Notify(ecu(), kSensorTable);
    EXPECT_THAT(Report(), IsEmpty());
    dialog.Cancel();
  });
  Settle();
  EXPECT_THAT(Report(), ElementsAre(HasSubstr("MAPFOLIO"), _,
                                    "Vehicle speed is requested on a non-existing measurement", _));
  EXPECT_EQ(ecu().NamesAsked(HOST_SET_ERROR_MARK).size(), 1u);
}

TEST_F(OrvPtl, AResetAfterCloseReplaysNothing) {
  RunModule();
  Begin("SPDSETPTL", [this](Dialog& dialog) {
    Change(kWheels, 0x8002);
    Close();
    ecu().Forget();
    Reset();
    EXPECT_FALSE(dialog.IsOpen());
  });
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_ERROR_MARK), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_V_INPUT), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_ENABLE_FUNCTION), IsEmpty());
}

TEST_F(OrvPtl, OnceWrittenEveryConfirmedEditTransmits) {
  RunModule();
  Begin("SPDSETPTL", [](Dialog& dialog) {
    dialog.Click(IDC_NON_DRIVING_WHEELS);
    dialog.Ok();
  });
  Settle();
  ASSERT_THAT(ecu().Transmitted(kConfig), ElementsAre(WithWord(kSourceWord, 2)));
  Begin("DEBSETPTL", "EMAP_PTLRCO", [](Dialog& dialog) { dialog.Ok(); });
  Settle();
  EXPECT_THAT(ecu().Transmitted(kConfig), SizeIs(2));
  EXPECT_THAT(ecu().Written(kConfig), SizeIs(1));

  // A refused write ends the action, and the table is transmitted as the host still holds it.
  ecu().Forget();
  ecu().Refuse(HOST_WRITE_VALUE, kConfig);
  Begin("SPDSETPTL", [](Dialog& dialog) {
    dialog.Click(IDC_NO_SPEED);
    dialog.Ok();
  });
  ecu().Behave();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  Settle();
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(WithWord(kSourceWord, 2)));
  EXPECT_THAT(ecu().Ended(), ElementsAre("ESPD_PTL"));

  NewMachine(kOfflineSlot);
  RunModule();
  Begin("SPDSETPTL", [](Dialog& dialog) {
    dialog.Click(IDC_NO_SPEED);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), ElementsAre(WithWord(kSourceWord, 0)));
  EXPECT_THAT(ecu().Transmitted(kConfig), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre("ESPD_PTL"));
}

TEST_F(OrvPtl, AFailedTransmissionIsReported) {
  RunModule();
  ecu()[kConfig].errorCode = 3;
  Begin("SPDSETPTL", [](Dialog& dialog) {
    dialog.Click(IDC_NO_SPEED);
    dialog.Ok();
  });
  Settle();
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine("Final transmission error\nNo answer from the machine\nAction aborted")));
  EXPECT_THAT(ecu().Ended(), ElementsAre("ESPD_PTL"));
}

}  // namespace
}  // namespace orv::sim
