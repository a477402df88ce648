#include <algorithm>

#include "ecu/Findings.h"
#include "resource.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kFirst[] = "CNF_VIT_0";
constexpr char kSecond[] = "CNF_VIT_1";
constexpr char kMinimumMap[] = "MAP_VITMIN_0";
constexpr char kMaximumMap[] = "MAP_VITMAX_0";
constexpr char kInput[] = "VITESSE_MES_0";
constexpr const char* kFirstObjects[] = {"VIT_REQONE_0", "VIT_REQTWO_0", "ACM_VIT_0",
                                         "DCM_VIT_0",    "TVD_VIT_0",    "TMD_VIT_0",
                                         "TVF_VIT_0",    kMinimumMap,    kMaximumMap};

constexpr std::size_t kRecordWords = 19;
constexpr std::size_t kMinimumVertical = 6;
constexpr std::size_t kMaximumHorizontal = 12;
constexpr std::size_t kDcm = 14;
constexpr std::size_t kAcm = 15;
constexpr std::size_t kInputWord12 = 12;

class OrvVit : public PluginTest {
 protected:
  OrvVit() : PluginTest("OrvVit") {}

  // The sample's first record, with `input` as the vertical input of the minimum map.
  EcuTable Record(const std::string& input = kEngineSpeed) {
    EcuTable record = ecu()[kFirst].value.words();
    record[kMinimumVertical] = input.empty() ? 0 : ecu().Low(input);
    record[kMinimumVertical + 1] = input.empty() ? 0xFFFF : ecu().High(input);
    return record;
  }
  std::vector<bool> Activity() {
    std::vector<bool> active;
    for (const char* object : kFirstObjects) active.push_back(ecu()[object].active.value_or(true));
    return active;
  }
  // The last row of the first measurement's block, before the empty row that ends it.
  std::string FirstFinding() const {
    const Names rows = Report();
    if (rows.empty() || rows[0] != "SPEED MEASUREMENT 1") return "";
    const auto end = std::ranges::find(rows, "");
    return end - rows.begin() > 1 ? *(end - 1) : "";
  }
};

TEST_F(OrvVit, EachMeasurementIsCheckedOnItsOwnLine) {
  ecu().AddListed("PRIVATE_VAR_0", "Private", kClassPil);
  const std::string known = "Vertical scale variable of minimum speed limit map unknown";
  const struct {
    EcuTable record;
    std::string finding;
    CheckState state;
  } cases[] = {
      {Record(), "", CheckState::Consistent},
      {Record(""), "", CheckState::Consistent},
      {MakeTable(std::vector<Word>(kRecordWords)), "Speed measurement configuration not known by the ECU",
       CheckState::Malformed},
      {[this] {
         EcuTable record = Record();
         record[5] = 10;
         return record;
       }(),
       "Unknown configuration table structure", CheckState::Malformed},
      {Record("PRIVATE_VAR_0"), known, CheckState::Errors},
      {[this] {
         EcuTable record = Record();
         record[kMinimumVertical] = 0x1234;
         record[kMaximumHorizontal] = 0x1234;
         return record;
       }(),
       "Horizontal scale variable of maximum speed limit map unknown", CheckState::Errors},
  };
  RunModule();
  Settle();
  for (const auto& test : cases) {
    SCOPED_TRACE(Describe(test.record));
    Change(kFirst, test.record);
    Settle();
    EXPECT_EQ(FirstFinding(), test.finding);
    EXPECT_EQ(ecu()[kFirst].errorMark, test.state != CheckState::Consistent);
    EXPECT_EQ(Save(), test.state == CheckState::Consistent);
    const bool readable = test.state == CheckState::Consistent || test.state == CheckState::Errors;
    EXPECT_EQ(Activity(), std::vector<bool>(std::size(kFirstObjects), readable));
    const VariableId published =
        test.state == CheckState::Consistent && !test.record.empty() && test.record[kMinimumVertical] != 0
            ? ecu().Id(kEngineSpeed)
            : kNoVariable;
    EXPECT_EQ(ecu()[kMinimumMap].verticalInput, published);
  }
}

TEST_F(OrvVit, AStructureErrorIsReportedAloneAndWritesNoParameter) {
  RunModule();
  Settle();
  ecu().Forget();
  EcuTable record = Record();
  record.push_back(0);
  record[0] = static_cast<Word>(record.size() * 2);
  record[3] = 6;
  Change(kFirst, record);
  EXPECT_EQ(Report(), Names({"SPEED MEASUREMENT 1", "MAPFOLIO MAJOR ERROR",
                             "This Mapfolio cannot be used and cannot be saved:",
                             "Speed measurement configuration not known by the ECU", ""}));
  EXPECT_THAT(ecu().Written("DCM_VIT_0"), IsEmpty());
}

