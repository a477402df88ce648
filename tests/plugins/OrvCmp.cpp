#include "resource.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kLambda[] = "TAB_CNFCLMB_0";
constexpr char kLambdaMap[] = "MAP_CMDCLMB_0";
constexpr char kLambdaState[] = "ETAT_TAB_CNFCLMB_0";
constexpr char kKnock[] = "TAB_CNFCKNK_0";
constexpr char kKnockMap[] = "MAP_CMDCKNK_0";
constexpr char kKnockVariable[] = "VARCMP_CKNK_0";
constexpr char kKnockPage[] = "RPAG_CNFCKNK_0";
constexpr char kActivation[] = "ACT_KNKDET_0";
constexpr char kLambdaTag[] = "ECMD_MAP_CMDCLMB_0";

constexpr char kActivated[] = "Configuration activated\n";
constexpr char kNotActivated[] = "Configuration not activated\n";
constexpr char kUnknown[] = "Error or unknown configuration\n";
constexpr char kKnockRule[] = "This command must be inactive if the knock detection is not activated";
const std::string kMajorError = kMajorErrorHeading +
                                "Homogeneity control of complementary commands configurations aborted.\n"
                                "Contact Torvane";

class OrvCmp : public PluginTest {
 protected:
  OrvCmp() : PluginTest("OrvCmp") {}

  EcuTable Inputs(const std::string& vertical, const std::string& horizontal) {
    const auto pair = [this](const std::string& name) {
      return name.empty() ? IdPair{} : IdPair::Of(ecu().Id(name));
    };
    return {
        16, 2, 3, 5, pair(vertical).low, pair(vertical).high, pair(horizontal).low, pair(horizontal).high};
  }
  std::pair<VariableId, VariableId> Published(const std::string& map) {
    return {ecu()[map].verticalInput, ecu()[map].horizontalInput};
  }
  std::string StateOf(const std::string& table) { return ecu()["ETAT_" + table].value.text(); }
  void BeginLambda(const Script& script) { Begin("DEBSETCMP", kLambdaTag, script); }
};

TEST_F(OrvCmp, EachCommandIsCheckedPublishedAndDescribed) {
  const struct {
    EcuTable table;
    Names findings;
    std::pair<VariableId, VariableId> published;
    std::string state;
  } cases[] = {
      {Inputs(kThrottle, kEngineSpeed), {}, {ecu().Id(kThrottle), ecu().Id(kEngineSpeed)}, kActivated},
      {{16, 2, 3, 5, 0, 0x1234, 0, 0}, {}, {kNoVariable, kNoVariable}, kNotActivated},
      {{18, 2, 3, 5, 0, 0xFFFF, 0, 0xFFFF, 0},
       {"MAPFOLIO MAJOR ERROR", "This Mapfolio cannot be used and cannot be saved:",
        "Complementary command configuration not known by the ECU"},
       {kNoVariable, kNoVariable},
       kUnknown},
      {{16, 2, 3, 6, ecu().Low(kThrottle), ecu().High(kThrottle), 0, 0xFFFF},
       {"Unknown configuration table structure"},
       {kNoVariable, kNoVariable},
       kUnknown},
      {{16, 2, 3, 5, 7, 7, 8, 8},
       {"Complementary command map verticale scale input data not known by the ECU",
        "Complementary command map horizontal scale input data not known by the ECU"},
       {kNoVariable, kNoVariable},
       kUnknown},
  };
  RunModule();
  EXPECT_THAT(Report(), IsEmpty());
  for (const auto& test : cases) {
    SCOPED_TRACE(Describe(test.table));
    Change(kLambda, test.table);
    Names expected;
    if (!test.findings.empty()) expected.push_back("LAMBDA COMMAND");
    expected.insert(expected.end(), test.findings.begin(), test.findings.end());
    if (!test.findings.empty()) expected.push_back("");
    EXPECT_EQ(Report(), expected);
    EXPECT_EQ(Published(kLambdaMap), test.published);
    EXPECT_EQ(StateOf(kLambda), test.state);
    EXPECT_EQ(ecu()[kLambda].errorMark, !test.findings.empty());
    EXPECT_EQ(Save(), test.findings.empty());
  }
}

