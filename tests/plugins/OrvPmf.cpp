#include "resource.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kConfig[] = "CNF_PMF";
constexpr char kDifferential[] = "MAP_PMFDIF";
constexpr char kIntegral[] = "MAP_PMFINT";

const EcuTable kImportedMap = EcuMap{.vertical = {0}, .horizontal = {0}, .cells = {7}}.ToTable();
const EcuTable kOtherMap = EcuMap{.vertical = {0}, .horizontal = {0}, .cells = {8}}.ToTable();

class OrvPmf : public PluginTest {
 protected:
  OrvPmf() : PluginTest("OrvPmf") {}

  // True puts that map on the engine speed.
  EcuTable Inputs(bool differential, bool integral) {
    const IdPair speed = IdPair::Of(ecu().Id(kEngineSpeed));
    EcuTable table{16, 2, 3, 5, 0, 0xFFFF, 0, 0xFFFF};
    if (differential) speed.WriteTo(table, 4);
    if (integral) speed.WriteTo(table, 6);
    return table;
  }

  // Of the two PID maps and the last of the pressure-indexed ones.
  Names Published() {
    Names names;
    for (const char* map : {kDifferential, kIntegral, "MAP_PMFPUMP"}) {
      names.push_back(ecu().Serve({HOST_GET_VAR_NAME, "", ecu()[map].horizontalInput}).data.text());
    }
    return names;
  }

  void Start(bool validated, const EcuTable& inputs) {
    NewMachine();
    if (!validated) ecu()[kCommandTable].value = MakeTable({0x1000, 0x2006, 0x4001});
    ecu()[kConfig].value = inputs;
    RunModule();
  }

  void Import(
      const std::vector<std::pair<std::string, EcuTable>>& tables,
      const std::function<void()>& beforeEnd = [] {}) {
    Call("IMASETPMF", "");
    for (const auto& [name, words] : tables) Change(name, words);
    beforeEnd();
    Call("EMASETPMF", "");
  }
};

TEST_F(OrvPmf, MapsFollowTheMeasuredSensorAndTheCommand) {
  ecu()[kConfig].value = Inputs(false, true);
  DeclareInput(ecu(), "PRS_LFUEL_0");
  RunModule();
  EXPECT_THAT(Published(), ElementsAre("DIF_PRSHFUEL_0", kEngineSpeed, "PRS_HFUEL_0"));

  DeclareInput(ecu(), "PRS_HFUEL_0", 0x00FF);
  host.Notify(ecu(), kSensorTable);
  Change(kCommandTable, MakeTable({0x1000, 0, 0, 0x4001, 0, 0}));
  EXPECT_THAT(Published(), ElementsAre("DIF_PRSLFUEL_0", kEngineSpeed, "PRS_LFUEL_0"));

  Change(kCommandTable, MakeTable({0x1000, 0x4001, 0}));
  EXPECT_THAT(Published(), ElementsAre("", "", ""));
}

TEST_F(OrvPmf, InputsAreTestedOnlyUnderFullManagement) {
  const EcuTable foreignInput{16, 2, 3, 5, 0, 0, 5, 0};
  Start(false, foreignInput);
  EXPECT_EQ(ecu()[kConfig].errorMark, false);

  Start(true, foreignInput);
  EXPECT_THAT(
      Report(),
      ElementsAre("Horizontal scale input variable of fuel pressure PID Integral map not known by the ECU"));
  EXPECT_THAT(Published(), ElementsAre("", "", ""));
}

TEST_F(OrvPmf, TheConfigurationInputAndCommandTablesWaitForTheEndOfAnEdit) {
  RunModule();
  const Names managed{"DIF_PRSHFUEL_0", "DIF_PRSHFUEL_0", "PRS_HFUEL_0"};
  Begin("DEBSETPMF", [&](Dialog& dialog) {
    Change(kConfig, Inputs(true, false));
    Change(kCommandTable, MakeTable({0x1000, 0, 0}));
    EXPECT_THAT(Published(), ElementsAreArray(managed));
    dialog.Cancel();
  });
  Change(kSensorTable, ecu()[kSensorTable].value);
  EXPECT_THAT(Published(), ElementsAreArray(managed));
  Settle();
  EXPECT_THAT(Published(), ElementsAre("", "", ""));
}

TEST_F(OrvPmf, AWrongDirectoryOrAShortCopyRefusesTheEdit) {
  const std::string refusal = OnMachine("Fuel pressure PID differential\n" + kMajorErrorHeading +
                                        "Config table format unknown\nAction canceled");
  Start(true, {16, 2, 6, 8, 0, 0, 0, 0});
  EXPECT_THAT(Report(), ElementsAre("Unknown fuel pressure configuration table structure"));
  Begin("DEBSETPMF");
  EXPECT_THAT(Messages(), ElementsAre(refusal));

  // A table that is no longer received keeps its state, whatever its copy has become.
  Start(true, Inputs(false, false));
  ecu()[kConfig].status = AttributeClass::NotReceived;
  Change(kConfig, MakeTable({2, 3, 5}));
  Begin("DEBSETPMF");
  EXPECT_THAT(Messages(), ElementsAre(refusal));
}

TEST_F(OrvPmf, EveryFixedVariableIsRequired) {
  ecu().Remove("DIF_PRSLFUEL_0");
  RunModule();
  EXPECT_THAT(Messages(),
              ElementsAre(HasSubstr("Dll target error"), HasSubstr("Fuel pressure calibration aborted.")));
}

