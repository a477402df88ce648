#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kDisplay[] = "LOA_DISPLAY_0";
constexpr char kMap[] = "MAP_LOAD";
constexpr char kLineInput[] = "LOA_PRS_MANIFOLD_0";
constexpr char kColumnInput[] = "LOA_ENGINE_RPMMES_0";
constexpr char kLoadAborted[] =
    "Final Mapfolio error.\nHomogeneity control of load display aborted.\nContact Torvane";
constexpr Word kModeCommand = 0x2007;

class DylLoad : public PluginTest {
 protected:
  DylLoad() : PluginTest("DylLoad") {}

  void SetMapFlags(int flags) {
    ecu().AddDescriptor("TAB_LOAPAR", {ecu().Id("STA_LOAD_0"), ecu().Id("BNG_LOAD_0"), ecu().Id("TMB_LOAD_0"),
                                       ecu().Id("RAL_LOAD_0"), ecu().Id(kMap), flags});
  }
  void SetItem(const std::string& source1, const std::string& source2, const std::string& display,
               int commandA, int commandB) {
    ecu().AddDescriptor("TAB_LOAITM",
                        {ecu().Id(source1), ecu().Id(source2), ecu().Id(display), commandA, commandB});
  }
  void SetLineAxis(std::vector<Word> points) {
    EcuMap map = *EcuMap::From(ecu()[kMap].value.words());
    map.vertical = std::move(points);
    ecu()[kMap].value = map.ToTable();
  }
  // A new machine whose map has these flags and line points, in this engine state.
  void NewMachineWith(int flags, const std::vector<Word>& lines, int state, int bangBang, bool modeActive) {
    NewMachine();
    SetMapFlags(flags);
    SetLineAxis(lines);
    ecu()["STA_LOAD_0"].value = state;
    ecu()["BNG_LOAD_0"].value = bangBang;
    if (modeActive) ActivateMode();
  }
  // The mode is active while its variable is not 0 and one of its commands is present.
  void ActivateMode() {
    DeclareCommand(ecu(), kModeCommand);
    ecu()["TMB_LOAD_0"].value = 1;
  }
  std::vector<int> Values(const std::string& variable) const {
    std::vector<int> values;
    for (const Payload& value : ecu().Written(variable)) values.push_back(value.integer());
    return values;
  }
  std::string Text(int id, int value) const {
    return plugin.ValueText("AFFVALLOA", ecu().slot(), id, value, false);
  }
};

TEST_F(DylLoad, ALoadThatCannotBeCompletedIsAbortedAndTriedAgain) {
  const struct {
    const char* name;
    std::function<void(SimulatedEcu&)> spoil;
  } cases[] = {
      {"descriptor of five elements",
       [](SimulatedEcu& ecu) {
         ecu.AddDescriptor("DSC_LOA", {ecu.Id(kCommandTable), ecu.Id("TAB_LOAITM"), ecu.Id("TAB_LOAPAR"), 0});
       }},
      {"item table of two records and a half",
       [](SimulatedEcu& ecu) {
         ecu.AddDescriptor("TAB_LOAITM", {1, 2, 3, 4, 5, 6, 7});
       }},
      {"flags 0",
       [](SimulatedEcu& ecu) {
         ecu.AddDescriptor("TAB_LOAPAR", {ecu.Id("STA_LOAD_0"), ecu.Id("BNG_LOAD_0"), ecu.Id("TMB_LOAD_0"),
                                          ecu.Id("RAL_LOAD_0"), ecu.Id(kMap), 0});
       }},
      {"flags 0x20",
       [](SimulatedEcu& ecu) {
         ecu.AddDescriptor("TAB_LOAPAR", {ecu.Id("STA_LOAD_0"), ecu.Id("BNG_LOAD_0"), ecu.Id("TMB_LOAD_0"),
                                          ecu.Id("RAL_LOAD_0"), ecu.Id(kMap), 0x28});
       }},
      {"an input without underscore",
       [](SimulatedEcu& ecu) { ecu[kMap].verticalInput = ecu.Add("LOADINPUT", "Input").id; }},
      {"an input whose source is unknown",
       [](SimulatedEcu& ecu) { ecu[kMap].horizontalInput = ecu.Add("LOA_NOTHING_0", "Input").id; }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    NewMachine();
    test.spoil(ecu());
    RunModule();
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kLoadAborted)));
    EXPECT_THAT(ecu().Ended(), ElementsAre("DSC_LOA"));
  }

  NewMachine();
  ecu().Refuse(HOST_READ_VALUE, "STA_LOAD_0");
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText), OnMachine(kLoadAborted)));
  ecu().Behave();
  RunModule();
  EXPECT_THAT(Messages(), IsEmpty());
  EXPECT_THAT(Values(kLineInput), ElementsAre(300));
}