TEST_F(OrvCmp, TheKnockCommandStaysWithoutInputsWhileKnockDetectionIsOff) {
  const struct {
    EcuTable table;
    bool pageOffered;
    bool violated;
    bool active;
  } cases[] = {
      {Inputs(kThrottle, ""), true, true, true},
      {Inputs(kThrottle, ""), false, false, false},
      {Inputs("", ""), true, false, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(Describe(test.table));
    NewMachine();
    if (!test.pageOffered) ecu().pages.erase(kKnockPage);
    ecu()[kActivation].value = 2;
    ecu()[kKnock].value = test.table;
    RunModule();
    EXPECT_EQ(Report().size() > 1 && Report()[1] == kKnockRule, test.violated);
    EXPECT_EQ(ecu()[kKnockMap].active, test.active);
    EXPECT_EQ(ecu()[kKnockVariable].active, test.active);
    EXPECT_EQ(ecu().functions[kKnockMap], test.active);
    if (test.pageOffered) {
      EXPECT_EQ(ecu().pages[kKnockPage], test.active);
    }
    EXPECT_EQ(Published(kKnockMap).first,
              test.violated || !test.table[4] ? kNoVariable : ecu().Id(kThrottle));
  }
  Change(kActivation, 1);
  EXPECT_EQ(ecu()[kKnockMap].active, true);
  EXPECT_EQ(StateOf(kKnock), kNotActivated);
}

TEST_F(OrvCmp, TheKnockPageIsAskedAboutOnlyWhenTheRuleComesToIt) {
  const struct {
    EcuTable table;
    int activation;
    Names asked;
  } cases[] = {
      {Inputs(kThrottle, ""), 0, {"class", "input", "page", "class", "activity", "page"}},
      {Inputs(kThrottle, ""), 1, {"class", "input", "activity", "page"}},
      {Inputs("", ""), 0, {"class", "activity", "page"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(Describe(test.table));
    NewMachine();
    ecu()[kActivation].value = test.activation;
    ecu()[kKnock].value = test.table;
    RunModule();
    ecu().Forget();
    Call("VALSETCMP", kKnock);
    Names asked;
    for (const Request& request : ecu().log()) {
      if (request.service == HOST_GET_VAR_STATUS && request.name == kKnock) asked.push_back("class");
      if (request.service == HOST_GET_VAR_NAME) asked.push_back("input");
      if (request.service == HOST_QUERY_PAGE) asked.push_back("page");
      if (request.service == HOST_SET_ACTIVE && request.name == kKnockMap) asked.push_back("activity");
    }
    EXPECT_EQ(asked, test.asked);
  }
}

TEST_F(OrvCmp, ErrorMarksAndStatesFollowTheTablesClass) {
  ecu()[kLambda].value = EcuTable{16, 2, 3, 6, 0, 0, 0, 0};
  ecu()[kLambda].status = AttributeClass::InError;
  ecu()[kKnock].status = AttributeClass::NotReceived;
  ecu()[kKnock].value = EcuTable{4, 1};
  RunModule();
  EXPECT_FALSE(ecu()[kLambda].errorMark.has_value());
  EXPECT_FALSE(ecu()[kKnock].errorMark.has_value());
  EXPECT_THAT(Report(), ElementsAre("LAMBDA COMMAND", "Unknown configuration table structure", ""));
  EXPECT_EQ(StateOf(kKnock), kUnknown);
  EXPECT_EQ(Published(kKnockMap), std::pair(kNoVariable, kNoVariable));
  EXPECT_FALSE(Save());

  // Tables that have not been received do not keep a document from being saved.
  NewMachine();
  for (const char* table : {kLambda, kKnock}) ecu()[table].status = AttributeClass::NotReceived;
  RunModule();
  EXPECT_TRUE(Save());

  // One read again while the host does not hold it keeps its state, but a copy of another length feeds
  // nothing and cannot be edited.
  NewMachine();
  RunModule();
  ecu()[kLambda].status = AttributeClass::NotReceived;
  Change(kLambda, EcuTable{6, 2, 3});
  EXPECT_EQ(StateOf(kLambda), kUnknown);
  EXPECT_EQ(Published(kLambdaMap), std::pair(kNoVariable, kNoVariable));
  BeginLambda({});
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Lambda command\n" + kUnknownFormatText)));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kLambdaTag));
}

TEST_F(OrvCmp, ALoadThatFailsMakesTheDocumentUnusable) {
  const std::function<void(SimulatedEcu&)> faults[] = {
      [](SimulatedEcu& ecu) {
        ecu["DSC_CMP"].value = Payload::Integers({12, ecu.Id(kActivation), 1});
      },
      [](SimulatedEcu& ecu) {
        ecu["DSC_CMP"].value = Payload::Integers({8, ecu.Id(kActivation)});
      },
      [](SimulatedEcu& ecu) { ecu.Remove(kKnockVariable); },
      [](SimulatedEcu& ecu) { ecu.Remove("ETAT_TAB_CNFCKNK_0"); },
      [](SimulatedEcu& ecu) { ecu.userValues["VALUSER_LSTPID"] = 0; },
  };
  for (const auto& spoil : faults) {
    NewMachine();
    spoil(ecu());
    RunModule();
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kMajorError)));
    EXPECT_THAT(ecu().Ended(), ElementsAre("DSC_CMP"));
    EXPECT_FALSE(Save());
    EXPECT_THAT(Report(), ElementsAre(StartsWith("MAPFOLIO MAJOR ERROR"), _, _, _, ""));
  }
  // A user who may not edit the knock command does not need its variable, though its state is still sent.
  NewMachine();
  ecu().rights = kLimitedRights;
  ecu().Remove(kKnockVariable);
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Action canceled\nDll target error")));
  EXPECT_TRUE(Save());
}

