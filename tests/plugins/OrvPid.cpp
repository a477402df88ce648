#include "resource.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kConfig[] = "CNF_PID_0";
constexpr char kOtherConfig[] = "CNF_PID_1";
constexpr char kTargetMap[] = "MAP_PIDTARGET_0";
constexpr char kProportionalMap[] = "MAP_PIDPROP_0";
constexpr char kStatus[] = "TXT_PIDSTATE_0";
constexpr char kSetpoint[] = "RES_PIDCNS_0";
constexpr char kDisplay[] = "DLG_PIDTARGET_0";
constexpr char kFunction[] = "FNC_PIDTUNE_0";

class OrvPid : public PluginTest {
 protected:
  OrvPid() : PluginTest("OrvPid") {}

  // A regulator on `target`, with no input but those given: {table word, variable}.
  EcuTable Config(const std::string& target,
                  const std::vector<std::pair<std::size_t, std::string>>& inputs = {}) {
    EcuTable table{52, 8, 9, 11, 13, 15, 17, 19, 21, 23};
    table.resize(26, 0);
    for (std::size_t word = 11; word < 26; word += 2) table[word] = 0xFFFF;
    if (!target.empty()) IdPair::Of(ecu().Id(target)).WriteTo(table, 10);
    for (const auto& [word, variable] : inputs) IdPair::Of(ecu().Id(variable)).WriteTo(table, word);
    return table;
  }

  void Start(const EcuTable& config) {
    NewMachine();
    ecu().AddListed("XCAN_IN", "From X-CAN", kClassRxc);
    ecu()[kConfig].value = config;
    RunModule();
  }

  std::string Text(const std::string& symbol, int key, int value, bool difference = false) {
    return plugin.ValueText(symbol, ecu().slot(), key, value, difference);
  }

  std::string Status() { return ecu()[kStatus].value.text(); }
};

// Its edits never ask for a machine reset, but its string table carries the texts, apart from its own.
TEST_F(OrvPid, CarriesTheMachineResetTexts) {
  EXPECT_THAT((Names{String(IDS_RESET_FAILED), String(IDS_RESET_QUESTION), String(IDS_RESET_NEEDS_STOP)}),
              ElementsAreArray(kResetTexts));
  EXPECT_THAT(String(IDS_UNKNOWN_TABLE), StartsWith(kMajorErrorHeading));
}

TEST_F(OrvPid, TheDescriptorNamesWholeRegulators) {
  const auto body = [this](std::size_t size) {
    std::vector<int> ids = ecu()["DSC_PID"].value.integers();
    ids.resize(size, ids.back());
    ids.erase(ids.begin());
    return ids;
  };
  for (const std::size_t size : {3u, 17u, 28u}) {
    SCOPED_TRACE(size);
    NewMachine();
    ecu().AddDescriptor("DSC_PID", body(size));
    RunModule();
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Homogeneity control of auxiliairy PID configurations")));
    EXPECT_THAT(ecu().Ended(), ElementsAre("DSC_PID"));
  }
  NewMachine();
  ecu().AddDescriptor("DSC_PID", body(16));
  RunModule();
  EXPECT_THAT(Messages(), IsEmpty());
  EXPECT_EQ(Status(), "PID calculation activated on variable\nWater temperature");

  NewMachine();
  ecu().userValues["VALUSER_LSTPID"] = 0;
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("aborted.")));
  EXPECT_FALSE(Save());
}

TEST_F(OrvPid, ResultHeadingsAreNumberedByTheirLastSuffix) {
  RunModule();
  EXPECT_THAT(ecu()[kSetpoint].headings, ElementsAre("(PID1) ", "(PID1) "));

  // Texts that cannot be read are tagged as many times as those of the variable before.
  NewMachine();
  ecu().Refuse(HOST_GET_HEADINGS, "RES_PIDDLT_0");
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu()["RES_PIDDLT_0"].headings, ElementsAre("(PID1) ", "(PID1) "));

  NewMachine();
  ecu().Add("RES_PIDOUT_A", "Output", 0);
  std::vector<int> ids = ecu()["DSC_PID"].value.integers();
  ids.erase(ids.begin());
  ids[14] = ecu().Id("RES_PIDOUT_A");
  ecu().AddDescriptor("DSC_PID", ids);
  RunModule();
  EXPECT_THAT(ecu()["RES_PIDOUT_A"].headings, ElementsAre("(PID11) ", "(PID11) "));

  for (const char* name : {"RESPIDOUT", "RES_PIDOUT_"}) {
    NewMachine();
    ecu().Add(name, "Output", 0);
    ids[14] = ecu().Id(name);
    ecu().AddDescriptor("DSC_PID", ids);
    RunModule();
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("aborted."))) << name;
    // The regulators were read, though none has a target yet.
    EXPECT_EQ(Text("VALPIDCNS", ecu().Id(kSetpoint), 5), "INACTIVE") << name;
  }
  // A regulator that cannot be read leaves none.
  NewMachine();
  ecu().Remove("RES_PIDOUT_1");
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("aborted.")));
  EXPECT_EQ(Text("VALPIDCNS", ecu().Id(kSetpoint), 5), "        ");
}