TEST_F(DylLoad, EmptyTablesLoadAndShowNothing) {
  ecu().AddDescriptor("TAB_LOAITM", {});
  ecu().AddDescriptor("TAB_LOAPAR", {ecu().Id("STA_LOAD_0"), ecu().Id("BNG_LOAD_0"), ecu().Id("TMB_LOAD_0"),
                                     ecu().Id("RAL_LOAD_0")});
  RunModule();
  EXPECT_THAT(Messages(), IsEmpty());
  EXPECT_THAT(ecu().Requests(HOST_WRITE_VALUE, {}), IsEmpty());
}

TEST_F(DylLoad, AnItemFollowsTheSourceThatItsCommandsChoose) {
  ecu()[kManifoldPressure].value = 11;
  ecu()[kThrottle].value = 22;
  const struct {
    int commandA, commandB;
    std::vector<int> withoutCommand, withCommand;
  } cases[] = {
      {0x2015, 0, {11}, {11, 22}},
      {0, 0x2015, {22}, {22, 11}},
      {0, 0, {11}, {11}},
      // Codes of 32 bits: beyond a word, none is ever present, and none is taken for "no command".
      {0x12015, 0, {11}, {11}},
      {0x10000, 0x2015, {11}, {11}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << test.commandA << ", " << test.commandB);
    NewMachine();
    ecu()[kManifoldPressure].value = 11;
    ecu()[kThrottle].value = 22;
    SetItem(kManifoldPressure, kThrottle, kDisplay, test.commandA, test.commandB);
    RunModule();
    EXPECT_EQ(Values(kDisplay), test.withoutCommand);
    DeclareCommand(ecu(), 0x2015);
    Call("VALCMDLOA", kCommandTable);
    EXPECT_EQ(Values(kDisplay), test.withCommand);
  }

  // The display follows its source's value and texts.
  Change(kManifoldPressure, 12);
  Call("TITDATLOA", kManifoldPressure);
  EXPECT_THAT(Values(kDisplay), ElementsAre(11, 12));
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_HEADINGS), Contains(kDisplay));
}

TEST_F(DylLoad, NothingIsWrittenForAnItemThatShowsItselfOrWhileTheCommandsAreUnusable) {
  SetItem(kManifoldPressure, kDisplay, kDisplay, 0x2015, 0);
  RunModule();
  DeclareCommand(ecu(), 0x2015);
  Call("VALCMDLOA", kCommandTable);
  EXPECT_THAT(ecu().Written(kDisplay), SizeIs(1));

  NewMachine();
  SetItem(kManifoldPressure, kThrottle, kDisplay, 0x2015, 0);
  ecu()[kCommandTable].status = AttributeClass::InError;
  RunModule();
  EXPECT_THAT(ecu().Written(kDisplay), IsEmpty());
}