TEST_F(OrvCmp, EditWritesTheNewInputsAndTransmitsThem) {
  RunModule();
  BeginLambda([](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Lambda command Bench engine");
    EXPECT_EQ(dialog.Text(IDC_VERTICAL), "NO DATA");
    EXPECT_EQ(dialog.Text(IDC_HORIZONTAL), "Engine speed");
    dialog.Choose(IDC_VERTICAL, "Water temperature");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kLambda), ElementsAre(Inputs(kWaterTemperature, kEngineSpeed)));
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  Settle();
  EXPECT_THAT(ecu().Ended(), ElementsAre(kLambdaTag));
  EXPECT_EQ(Published(kLambdaMap), std::pair(ecu().Id(kWaterTemperature), ecu().Id(kEngineSpeed)));
}

TEST_F(OrvCmp, AnUnchangedOrOfflineEditIsNotTransmitted) {
  RunModule();
  BeginLambda([](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(ecu().Written(kLambda), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre(kLambdaTag));

  NewMachine(kOfflineSlot);
  ecu()[kLambda].SetWord(3, 6);
  RunModule();
  BeginLambda([](Dialog& dialog) { dialog.Ok(); });
  // The directory is put right even when the inputs stay.
  EXPECT_THAT(ecu().Written(kLambda), ElementsAre(Inputs("", kEngineSpeed)));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre(kLambdaTag));
}

TEST_F(OrvCmp, AnInputThatIsNoCandidateIsKeptUntilTheUserChooses) {
  ecu().Add("UNLISTED", "Unlisted");
  ecu()[kLambda].value = Inputs("UNLISTED", "");
  RunModule();
  BeginLambda([](Dialog& dialog) {
    EXPECT_EQ(dialog.Text(IDC_VERTICAL), "NO DATA");
    dialog.Choose(IDC_HORIZONTAL, "Throttle position");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kLambda), ElementsAre(Inputs("UNLISTED", kThrottle)));
}

TEST_F(OrvCmp, CommandsNotReadyForEditAreRefusedWithTheirCaption) {
  const struct {
    std::function<void(SimulatedEcu&)> prepare;
    std::string reason;
  } cases[] = {
      {[](SimulatedEcu& ecu) { ecu[kLambda].status = AttributeClass::NotReceived; }, kNotReceivedText},
      {[](SimulatedEcu& ecu) {
         ecu[kLambda].value = EcuTable{4, 1};
       },
       kUnknownFormatText},
  };
  for (const auto& test : cases) {
    NewMachine();
    test.prepare(ecu());
    RunModule();
    Messages();
    BeginLambda({});
    EXPECT_THAT(Messages(), ElementsAre(OnMachine("Lambda command\n" + test.reason)));
    EXPECT_THAT(ecu().Ended(), ElementsAre(kLambdaTag));
    Reset();
  }
  // A table read again with another length while its check waited.
  NewMachine();
  RunModule();
  BeginLambda([&](Dialog& dialog) {
    Change(kLambda, EcuTable{6, 2, 3});
    dialog.Cancel();
  });
  ecu().actionObjects["ECMD2"] = kLambdaMap;
  Begin("DEBSETCMP", "ECMD2", {});
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine(kBusyText), OnMachine("Lambda command\n" + kUnknownFormatText)));
  EXPECT_EQ(StateOf(kLambda), kActivated);
}

TEST_F(OrvCmp, TheCommandIsTheActionsObjectOrNamedByTheTag) {
  RunModule();
  user.tolerant = true;
  Begin("DEBSETCMP", "X_MAP_CMDCKNK_0", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Knock command Bench engine");
    dialog.Cancel();
  });
  Reset();
  for (const char* tag : {"NOUNDERSCORE", "X_MAP_NONE", "X_TAB_CNFCLMB_0"}) {
    ecu().Forget();
    Begin("DEBSETCMP", tag, {});
    EXPECT_THAT(ecu().Ended(), ElementsAre(tag));
    // A refused action follows no table.
    ecu()[kLambda].errorCode = 5;
    Call("ERRSETCMP", kLambda);
    Call("FEMSETCMP", kLambda);
    EXPECT_THAT(ecu().Ended(), ElementsAre(tag));
    Reset();
  }
  user.tolerant = false;
  Messages();
}