// A RUN that fails late leaves nothing behind for the next one.
TEST_F(OrvPid, ARunAfterAFailedOneStartsAfresh) {
  std::vector<int> ids = ecu()["DSC_PID"].value.integers();
  ids.erase(ids.begin());
  const int output = ids[14];
  ecu().Add("RESPIDOUT", "Output", 0);
  ids[14] = ecu().Id("RESPIDOUT");
  ecu().AddDescriptor("DSC_PID", ids);
  ecu()[kOtherConfig].SetWord(2, 10);
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("aborted.")));

  ids[14] = output;
  ecu().AddDescriptor("DSC_PID", ids);
  RunModule();
  EXPECT_THAT(Messages(), IsEmpty());
  EXPECT_THAT(Report(), ElementsAre("PID 2 CONFIGURATION", "Unknown configuration table structure", ""));
}

TEST_F(OrvPid, ConfigurationRules) {
  ecu().AddListed("XCAN_IN", "From X-CAN", kClassRxc);
  const EcuTable unknownDirectory = [&] {
    EcuTable table = Config(kWaterTemperature);
    table[2] = 10;
    return table;
  }();
  EcuTable tooLong = Config(kWaterTemperature);
  tooLong.push_back(0);
  tooLong[0] = 54;

  const struct {
    EcuTable config;
    Names findings;
    std::string status;
  } cases[] = {
      {tooLong,
       {"MAPFOLIO MAJOR ERROR", "This Mapfolio cannot be used and cannot be saved:",
        "Auxiliary PID configuration not known by the ECU"},
       "Error or unknown configuration\n"},
      {unknownDirectory, {"Unknown configuration table structure"}, "Error or unknown configuration\n"},
      {Config("", {{12, "XCAN_IN"}}), {}, "PID calculation not activated\n"},
      {Config("XCAN_IN", {{12, "XCAN_IN"}}),
       {"Unknown looping target variable"},
       "Looping target variable error or unknown\n"},
      {Config(kWaterTemperature, {{16, "XCAN_IN"}}),
       {},
       "PID calculation activated on variable\nWater temperature"},
      {Config(kWaterTemperature, {{12, "XCAN_IN"}, {24, "XCAN_IN"}}),
       {"Vertical scale variable of target map unknown"},
       "PID calculation activated on variable\nWater temperature"},
      {Config(kWaterTemperature, {{14, kSetpoint}, {22, kSetpoint}}),
       {"Horizontal scale variable of target map unknown",
        "Vertical scale variable of integral reset map unknown"},
       "PID calculation activated on variable\nWater temperature"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::PrintToString(test.findings));
    Start(test.config);
    Names report;
    if (!test.findings.empty()) {
      report = {"PID 1 CONFIGURATION"};
      report.insert(report.end(), test.findings.begin(), test.findings.end());
      report.emplace_back();
    }
    EXPECT_EQ(Report(), report);
    EXPECT_EQ(ecu()[kConfig].errorMark, !test.findings.empty());
    EXPECT_EQ(Status(), test.status);
  }
}