TEST_F(OrvVit, ATableNotYetReceivedIsLeftAloneAndSwitchedOff) {
  ecu()[kFirst].status = AttributeClass::NotReceived;
  RunModule();
  EXPECT_THAT(ecu().Written("DCM_VIT_0"), IsEmpty());
  EXPECT_FALSE(ecu()[kFirst].errorMark.has_value());
  EXPECT_EQ(Activity(), std::vector<bool>(std::size(kFirstObjects), false));
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_TRUE(Save());
  Begin("DEBECHVIT", "EMAP_VITMIN_0", {});
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Speed measurement 1\n" + kNotReceivedText)));
}

TEST_F(OrvVit, OnlyInputsMeasuredInTheUsualWayCount) {
  const std::size_t record = DeclareInput(ecu(), kInput);
  ecu()[kSensorTable].SetWord(record + kInputWord12, 1);
  RunModule();
  EXPECT_EQ(Activity(), std::vector<bool>(std::size(kFirstObjects), false));
  EXPECT_EQ(ecu()[kMinimumMap].verticalInput, ecu().Id(kEngineSpeed));

  ecu()[kSensorTable].SetWord(record + kInputWord12, 0);
  host.Notify(ecu(), kSensorTable);
  EXPECT_EQ(Activity(), std::vector<bool>(std::size(kFirstObjects), true));

  EcuTable inputs = ecu()[kSensorTable].value.words();
  inputs.push_back(0);
  inputs[0] += 2;
  Change(kSensorTable, inputs);
  EXPECT_EQ(Activity(), std::vector<bool>(std::size(kFirstObjects), false));
}

// The copy of the input table stays as it was, and so do the inputs found in it.
TEST_F(OrvVit, AnInputTableThatCannotBeReadAgainKeepsItsMeasuredInputs) {
  DeclareInput(ecu(), kInput);
  RunModule();
  ASSERT_EQ(Activity(), std::vector<bool>(std::size(kFirstObjects), true));
  ecu().Refuse(HOST_READ_VALUE, kSensorTable);
  host.Notify(ecu(), kSensorTable);
  ecu().Behave();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  Change(kFirst, Record());
  EXPECT_EQ(Activity(), std::vector<bool>(std::size(kFirstObjects), true));
}

TEST_F(OrvVit, TheCheckWritesTheParametersAndAParameterWritesTheTableBack) {
  host.eager = true;
  RunModule();
  EXPECT_THAT(ecu().Written("DCM_VIT_0"), ElementsAre(20));
  EXPECT_THAT(ecu().Written("ACM_VIT_0"), ElementsAre(10));
  EXPECT_THAT(ecu().Written(kFirst), IsEmpty());

  for (const unsigned slot : {kLiveSlot + 1, kOfflineSlot}) {
    NewMachine(slot);
    RunModule();
    ecu().Forget();
    Change("ACM_VIT_0", 0x12345);
    EcuTable expected = Record();
    expected[kAcm] = 0x2345;
    EXPECT_THAT(ecu().Transmitted(kFirst), ElementsAre(expected));
    // The table's own notification is swallowed, so nothing goes back to the parameters.
    EXPECT_THAT(ecu().Written("ACM_VIT_0"), IsEmpty());
  }
}

TEST_F(OrvVit, ParametersOfAMalformedTableAreNotFollowed) {
  RunModule();
  Change(kFirst, MakeTable({1, 2, 3}));
  Settle();
  ecu().Forget();
  Change("DCM_VIT_0", 7);
  EXPECT_THAT(ecu().Written(kFirst), IsEmpty());
}

TEST_F(OrvVit, ARecordReplacedUnderTheDialogIsNotIndexed) {
  RunModule();
  Settle();
  Begin("DEBECHVIT", "EMAP_VITMIN_0", [this](Dialog& dialog) {
    Change(kFirst, MakeTable({1, 2, 3}));
    ecu().Forget();
    Change("DCM_VIT_0", 7);
    host.Notify(ecu(), kSensorTable);
    EXPECT_THAT(ecu().Written(kFirst), IsEmpty());
    EXPECT_EQ(Activity(), std::vector<bool>(std::size(kFirstObjects), false));
    EXPECT_THAT(Report(), IsEmpty());
    dialog.Cancel();
  });
  Reset();
  Settle();
  EXPECT_EQ(FirstFinding(), "Speed measurement configuration not known by the ECU");
}

TEST_F(OrvVit, TheStateWordGoesToTheFiveParameters) {
  RunModule();
  ecu()[kFirst].stateWord = 3;
  Call("STASETVIT", kFirst);
  for (const char* parameter : {"ACM_VIT_0", "DCM_VIT_0", "TVD_VIT_0", "TMD_VIT_0", "TVF_VIT_0"})
    EXPECT_EQ(ecu()[parameter].stateWord, 3) << parameter;
  EXPECT_EQ(ecu()["ACM_VIT_1"].stateWord, 0);
}