TEST_F(OrvCmp, ChangesDuringAnEditAreCheckedWhenItIsOver) {
  RunModule();
  BeginLambda([&](Dialog& dialog) {
    Change(kKnock, EcuTable{4, 1});
    Change(kLambda, EcuTable{4, 1});
    EXPECT_THAT(Report(), ElementsAre("KNOCK COMMAND", StartsWith("MAPFOLIO"), _, _, ""));
    Change(kActivation, 0);
    EXPECT_EQ(ecu()[kKnockMap].active, true);
    dialog.Cancel();
  });
  EXPECT_EQ(StateOf(kLambda), kActivated);
  Settle();
  EXPECT_EQ(StateOf(kLambda), kUnknown);
  EXPECT_EQ(ecu()[kKnockMap].active, false);
}

TEST_F(OrvCmp, TransmissionErrorsEndTheActionUnlessTheirCodeIsNone) {
  RunModule();
  BeginLambda([](Dialog& dialog) {
    dialog.Choose(IDC_VERTICAL, "Water temperature");
    dialog.Ok();
  });
  ecu()[kLambda].errorCode = 0;
  Call("ERRSETCMP", kLambda);
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  ecu()[kLambda].errorCode = 3;
  Call("ERRSETCMP", kLambda);
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine("Final transmission error\nNo answer from the machine\nAction aborted")));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kLambdaTag));
}

TEST_F(OrvCmp, ABeginBeforeTheHostsResetTakesOver) {
  RunModule();
  BeginLambda([](Dialog& dialog) { dialog.Cancel(); });
  ecu().actionObjects["ECMD_MAP_CMDCKNK_0"] = kKnockMap;
  Begin("DEBSETCMP", "ECMD_MAP_CMDCKNK_0", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Knock command Bench engine");
    dialog.Cancel();
  });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));

  // Under an open dialog too, which then closes without writing.
  NewMachine();
  RunModule();
  ecu().actionObjects["ECMD_MAP_CMDCKNK_0"] = kKnockMap;
  BeginLambda([&](Dialog& lambda) {
    Begin("DEBSETCMP", "ECMD_MAP_CMDCKNK_0", [&](Dialog& knock) {
      EXPECT_FALSE(lambda.IsOpen());
      knock.Choose(IDC_HORIZONTAL, "Engine speed");
      knock.Ok();
    });
  });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));
  EXPECT_THAT(ecu().Written(kLambda), IsEmpty());
  EXPECT_THAT(ecu().Transmitted(kKnock), ElementsAre(Inputs(kThrottle, kEngineSpeed)));
}

TEST_F(OrvCmp, AClosedConfigurationWritesNothingAndChecksNothing) {
  RunModule();
  BeginLambda([&](Dialog& dialog) {
    Change(kLambda, EcuTable{4, 1});
    Close();
    EXPECT_FALSE(dialog.IsOpen());
    // Were the dialog still there, its OK would write.
    if (dialog.IsOpen()) {
      dialog.Choose(IDC_VERTICAL, "Water temperature");
      dialog.Ok();
    }
  });
  EXPECT_THAT(ecu().Written(kLambda), IsEmpty());
  ecu().Forget();
  Reset();
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_V_INPUT), IsEmpty());
}

TEST_F(OrvCmp, StateValuesHaveTexts) {
  const struct {
    int value;
    bool difference;
    const char* freezing;
    const char* cutting;
  } cases[] = {
      {0, false, "     LET", "     LET"},     {1, false, "  FREEZE", "     CUT"},
      {2, false, "  ERROR+", "  ERROR+"},     {-1, false, "  ERROR+", "  ERROR+"},
      {0x8000, true, "->STABLE", "->STABLE"}, {0x8001, true, "->FREEZE", "   ->CUT"},
      {0x7FFF, true, "   ->LET", "   ->LET"}, {-5, true, "   ->LET", "   ->LET"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.value);
    for (const char* symbol : {"AFFCKNK", "AFFGLIC"}) {
      EXPECT_EQ(plugin.ValueText(symbol, test.value, test.difference), test.freezing);
    }
    for (const char* symbol : {"AFFCBNG", "AFFCLMB"}) {
      EXPECT_EQ(plugin.ValueText(symbol, test.value, test.difference), test.cutting);
    }
  }
}

}  // namespace
}  // namespace orv::sim