TEST_F(OrvPid, TheTargetMapIsHeldToTheTargetsRange) {
  ecu()[kWaterTemperature].min = 100;
  ecu()[kWaterTemperature].max = 200;
  ecu()[kTargetMap].value =
      EcuMap{.vertical = {0, 1}, .horizontal = {0, 1, 2}, .cells = {150, 250, 300, 1, 2, 3}}.ToTable();
  RunModule();
  EXPECT_THAT(Report(),
              ElementsAre("PID 1 CONFIGURATION",
                          "Target map value out of working limits of the looping target variable", ""));
  EXPECT_EQ(ecu()[kTargetMap].errorMark, true);
  EXPECT_FALSE(Save());

  // A regulator without a target has no range to hold its map to; a map of the wrong size is malformed.
  EcuTable wrongSize = ecu()[kTargetMap].value.words();
  wrongSize.pop_back();
  wrongSize[0] -= 2;
  for (const auto& [config, map, finding] :
       {std::tuple(Config(""), ecu()[kTargetMap].value.words(), ""),
        std::tuple(Config(kWaterTemperature), wrongSize, "Unknown target map structure")}) {
    Change(kTargetMap, map);
    Change(kConfig, config);
    const Names expected = *finding ? Names{"PID 1 CONFIGURATION", finding, ""} : Names{};
    EXPECT_EQ(Report(), expected);
  }
}

TEST_F(OrvPid, AnActiveRegulatorSwitchesItsItemsInputsAndDisplays) {
  RunModule();
  EXPECT_EQ(ecu().functions[kFunction], true);
  EXPECT_EQ(ecu().pages["RPAG_PID_0"], true);
  EXPECT_EQ(ecu()[kProportionalMap].active, true);
  EXPECT_EQ(ecu()["MAP_PIDPROP_1"].active, false);
  EXPECT_EQ(ecu()[kTargetMap].verticalInput, ecu().Id(kEngineSpeed));
  EXPECT_EQ(ecu()[kProportionalMap].horizontalInput, ecu().Id(kThrottle));
  EXPECT_THAT(ecu().displays[kDisplay], ElementsAre(std::pair(ecu().Id(kWaterTemperature), 3)));

  Change(kConfig, Config(kManifoldPressure));
  EXPECT_THAT(ecu().displays[kDisplay], ElementsAre(std::pair(ecu().Id(kManifoldPressure), 3)));
  EXPECT_EQ(ecu()[kTargetMap].verticalInput, kNoVariable);

  Change(kConfig, Config("", {{12, kEngineSpeed}}));
  EXPECT_EQ(ecu().functions[kFunction], false);
  EXPECT_EQ(ecu()[kTargetMap].verticalInput, kNoVariable);
  EXPECT_THAT(ecu().displays[kDisplay], IsEmpty());

  // A configuration that cannot be read leaves the items alone but unlinks the displays.
  Change(kConfig, Config(kWaterTemperature));
  Change(kConfig, MakeTable({1, 2, 3}));
  EXPECT_EQ(ecu().functions[kFunction], true);
  EXPECT_THAT(ecu().displays[kDisplay], IsEmpty());

  // A link that the host answers in another shape is left as it is; one it refuses to tell is made.
  ecu().On(HOST_GET_DISPLAY_LINK, kDisplay, [](const Request&) -> std::optional<Response> {
    return Response{Payload::Integers({-1, -1})};
  });
  Change(kConfig, Config(kManifoldPressure));
  EXPECT_THAT(ecu().displays[kDisplay], IsEmpty());
  EXPECT_THAT(Messages(), IsEmpty());
  ecu().Behave();
  ecu().Refuse(HOST_GET_DISPLAY_LINK, kDisplay);
  Change(kConfig, Config(kWaterTemperature));
  EXPECT_THAT(ecu().displays[kDisplay], ElementsAre(std::pair(ecu().Id(kWaterTemperature), 3)));
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText), OnMachine(kDataErrorText)));
}

TEST_F(OrvPid, RulesRecordsGoByPositionAndNumber) {
  ecu()["RUL_PIDSWITCH"].value = "CN0=1 FNC=FNC_PIDTUNE_0";
  ecu().displays["DLG_UNKNOWN"] = {};
  ecu().displays.erase("DLG_UNKNOWN");
  ecu()["RUL_PIDDISPLAY"].value = "CN0=0 DLG=DLG_UNKNOWN 7 DLG=DLG_PIDTARGET_0 0x10|2";
  RunModule();
  EXPECT_EQ(ecu().functions[kFunction], std::nullopt);
  EXPECT_THAT(ecu().displays[kDisplay], ElementsAre(std::pair(ecu().Id(kWaterTemperature), 18)));

  NewMachine();
  ecu()["RUL_PIDDISPLAY"].value = "CN0=0 DLG=DLG_PIDTARGET_0 DLG=DLG_PIDTARGET_0 3";
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("aborted.")));
}