TEST_F(DylLoad, AScaleInputShowsItsSourceOrTheStateThatForcesItsFirstPoint) {
  const struct {
    const char* name;
    int flags;
    std::vector<Word> lines;
    int state, bangBang;
    bool modeActive;
    int value;
    bool refreshed;
  } cases[] = {
      {"TOV while idle", 0x08, {0, 300, 1000}, 0, 0, false, 0, true},
      {"TOV while running", 0x08, {0, 600, 1000}, 1, 0, false, 600, false},
      {"TOV above the second point", 0x08, {0, 300, 1000}, 2, 0, false, 500, false},
      {"cut-off", 0x04, {0, 300, 1000}, 1, 0, false, 0, true},
      {"bang-bang in mode", 0x01, {0, 300, 1000}, 2, 2, true, 0, true},
      {"bang-bang out of mode", 0x01, {0, 300, 1000}, 2, 2, false, 500, false},
      {"bang-bang in mode, not forced", 0x01, {0, 600, 1000}, 2, 1, true, 600, false},
      {"limited", 0x10, {100, 300, 1000}, 0, 1, true, 400, false},
      {"not limited out of mode", 0x10, {100, 300, 1000}, 0, 1, false, 500, false},
      {"a malformed map", 0x08, {0, 1000, 300}, 0, 0, false, 500, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    NewMachineWith(test.flags, test.lines, test.state, test.bangBang, test.modeActive);
    ecu()["RAL_LOAD_0"].value = 400;
    ecu()[kManifoldPressure].value = 500;
    RunModule();
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_THAT(Values(kLineInput), ElementsAre(test.value));
    EXPECT_EQ(ecu().NamesAsked(HOST_REFRESH_OBJECT) == Names{kLineInput}, test.refreshed);
  }
}

TEST_F(DylLoad, EngineStateChangesUpdateTheInputs) {
  ecu()["STA_LOAD_0"].value = 2;
  ecu()[kManifoldPressure].value = 500;
  RunModule();
  Change("STA_LOAD_0", 2);
  EXPECT_THAT(Values(kLineInput), ElementsAre(500));

  Change("STA_LOAD_0", 0);
  EXPECT_THAT(Values(kLineInput), ElementsAre(500, 0));
  Change(kManifoldPressure, 700);
  EXPECT_THAT(Values(kLineInput), ElementsAre(500, 0, 0));
  Change("STA_LOAD_0", 2);
  EXPECT_THAT(Values(kLineInput), ElementsAre(500, 0, 0, 700));

  Call("CLSSETLOA", "ANOTHER");
  Change("STA_LOAD_0", 0);
  EXPECT_THAT(Values(kLineInput), SizeIs(5));
  Close();
  Change("STA_LOAD_0", 2);
  EXPECT_THAT(Values(kLineInput), SizeIs(5));
}

TEST_F(DylLoad, TheModeUpdatesTheInputsAndRefreshesTheMapsWhenItTurns) {
  NewMachineWith(0x01, {0, 300, 1000}, 2, 2, false);
  DeclareCommand(ecu(), kModeCommand);
  ecu()[kManifoldPressure].value = 500;
  RunModule();
  EXPECT_THAT(Values(kLineInput), ElementsAre(500));

  ecu().Forget();
  Change("TMB_LOAD_0", 1);
  EXPECT_THAT(Values(kLineInput), ElementsAre(0));
  EXPECT_THAT(ecu().NamesAsked(HOST_REFRESH_OBJECT), ElementsAre(kLineInput, kMap));
  ecu().Forget();
  Change("TMB_LOAD_0", 5);
  EXPECT_THAT(ecu().NamesAsked(HOST_WRITE_VALUE), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_REFRESH_OBJECT), IsEmpty());
  ecu().Forget();
  Change("TMB_LOAD_0", 0);
  EXPECT_THAT(Values(kLineInput), ElementsAre(500));
  EXPECT_THAT(ecu().NamesAsked(HOST_REFRESH_OBJECT), ElementsAre(kMap));
}