TEST_F(OrvPmf, EditChangesOneSideAndStoresTheDefaultAsNoVariable) {
  Start(true, Inputs(true, true));
  ecu().Refuse(HOST_GET_CAPTION, kEngineSpeed);
  Begin("DEBSETPMF", "EMAP_PMFINT", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Fuel pressure PID integral Bench engine");
    EXPECT_FALSE(dialog.IsEnabled(IDC_VERTICAL));
    EXPECT_THAT(dialog.Entries(IDC_HORIZONTAL), ElementsAre("High fuel pressure error", kEngineSpeed));
    EXPECT_EQ(dialog.Text(IDC_HORIZONTAL), kEngineSpeed);
    dialog.ChooseIndex(IDC_HORIZONTAL, 0);
    dialog.Ok();
  });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(Inputs(true, false)));
}

// The list shows the input that the host names, and a choice takes the identifier that the host gives.
TEST_F(OrvPmf, TheHostNamesTheInputInUseAndIdentifiesTheChosenOne) {
  Start(true, Inputs(false, true));
  Begin("DEBSETPMF", "EMAP_PMFINT", [this](Dialog& dialog) {
    EXPECT_THAT(ecu().Requests(HOST_GET_VAR_NAME, ""), Contains(Payload(ecu().Id(kEngineSpeed))));
    EXPECT_EQ(dialog.Text(IDC_HORIZONTAL), "Engine speed");
    ecu().Forget();
    dialog.ChooseIndex(IDC_HORIZONTAL, 0);
    EXPECT_THAT(ecu().NamesAsked(HOST_GET_VAR_ID), ElementsAre("DIF_PRSHFUEL_0", "DIF_PRSHFUEL_0"));
    // Without its identifier the engine speed is not chosen: the map keeps its default, and the list says so.
    ecu().Refuse(HOST_GET_VAR_ID, kEngineSpeed);
    dialog.ChooseIndex(IDC_HORIZONTAL, 1);
    EXPECT_EQ(dialog.Text(IDC_HORIZONTAL), "High fuel pressure error");
    dialog.Ok();
  });
  EXPECT_THAT(Messages(), IsEmpty());
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(Inputs(false, false)));

  // A name that cannot be had still shows the input in use, which an unchanged OK keeps.
  Settle();
  ecu().Behave();
  Change(kConfig, Inputs(false, true));
  ecu().Refuse(HOST_GET_VAR_NAME, "");
  ecu().Refuse(HOST_LIST_VARIABLES, "");
  Begin("DEBSETPMF", "EMAP_PMFINT", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Text(IDC_HORIZONTAL), "Engine speed");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), SizeIs(1));
}

TEST_F(OrvPmf, ImportedMapValuesAreReviewed) {
  const struct {
    bool validated;
    bool onEngineSpeed;
    bool undone;
    const char* warning;
  } cases[] = {{false, true, true, "The data importation has tried to modify the\n- Differential map\n"},
               {true, true, false, "The\n- Differential map\nof the fuel pressure PID has been modified"},
               {false, false, false, nullptr}};
  for (const auto& test : cases) {
    Start(test.validated, Inputs(test.onEngineSpeed, true));
    const Payload before = ecu()[kDifferential].value;
    Import({{kDifferential, kImportedMap}, {kIntegral, ecu()[kIntegral].value.words()}});
    EXPECT_EQ(ecu()[kDifferential].value, test.undone ? before : kImportedMap);
    if (test.warning) {
      EXPECT_THAT(Messages(), ElementsAre(StartsWith(OnMachine("\nDANGEROUS OPERATION:\n") + test.warning)));
    }
  }
}

TEST_F(OrvPmf, InputsImportedWithoutTheirMapsAreReviewed) {
  Start(false, Inputs(false, false));
  Import({{kConfig, Inputs(true, true)}});
  EXPECT_THAT(ecu().Written(kConfig), ElementsAre(Inputs(false, false)));
  EXPECT_THAT(
      Messages(),
      ElementsAre(HasSubstr(
          "fuel pressure PID:\n- Differential\n- Integral\nThese new input variables have been refused")));

  Start(true, Inputs(false, false));
  Import({{kConfig, Inputs(true, true)}, {kDifferential, kImportedMap}});
  EXPECT_THAT(ecu().Written(kConfig), IsEmpty());
  EXPECT_THAT(
      Messages(),
      ElementsAre(HasSubstr("variable of the\nIntegral map\nof the fuel pressure PID has been modified")));
}

TEST_F(OrvPmf, AnAcceptedImportIsWhatTheNextOneIsUndoneTo) {
  Start(false, Inputs(false, false));
  Import({{kConfig, Inputs(true, false)}, {kDifferential, kImportedMap}});
  Import({{kConfig, Inputs(true, false)}});
  EXPECT_THAT(Messages(), IsEmpty());

  Import({{kDifferential, kOtherMap}}, [this] { ecu().Refuse(HOST_READ_VALUE, kDifferential); });
  EXPECT_THAT(ecu().Written(kDifferential), ElementsAre(kImportedMap));
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText), HasSubstr("has been refused")));
}

TEST_F(OrvPmf, AShortImportedTableHasNoInputAtIssue) {
  Start(false, Inputs(true, true));
  Import({{kConfig, MakeTable({2})}});
  Import({{kDifferential, kImportedMap}});
  EXPECT_THAT(ecu().NamesAsked(HOST_WRITE_VALUE), IsEmpty());
}

}  // namespace
}  // namespace orv::sim