TEST_F(OrvPid, TheTargetIsChosenAndSent) {
  RunModule();
  Begin("DEBSETPID", "ECNF_PID_0", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "PID 1 configuration - Bench engine");
    EXPECT_EQ(dialog.Text(IDC_TARGET), "Water temperature");
    EXPECT_THAT(dialog.Entries(IDC_TARGET), Contains("NO DATA"));
    dialog.Choose(IDC_TARGET, "Throttle position");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kConfig),
              ElementsAre(Config(kThrottle, {{12, kEngineSpeed}, {16, kThrottle}})));
  Settle();
  EXPECT_EQ(Status(), "PID calculation activated on variable\nThrottle position");
  EXPECT_FALSE(host.HasRunningAction(ecu()));

  Begin("DEBSETPID", "ECNF_PID_0", [](Dialog& dialog) {
    dialog.Choose(IDC_TARGET, "NO DATA");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(_, Config("", {{12, kEngineSpeed}, {16, kThrottle}})));
}

// The configuration counts as loaded before its report asks for the captions of its lines: a CLS under the
// message of a refused caption closes it, and the next RUN loads it again.
TEST_F(OrvPid, AClosingUnderTheReportsFirstCaptionIsHeard) {
  ecu().Refuse(HOST_GET_CAPTION, kConfig);
  user.AnswerNext([this] {
    ecu().Behave();
    Close();
    return IDOK;
  });
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(user.OpenWindows(), IsEmpty());
  RunModule();
  EXPECT_THAT(ecu().Requests(HOST_READ_VALUE, "DSC_PID"), SizeIs(2));
}

// The target is named as the dialog is built, before the candidates are listed, and not again.
TEST_F(OrvPid, TheTargetIsNamedOnceBeforeTheCandidatesAreListed) {
  RunModule();
  const std::size_t before = ecu().log().size();
  Begin("DEBSETPID", "ECNF_PID_0", [](Dialog& dialog) { dialog.Cancel(); });
  Names asked;
  for (auto request = ecu().log().begin() + before; request != ecu().log().end(); ++request) {
    if (request->service == HOST_GET_VAR_NAME) asked.push_back("name");
    if (request->service == HOST_LIST_VARIABLES) asked.push_back("list");
  }
  EXPECT_THAT(asked, ElementsAre("name", "list"));
}

// A refused caption lets the host in with a table of another length, or of other words, whose check waits
// for the reset. The configuration's caption comes after the admission and a map's before it; either edit
// goes on with the words that the action found at its begin, judged by their own state, and an OK that
// changed nothing writes nothing over the newer table.
TEST_F(OrvPid, AnEditWorksOnTheTableItAdmitted) {
  const EcuTable unknownFormat = [this] {
    EcuTable words = ecu()[kConfig].value.words();
    for (std::size_t i = 1; i < words.size(); ++i) words[i] = static_cast<Word>(~words[i]);
    return words;
  }();
  for (const bool map : {false, true}) {
    for (const EcuTable& replacement : {EcuTable{4, 1}, unknownFormat}) {
      SCOPED_TRACE(std::string(map ? "map" : "configuration") +
                   (replacement.size() == 2 ? ", shorter" : ", other words"));
      NewMachine();
      RunModule();
      ecu().Refuse(HOST_GET_CAPTION);
      bool reshaped = false;
      user.duringEveryMessage = [&] {
        if (std::exchange(reshaped, true)) return;
        ecu().Behave();
        Change(kConfig, replacement);
      };
      Begin("DEBSETPID", map ? "EMAP_PIDTARGET_0" : "ECNF_PID_0", [](Dialog& dialog) { dialog.Ok(); });
      EXPECT_TRUE(reshaped) << "no message let the host in";
      EXPECT_THAT(ecu().Written(kConfig), IsEmpty());
      EXPECT_EQ(ecu()[kConfig].value.words(), replacement);
      user.duringEveryMessage = nullptr;
      Messages();
    }
  }
}

TEST_F(OrvPid, AMapWithAFixedAxisShowsItsResultVariable) {
  RunModule();
  Begin("DEBSETPID", "EMAP_PIDPROP_0", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "PID 1 proportional Bench engine");
    EXPECT_FALSE(dialog.IsEnabled(IDC_VERTICAL));
    EXPECT_EQ(dialog.Text(IDC_VERTICAL), "PID 1 set point");
    EXPECT_EQ(dialog.Text(IDC_HORIZONTAL), "Throttle position");
    dialog.Choose(IDC_HORIZONTAL, "NO DATA");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(Config(kWaterTemperature, {{12, kEngineSpeed}})));
  Settle();

  Begin("DEBSETPID", "EMAP_PIDINCR_0", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Text(IDC_VERTICAL), "PID 1 deviation");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kConfig), SizeIs(1));
  Settle();
  EXPECT_FALSE(host.HasRunningAction(ecu()));
}