TEST_F(DylLoad, TheLimitUpdatesOnlyTheInputsThatItBounds) {
  NewMachineWith(0x10 | 0x0800, {100, 300, 1000}, 0, 1, true);
  ecu()["RAL_LOAD_0"].value = 400;
  ecu()[kManifoldPressure].value = 500;
  RunModule();
  EXPECT_THAT(Values(kLineInput), ElementsAre(400));
  EXPECT_THAT(Values(kColumnInput), ElementsAre(0));

  ecu().Forget();
  Change("RAL_LOAD_0", 300);
  EXPECT_THAT(Values(kLineInput), ElementsAre(300));
  EXPECT_THAT(Values(kColumnInput), IsEmpty());
  ecu().Forget();
  Change("RAL_LOAD_0", 300);
  EXPECT_THAT(Values(kLineInput), IsEmpty());
}

// Whether the first point of an axis is kept for the forced states follows the map as it is now.
TEST_F(DylLoad, AChangedMapIsJudgedAgain) {
  NewMachineWith(0x08, {100, 300, 1000}, 0, 0, false);
  ecu()[kManifoldPressure].value = 500;
  RunModule();
  EXPECT_THAT(Values(kLineInput), ElementsAre(500));

  const std::vector<Word> axes[] = {{0, 300, 1000}, {0, 1000, 300}};
  const int values[] = {0, 500};
  for (std::size_t i = 0; i < std::size(axes); ++i) {
    ecu().Forget();
    SetLineAxis(axes[i]);
    Change(kMap, ecu()[kMap].value);
    EXPECT_THAT(Values(kLineInput), ElementsAre(values[i])) << i;
  }
  ecu().Forget();
  Call("VALMAPLOA", "MAP_OTHER");
  EXPECT_THAT(ecu().log(), IsEmpty());
}

TEST_F(DylLoad, ChangedCommentsOfASourceGoToTheVariablesThatShowIt) {
  ecu()[kEngineSpeed].comments = {"Speed", "Vitesse"};
  RunModule();
  const Names pressure{"Pressure", "Pression"};
  ecu()[kManifoldPressure].comments = pressure;
  ecu()[kManifoldPressure].headings = {"P", "P"};
  ecu()[kThrottle].comments = {"Throttle", "Papillon"};
  Call("HLPDATLOA", kManifoldPressure);
  Call("HLPDATLOA", kThrottle);
  EXPECT_EQ(ecu()[kDisplay].comments, pressure);
  EXPECT_EQ(ecu()[kLineInput].comments, pressure);
  EXPECT_THAT(ecu()[kColumnInput].comments, ElementsAre("Speed", "Vitesse"));
  EXPECT_THAT(ecu()[kDisplay].headings, ElementsAre("Heading", "Titre"));
  EXPECT_THAT(ecu()[kLineInput].headings, ElementsAre("Heading", "Titre"));
}

// A closed machine has no displays left, and is asked for the map under the cursor as any machine is.
TEST_F(DylLoad, AClosedMachineShowsNoDisplay) {
  RunModule();
  Close();
  ecu().Forget();
  EXPECT_EQ(Text(ecu().Id(kLineInput), 7), "        ");
  EXPECT_THAT(ecu().NamesAsked(HOST_GET_VAR_KIND), ElementsAre(kLineInput));

  // Nor has a machine whose second map could not be read.
  NewMachine();
  std::vector<int> parameters = ecu()["TAB_LOAPAR"].value.integers();
  parameters.erase(parameters.begin());
  parameters.insert(parameters.end(), {0x7FFF0000, parameters.back()});
  ecu().AddDescriptor("TAB_LOAPAR", parameters);
  RunModule();
  EXPECT_THAT(Messages(), Contains(OnMachine(kLoadAborted)));
  EXPECT_EQ(Text(ecu().Id(kLineInput), 7), "        ");
}