TEST_F(OrvVit, TimesAreShownInHundredths) {
  const struct {
    int value;
    bool difference;
    const char *error, *mode, *timeout;
  } cases[] = {
      {0xFFFF, false, "   NEVER", "  655.35", "   NEVER"},
      {0, false, "    0.00", "DISABLED", "DISABLED"},
      {1234, false, "   12.34", "   12.34", "   12.34"},
      {5, false, "    0.05", "    0.05", "    0.05"},
      {0x8000 + 1234, true, "  +12.34", "  +12.34", "  +12.34"},
      {0x8000, true, "   +0.00", "   +0.00", "   +0.00"},
      {0x8000 - 5, true, "   -0.05", "   -0.05", "   -0.05"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.value);
    EXPECT_EQ(plugin.ValueText("TIMVITERR", test.value, test.difference), test.error);
    EXPECT_EQ(plugin.ValueText("TIMMODERR", test.value, test.difference), test.mode);
    EXPECT_EQ(plugin.ValueText("TIMVITOUT", test.value, test.difference), test.timeout);
  }
}

TEST_F(OrvVit, RunNeedsTheFiveBasicLists) {
  ecu().userValues["VALUSER_LSTPID"] = 0;
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kMajorErrorHeading +
                                                "Homogeneity control of speed measurements configurations "
                                                "aborted.\nContact Torvane")));
  EXPECT_FALSE(Save());
}

TEST_F(OrvVit, ConnectionWaitsForEveryMeasurementToBeConsistent) {
  DeclareInput(ecu(), "VITESSE_MES_1", kUnmeasuredInput);
  ecu()[kFirst].SetWord(kMinimumVertical, 0x1234);
  RunModule();
  Call("CONSETVIT", "");
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());

  Change(kFirst, Record());
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre("VIT_REQTWO_0", "VIT_REQONE_0"));

  NewMachine(kOfflineSlot);
  RunModule();
  Call("CONSETVIT", "");
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
}

TEST_F(OrvVit, TheEditNamesItsMapAfterTheTagsFirstLetter) {
  RunModule();
  for (const char* tag : {"", "E", "MAP_VITMIN_0", "ECNF_VIT_0"}) {
    SCOPED_TRACE(tag);
    Call("DEBECHVIT", tag);
    EXPECT_THAT(ecu().Ended(), Contains(tag));
    Call("RSTECHVIT", tag);
  }
  Change(kFirst, MakeTable({1, 2, 3}));
  Begin("DEBECHVIT", "EMAP_VITMAX_0", {});
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Speed measurement 1\n" + kUnknownFormatText)));
}

TEST_F(OrvVit, AnEditWritesTheChosenInputsOfItsMapOnly) {
  ecu().AddListed("PRIVATE_VAR_0", "Private", kClassPil);
  ecu()[kFirst].value = Record("PRIVATE_VAR_0");
  RunModule();
  Begin("DEBECHVIT", "EMAP_VITMAX_0", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Speed measurement 1 - Bench engine");
    EXPECT_EQ(dialog.Text(IDC_VERTICAL), "NO DATA");
    dialog.Choose(IDC_HORIZONTAL, "Manifold pressure");
    dialog.Ok();
  });
  EcuTable expected = Record("PRIVATE_VAR_0");
  expected[kMaximumHorizontal] = ecu().Low(kManifoldPressure);
  expected[kMaximumHorizontal + 1] = ecu().High(kManifoldPressure);
  EXPECT_THAT(ecu().Transmitted(kFirst), ElementsAre(expected));
  Settle();
  EXPECT_EQ(ecu()[kMaximumMap].horizontalInput, kNoVariable);
  EXPECT_THAT(FirstFinding(), "Vertical scale variable of minimum speed limit map unknown");

  ecu().Forget();
  Begin("DEBECHVIT", "EMAP_VITMIN_0", [](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(ecu().Written(kFirst), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre("EMAP_VITMIN_0"));
}

TEST_F(OrvVit, ARestrictedUserKeepsARestrictedInput) {
  ecu().rights = kLimitedRights;
  ecu().AddListed("PRIVATE_VAR_0", "Private", kClassSel | kClassPil);
  ecu()[kFirst].value = Record("PRIVATE_VAR_0");
  RunModule();
  Begin("DEBECHVIT", "EMAP_VITMIN_0", [](Dialog& dialog) {
    EXPECT_THAT(dialog.Entries(IDC_VERTICAL), ElementsAre("Private"));
    EXPECT_THAT(dialog.Entries(IDC_HORIZONTAL), Not(Contains("Private")));
    dialog.Choose(IDC_VERTICAL, "Private");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kFirst), IsEmpty());
}

TEST_F(OrvVit, AChangeUnderTheDialogIsCheckedAtReset) {
  RunModule();
  Begin("DEBECHVIT", "EMAP_VITMIN_0", [this](Dialog& dialog) {
    EcuTable unknown = Record();
    unknown[kMinimumVertical] = 0x1234;
    Change(kFirst, unknown);
    EXPECT_THAT(Report(), IsEmpty());
    dialog.Cancel();
  });
  EXPECT_THAT(Report(), IsEmpty());
  Reset();
  Settle();
  EXPECT_THAT(FirstFinding(), Not(IsEmpty()));
}

TEST_F(OrvVit, AClosedConfigurationIsNeitherWrittenNorChecked) {
  RunModule();
  Settle();
  const EcuTable sound = Record();
  EcuTable unknown = sound;
  unknown[kMinimumVertical] = 0x1234;
  user.tolerant = true;
  Begin("DEBECHVIT", "EMAP_VITMIN_0", [&](Dialog& dialog) {
    Change(kFirst, unknown);
    ecu().Forget();
    Close();
    if (dialog.IsOpen()) sample.actions[0].confirm(dialog);
  });
  Settle();
  Reset();
  Settle();
  EXPECT_THAT(ecu().Written(kFirst), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_ERROR_MARK), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_ACTIVE), IsEmpty());

  // The next load waits for no dialog of the last one.
  RunModule();
  EXPECT_THAT(FirstFinding(), Not(IsEmpty()));
  Change(kFirst, sound);
  EXPECT_THAT(Report(), IsEmpty());
}