TEST_F(OrvPid, TheTargetKeepsTheNameThatItsCheckFound) {
  const VariableId target = ecu().Id(kWaterTemperature);
  ecu()[kConfig].value = Config(kWaterTemperature, {{12, kThrottle}});
  RunModule();
  ecu().Forget();
  Call("VALSETPID", kConfig);
  Names asked;
  for (const Request& request : ecu().log()) {
    if (request.service == HOST_GET_VAR_NAME)
      asked.push_back(request.data.integer() == target ? "target's name" : "input's name");
    if (request.service == HOST_GET_VAR_CLASS && request.name == kWaterTemperature) asked.push_back("class");
    if (request.service == HOST_GET_VAR_RANGE) break;
  }
  EXPECT_THAT(asked, ElementsAre("target's name", "class", "input's name"));
}

TEST_F(OrvPid, AMapsCaptionIsAskedForBeforeItsRegulatorMayRefuseTheEdit) {
  ecu()[kOtherConfig].status = AttributeClass::NotReceived;
  RunModule();
  ecu().Forget();
  Begin("DEBSETPID", "EMAP_PIDTARGET_1", {});
  EXPECT_THAT(ecu().NamesAsked(HOST_GET_CAPTION), ElementsAre("MAP_PIDTARGET_1", kOtherConfig));
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("PID 2 configuration\n" + kNotReceivedText)));
}

TEST_F(OrvPid, EditsThatCannotBegin) {
  RunModule();
  Close();
  Begin("DEBSETPID", "ECNF_PID_0", {});
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Homogeneity control of auxiliairy PID")));

  NewMachine();
  ecu()[kOtherConfig].status = AttributeClass::NotReceived;
  ecu()[kConfig].value = MakeTable({1, 2, 3});
  RunModule();
  Begin("DEBSETPID", "EMAP_PIDTARGET_1", {});
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("PID 2 configuration\n" + kNotReceivedText)));
  Reset();
  Begin("DEBSETPID", "ECNF_PID_0", {});
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("PID 1 configuration\n" + kUnknownFormatText)));
  Reset();
  ecu().Forget();
  Begin("DEBSETPID", "EUNKNOWN", {});
  EXPECT_THAT(ecu().Ended(), ElementsAre("EUNKNOWN"));
}

TEST_F(OrvPid, ASecondEditTakesOverAndTheFirstWritesNothing) {
  RunModule();
  Begin("DEBSETPID", "ECNF_PID_0", [this](Dialog& first) {
    Begin("DEBSETPID", "EMAP_PIDTARGET_1", [](Dialog& second) {
      second.Choose(IDC_HORIZONTAL, "Manifold pressure");
      second.Ok();
    });
    EXPECT_FALSE(first.IsOpen());
  });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));
  EXPECT_THAT(ecu().Written(kConfig), IsEmpty());
  EXPECT_THAT(ecu().Transmitted(kOtherConfig), SizeIs(1));
  EXPECT_THAT(ecu().Ended(), Not(Contains("ECNF_PID_0")));
}

TEST_F(OrvPid, AChangeOfTheEditedRegulatorWaitsForTheReset) {
  RunModule();
  Begin("DEBSETPID", "ECNF_PID_0", [this](Dialog& dialog) {
    ecu()[kTargetMap].SetWord(20, 0xFFFF);
    host.Notify(ecu(), kTargetMap);
    Change(kConfig, Config(kSetpoint));
    EXPECT_THAT(Report(), IsEmpty());
    dialog.Cancel();
  });
  EXPECT_THAT(Report(), IsEmpty());
  Settle();
  EXPECT_THAT(Report(), ElementsAre("PID 1 CONFIGURATION", "Unknown looping target variable", ""));
}

TEST_F(OrvPid, AChangeThatWaitedIsCheckedForItsOwnRegulatorAfterATakeOver) {
  RunModule();
  Begin("DEBSETPID", "ECNF_PID_0", [this](Dialog&) {
    Change(kConfig, Config(kSetpoint));
    Begin("DEBSETPID", "ECNF_PID_1", [](Dialog& second) { second.Cancel(); });
    Messages();
  });
  EXPECT_THAT(Report(), IsEmpty());
  Settle();
  EXPECT_THAT(Report(), ElementsAre("PID 1 CONFIGURATION", "Unknown looping target variable", ""));
}