TEST_F(DylLoad, AClosedMachineStillAsksAfterTheMapButShowsNothing) {
  constexpr int kFirstLinePoint = 0xFFFF0000;
  SetMapFlags(0x02);
  SetLineAxis({0, 300, 1000});
  ecu()[kMap].position = kFirstLinePoint;
  RunModule();
  EXPECT_EQ(Text(ecu().Id(kMap), 7), " TOV+CUT");
  Close();
  ecu().Forget();
  EXPECT_EQ(Text(ecu().Id(kMap), 7), "        ");
  EXPECT_EQ(Text(ecu().Id(kLineInput), 7), "        ");
  EXPECT_THAT(ecu().NamesAsked(HOST_GET_V_INPUT), ElementsAre(kMap));
  EXPECT_THAT(ecu().NamesAsked(HOST_FORMAT_VALUE), IsEmpty());
}

TEST_F(DylLoad, ValueTextsNameTheForcedStates) {
  const int lineInput = ecu().Id(kLineInput);
  const int map = ecu().Id(kMap);
  constexpr int kFirstLinePoint = 0xFFFF0000;
  constexpr int kSecondLinePoint = 0xFFFF0001;
  constexpr int kFirstColumnPoint = 0x0000FFFF;
  const struct {
    const char* name;
    int flags;
    std::vector<Word> lines;
    int state, bangBang;
    bool modeActive;
    int id, position;
    const char* text;
  } cases[] = {
      {"an axis that does not start at 0", 0x01, {100, 300, 1000}, 2, 2, true, lineInput, -1, "P7"},
      {"bang-bang", 0x01, {0, 300, 1000}, 2, 2, true, lineInput, -1, "    BANG"},
      {"cut-off", 0x06, {0, 300, 1000}, 1, 0, false, lineInput, -1, "  CUTOFF"},
      {"TOV", 0x0A, {0, 300, 1000}, 0, 0, false, lineInput, -1, "     TOV"},
      {"first point in mode", 0x03, {0, 300, 1000}, 2, 0, true, map, kFirstLinePoint, "TOV+BANG"},
      {"first point out of mode", 0x02, {0, 300, 1000}, 2, 0, false, map, kFirstLinePoint, " TOV+CUT"},
      {"second point", 0x03, {0, 300, 1000}, 2, 0, true, map, kSecondLinePoint, "P7"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    NewMachineWith(test.flags, test.lines, test.state, test.bangBang, test.modeActive);
    ecu()[kMap].position = test.position;
    ecu()[kManifoldPressure].format = [](int value) { return "P" + std::to_string(value); };
    RunModule();
    EXPECT_EQ(Text(test.id, 7), test.text);
    EXPECT_THAT(Messages(), IsEmpty());
  }

  // A direction that the map does not use matches nothing, not even an input of -1.
  NewMachine();
  SetMapFlags(0x02);
  ecu()[kMap].horizontalInput = kNoVariable;
  ecu()[kMap].position = kFirstColumnPoint;
  RunModule();
  EXPECT_EQ(Text(ecu().Id(kMap), 7), "        ");
  EXPECT_EQ(Text(kNoVariable, 7), "        ");

  // Another map that shows the input as its alternate one: its own axis says whether the point is forced.
  NewMachine();
  SetMapFlags(0x02);
  SetLineAxis({100, 300, 1000});
  Variable& other = ecu().AddMap("MAP_OTHER", "Other load",
                                 {.vertical = {0, 300}, .horizontal = {0, 1500}, .cells = {0, 0, 0, 0}});
  other.hasAlternateInputs = true;
  other.alternateVerticalInput = ecu().Id(kLineInput);
  ecu()[kManifoldPressure].format = [](int value) { return "P" + std::to_string(value); };
  RunModule();
  other.position = kSecondLinePoint;
  EXPECT_EQ(Text(other.id, 7), "P7");
  EXPECT_THAT(ecu().Requests(HOST_READ_MAP_TABLE, "MAP_OTHER"), IsEmpty());
  other.position = kFirstLinePoint;
  EXPECT_EQ(Text(other.id, 7), " TOV+CUT");
  ecu()[kMap].position = kFirstLinePoint;
  EXPECT_EQ(Text(ecu().Id(kMap), 7), "P7");
}

}  // namespace
}  // namespace orv::sim