TEST_F(OrvVit, AnEditThatWroteNothingHearsNoTransmission) {
  RunModule();
  Settle();
  ecu()[kFirst].errorCode = 3;
  Begin("DEBECHVIT", "EMAP_VITMIN_0", [this](Dialog& dialog) {
    Call("FEMSETVIT", kFirst);
    Call("ERRSETVIT", kFirst);
    dialog.Ok();
  });
  Call("FEMSETVIT", kFirst);
  Call("ERRSETVIT", kFirst);
  EXPECT_THAT(ecu().Ended(), ElementsAre("EMAP_VITMIN_0"));
  Settle();
}

TEST_F(OrvVit, AnotherTablesTransmissionDoesNotEndTheEdit) {
  RunModule();
  Settle();
  Begin("DEBECHVIT", "EMAP_VITMIN_0", sample.actions[0].confirm);
  ecu().Forget();
  Call("FEMSETVIT", kSecond);
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  Call("FEMSETVIT", kFirst);
  EXPECT_THAT(ecu().Ended(), ElementsAre("EMAP_VITMIN_0"));
  Settle();
}

TEST_F(OrvVit, ATransmissionErrorNamesItsMeasurementAndEndsTheEdit) {
  const struct {
    std::optional<HostService> refused;
    Names messages;
  } cases[] = {
      {{}, {"Speed measurement 1\nFinal transmission error\nNo answer from the machine\nAction aborted"}},
      {HOST_GET_ERROR_TEXT,
       {kDataErrorText, "Speed measurement 1\nFinal transmission error\nAction aborted"}},
      {HOST_GET_CAPTION,
       {kDataErrorText, "Final transmission error\nNo answer from the machine\nAction aborted"}},
      {HOST_GET_ERROR_CODE, {kDataErrorText}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.messages.back());
    NewMachine();
    RunModule();
    Settle();
    ecu()[kFirst].errorCode = 3;
    Begin("DEBECHVIT", "EMAP_VITMIN_0", sample.actions[0].confirm);
    // Only the table that the edit wrote concerns it.
    ecu()[kSecond].errorCode = 3;
    Call("ERRSETVIT", kSecond);
    EXPECT_THAT(ecu().Ended(), IsEmpty());
    if (test.refused) ecu().Refuse(*test.refused, kFirst);
    Settle();
    Names expected;
    for (const std::string& message : test.messages) expected.push_back(OnMachine(message));
    EXPECT_EQ(Messages(), expected);
    EXPECT_THAT(ecu().Ended(), ElementsAre("EMAP_VITMIN_0"));
  }

  // An error of code 0 is none: the edit waits on for the end of the transmission.
  NewMachine();
  RunModule();
  Settle();
  Begin("DEBECHVIT", "EMAP_VITMIN_0", sample.actions[0].confirm);
  Call("ERRSETVIT", kFirst);
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  Settle();
  EXPECT_THAT(ecu().Ended(), ElementsAre("EMAP_VITMIN_0"));
}

}  // namespace
}  // namespace orv::sim