TEST_F(OrvPid, OfflineTheTableIsWrittenButNotSent) {
  NewMachine(kOfflineSlot);
  RunModule();
  Begin("DEBSETPID", "EMAP_PIDRESET_0", [](Dialog& dialog) {
    dialog.Choose(IDC_VERTICAL, "Throttle position");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig),
              ElementsAre(Config(kWaterTemperature, {{12, kEngineSpeed}, {16, kThrottle}, {22, kThrottle}})));
  EXPECT_THAT(ecu().Transmitted(kConfig), IsEmpty());
  Settle();
  EXPECT_FALSE(host.HasRunningAction(ecu()));
}

TEST_F(OrvPid, ATransmissionErrorNamesTheTable) {
  RunModule();
  ecu()[kConfig].errorCode = 5;
  Begin("DEBSETPID", "ECNF_PID_0", [](Dialog& dialog) {
    dialog.Choose(IDC_TARGET, "Manifold pressure");
    dialog.Ok();
  });
  Settle();
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine("PID 1 configuration\nFinal transmission error\nNo answer from the "
                                    "machine\nAction aborted")));
}

TEST_F(OrvPid, ResultVariablesAreRequestedOnceEveryRegulatorIsConsistent) {
  ecu()[kOtherConfig].status = AttributeClass::NotReceived;
  RunModule();
  host.SetConnected(ecu(), true);
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
  ecu()[kOtherConfig].status = AttributeClass::Usable;
  ecu()[kSetpoint].acquisitionA = 1;
  host.Notify(ecu(), kOtherConfig);
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER),
              ElementsAre("RES_PIDDLT_0", "RES_PIDPRP_0", "RES_PIDDRV_0", "RES_PIDINT_0", "RES_PIDOUT_0"));
}

TEST_F(OrvPid, ValuesAreShownInTheFormatOfTheTarget) {
  ecu()[kWaterTemperature].max = 1000;
  RunModule();
  const int map = ecu().Id(kTargetMap);
  const int setpoint = ecu().Id(kSetpoint);
  EXPECT_EQ(Text("MAPPIDCNS", map, 1001), "  ERROR+");
  EXPECT_EQ(Text("MAPPIDCNS", map, -1), "  ERROR-");
  EXPECT_EQ(Text("MAPPIDCNS", map, 500), "50.0 C");
  EXPECT_EQ(Text("VALPIDCNS", setpoint, 5000, true), "500.0 C");
  EXPECT_EQ(Text("VALPIDDLT", ecu().Id("RES_PIDDLT_0"), 5000, false), "500.0 C");
  EXPECT_EQ(Text("MAPPIDCNS", ecu().Id(kThrottle), 5), "INACTIVE");
  EXPECT_EQ(Text("VALPIDCNS", ecu().Id(kThrottle), 5), "        ");
  EXPECT_EQ(Text("MAPPIDCNS", ecu().Id("MAP_PIDTARGET_1"), 5), "INACTIVE");

  // A map indexed by the set point shows its axis in the target's format.
  ecu()[kProportionalMap].horizontalInput = setpoint;
  for (const auto& [position, text] : {std::pair(-1, "        "),
                                       {0x00010002, "        "},
                                       {0xFFFF0002, "        "},
                                       {0x0001FFFF, "20.0 C"}}) {
    ecu()[kProportionalMap].position = position;
    EXPECT_EQ(Text("VALPIDCNS", ecu().Id(kProportionalMap), 200), text) << position;
  }
  ecu()[kWaterTemperature].format = {};
  ecu().Refuse(HOST_FORMAT_VALUE, kWaterTemperature);
  EXPECT_EQ(Text("MAPPIDCNS", map, 500), " ERRSYST");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
}

TEST_F(OrvPid, IntegralResetStates) {
  const struct {
    int value;
    bool difference;
    const char* text;
  } cases[] = {{0, false, "     LET"},     {1, false, "   RESET"},     {2, false, "  ERROR+"},
               {0x8000, true, "->STABLE"}, {0x7FFF, true, "   ->LET"}, {0x8001, true, " ->RESET"}};
  for (const auto& test : cases)
    EXPECT_EQ(plugin.ValueText("AFFRSTI", test.value, test.difference), test.text);
}

}  // namespace
}  // namespace orv::sim
