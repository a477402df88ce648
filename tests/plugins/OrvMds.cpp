#include <map>

#include "resource.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kConfig[] = "CNF_MDS";
constexpr char kNote[] = "TXT_MDSNOTE";
constexpr char kTag[] = "EMDS";
constexpr char kInverted[] =
    "The activation minimum value must not be higher than the activation maximum value";
constexpr char kPercent[] = "PCT_BOOST_0";  // Listed, from 0 to 100.

struct Group {
  std::string variable;  // Empty for a group that is not enabled.
  Word minimum = 0;
  Word maximum = 0;
};

std::string NoteLine(int group, const std::string& caption) {
  return "Modification group #" + std::to_string(group) + "\t" +
         (caption.empty() ? "not enabled" : "activated on \"" + caption + "\"");
}

class OrvMds : public PluginTest {
 protected:
  OrvMds() : PluginTest("OrvMds") { AddPercent(); }

  void AddPercent() { ecu().AddListed(kPercent, "Boost share", kClassSel).max = 100; }

  EcuTable Table(const Group& first, const Group& second, const Group& third, Word lastPosition = 8) {
    EcuTable table{34, 3, 4, 6, lastPosition};
    for (const Group* group : {&first, &second, &third}) {
      const IdPair id = group->variable.empty() ? IdPair{} : IdPair::Of(ecu().Id(group->variable));
      table.insert(table.end(), {id.low, id.high});
    }
    for (const Group* group : {&first, &second, &third})
      table.insert(table.end(), {group->minimum, group->maximum});
    return table;
  }
  std::string Note() { return ecu()[kNote].value.text(); }
  void BeginEdit(const Script& script) { Begin("DEBSETMDS", kTag, script); }
};

TEST_F(OrvMds, TheTableIsCheckedAndNoted) {
  RunModule();
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_EQ(Note(),
            NoteLine(1, "Engine speed") + "\n" + NoteLine(2, "") + "\n" + NoteLine(3, "Throttle position"));

  Change(kConfig, Table({kEngineSpeed, 10, 5}, {"", 7, 3}, {kThrottle, 0, 1000}));
  const Names inverted{"Supplementary modification #1 configuration",
                       "Error in selected activation values of modification", ""};
  // An empty general text still gives its block: an empty row, and the row that ends every block.
  Names expected{"", ""};
  expected.insert(expected.end(), inverted.begin(), inverted.end());
  EXPECT_EQ(Report(), expected);
  EXPECT_FALSE(Save());

  // The blocks keep their texts while the layout is not known.
  Change(kConfig, Table({kEngineSpeed, 10, 5}, {}, {}, 9));
  expected = {"Unknown modifications configuration table structure", ""};
  expected.insert(expected.end(), inverted.begin(), inverted.end());
  EXPECT_EQ(Report(), expected);
  EXPECT_EQ(Note(), NoteLine(1, "Engine speed") + "\n" + NoteLine(2, "") + "\n" + NoteLine(3, ""));

  EcuTable unknown = Table({}, {kWaterTemperature, 0, 1500}, {kEngineSpeed, 0, 20001});
  unknown[5] = 0x7777;
  unknown[6] = 0x7777;
  unknown[11] = 9;
  unknown[12] = 1;
  Change(kConfig, unknown);
  EXPECT_THAT(Report(), ElementsAre("", "", "Supplementary modification #1 configuration",
                                    "Modification management data not known by the ECU", "",
                                    "Supplementary modification #3 configuration",
                                    "Error in selected activation values of modification", ""));
  EXPECT_EQ(Note(),
            NoteLine(1, "") + "\n" + NoteLine(2, "Water temperature") + "\n" + NoteLine(3, "Engine speed"));

  Change(kConfig, MakeTable(std::vector<Word>(17)));
  EXPECT_THAT(Report(),
              ElementsAre("MAPFOLIO MAJOR ERROR", "This Mapfolio cannot be used and cannot be saved:",
                          "RPM supplementary modifications configuration not known by the ECU", "", _, _, _,
                          _, _, _));
  EXPECT_EQ(Note(), "");
  EXPECT_EQ(ecu()[kConfig].errorMark, true);

  Change(kConfig, Table({kEngineSpeed, 0, 20000}, {"", 9, 1}, {}));
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_EQ(ecu()[kConfig].errorMark, false);
  EXPECT_TRUE(Save());
}

TEST_F(OrvMds, ARangeThatCannotBeReadIsNoError) {
  ecu().Refuse(HOST_GET_VAR_RANGE, kThrottle);
  ecu()[kConfig].SetWord(16, 5000);
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(Report(), IsEmpty());
}

TEST_F(OrvMds, ANewCaptionOfAnActivationVariableIsNoted) {
  RunModule();
  ecu().Forget();
  ecu()[kThrottle].caption = "Pedal";
  Call("TITSETMDS", kWaterTemperature);
  EXPECT_THAT(ecu().Written(kNote), IsEmpty());
  Call("TITSETMDS", kThrottle);
  EXPECT_THAT(ecu().Written(kNote), ElementsAre(NoteLine(1, "Engine speed") + "\n" + NoteLine(2, "") + "\n" +
                                                NoteLine(3, "Pedal")));
  // A table read again with another length while its check waits has no note.
  BeginEdit([this](Dialog& dialog) {
    Change(kConfig, MakeTable({1}));
    ecu().Forget();
    Call("TITSETMDS", kThrottle);
    EXPECT_THAT(ecu().Written(kNote), ElementsAre(""));
    dialog.Cancel();
  });
  Settle();
  ecu().Forget();
  Call("TITSETMDS", kThrottle);
  EXPECT_THAT(ecu().Written(kNote), IsEmpty());
}

TEST_F(OrvMds, ALoadThatFailsMakesTheDocumentUnusable) {
  const std::function<void(SimulatedEcu&)> faults[] = {
      [](SimulatedEcu& ecu) {
        ecu["DSC_MDS"].value = Payload::Integers({8, ecu.Id(kConfig)});
      },
      [](SimulatedEcu& ecu) {
        ecu["DSC_MDS"].value = Payload::Integers({16, ecu.Id(kConfig), ecu.Id(kNote), 0});
      },
      [](SimulatedEcu& ecu) { ecu.userValues["VALUSER_LSTSXC"] = 0; },
  };
  for (const auto& spoil : faults) {
    NewMachine();
    spoil(ecu());
    RunModule();
    EXPECT_THAT(
        Messages(),
        ElementsAre(OnMachine(kMajorErrorHeading +
                              "Homogeneity control of supplementary modifications calibration aborted.\n"
                              "Contact Torvane")));
    EXPECT_THAT(ecu().Ended(), ElementsAre("DSC_MDS"));
    EXPECT_FALSE(Save());
    EXPECT_THAT(Report(), ElementsAre("MAPFOLIO MAJOR ERROR", _, _, _, ""));
    BeginEdit({});
    EXPECT_THAT(Messages(), ElementsAre(StartsWith(OnMachine("MAPFOLIO MAJOR ERROR"))));
  }
}

TEST_F(OrvMds, OkWritesTheChangedTableAndTransmitsIt) {
  RunModule();
  BeginEdit([](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Supplementary modifications configuration Bench engine");
    EXPECT_THAT(dialog.Tabs(IDC_GROUPS),
                ElementsAre("Modification group  1", "Modification group  2", "Modification group  3"));
    EXPECT_EQ(dialog.Text(IDC_VARIABLE), "Engine speed");
    EXPECT_EQ(dialog.Position(IDC_MINIMUM), 1000);
    EXPECT_EQ(dialog.Text(IDC_MAXIMUM_TEXT), "5000 rpm");
    dialog.SelectTab(IDC_GROUPS, 1);
    EXPECT_EQ(dialog.Text(IDC_VARIABLE), "MODIFICATION NOT ENABLED");
    EXPECT_FALSE(dialog.IsEnabled(IDC_MINIMUM) || dialog.IsEnabled(IDC_MAXIMUM_SPIN) ||
                 dialog.IsEnabled(IDC_SAME_FOR_ALL));
    dialog.Choose(IDC_VARIABLE, "Water temperature");
    dialog.Spin(IDC_MAXIMUM_SPIN, 3);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kConfig),
              ElementsAre(Table({kEngineSpeed, 1000, 5000}, {kWaterTemperature, 0, 3}, {kThrottle, 0, 500})));
  Settle();
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
  EXPECT_EQ(Note(), NoteLine(1, "Engine speed") + "\n" + NoteLine(2, "Water temperature") + "\n" +
                        NoteLine(3, "Throttle position"));
}

// OK writes before the dialog closes, so that a refusal is shown over it; nothing is sent then.
TEST_F(OrvMds, TheModificationsAreWrittenBeforeTheirDialogCloses) {
  RunModule();
  EXPECT_TRUE(RefusalIsShownOverTheDialog("DEBSETMDS", kTag, kConfig,
                                          [](Dialog& dialog) { dialog.Spin(IDC_MAXIMUM_SPIN, -3); }));
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
  EXPECT_THAT(ecu().Ended(), Contains(kTag));
}

TEST_F(OrvMds, AnUnchangedOrOfflineEditIsNotTransmitted) {
  RunModule();
  BeginEdit([](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(ecu().Written(kConfig), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));

  NewMachine(kOfflineSlot);
  AddPercent();
  RunModule();
  BeginEdit([](Dialog& dialog) {
    dialog.Choose(IDC_VARIABLE, "Boost share");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), ElementsAre(Table({kPercent, 100, 100}, {}, {kThrottle, 0, 500})));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

TEST_F(OrvMds, TablesThatCannotBeEditedAsTheyAreAreRefusedOrStartedAfresh) {
  ecu()[kConfig].status = AttributeClass::NotReceived;
  RunModule();
  BeginEdit({});
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kNotReceivedText)));
  Reset();

  NewMachine();
  AddPercent();
  ecu()[kConfig].value = MakeTable(std::vector<Word>(17));
  RunModule();
  BeginEdit([](Dialog& dialog) {
    for (const int tab : {0, 1, 2}) {
      dialog.SelectTab(IDC_GROUPS, tab);
      EXPECT_EQ(dialog.Text(IDC_VARIABLE), "MODIFICATION NOT ENABLED");
      EXPECT_FALSE(dialog.IsEnabled(IDC_MINIMUM));
    }
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), ElementsAre(Table({}, {}, {})));
  Settle();

  // A table read again with another length while its check waited.
  NewMachine();
  AddPercent();
  RunModule();
  BeginEdit([this](Dialog& dialog) {
    Change(kConfig, MakeTable({3, 4, 6}));
    dialog.Cancel();
  });
  BeginEdit({});
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine(kBusyCalibrationText),
                          OnMachine(kMajorErrorHeading + "Config table format unknown\nAction canceled")));
  Reset();
  EXPECT_THAT(Report(), ElementsAre("MAPFOLIO MAJOR ERROR", _, _, ""));
}

TEST_F(OrvMds, ADialogOnATableWithErrorsRepairsItWhenItOpens) {
  EcuTable table = Table({kPercent, 150, 200}, {"", 4, 9}, {kEngineSpeed, 30000, 20});
  table[9] = 0x7777;
  ecu()[kConfig].value = table;
  RunModule();
  BeginEdit([](Dialog& dialog) {
    dialog.SelectTab(IDC_GROUPS, 2);
    EXPECT_EQ(dialog.Text(IDC_VARIABLE), "MODIFICATION NOT ENABLED");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), ElementsAre(Table({kPercent, 100, 100}, {}, {})));
}

// The title goes before the construction of the dialog, which brings the windows into their ranges.
TEST_F(OrvMds, TheTitleIsAskedBeforeTheRanges) {
  EcuTable table = Table({kPercent, 150, 200}, {}, {});
  table[9] = 0x7777;
  ecu()[kConfig].value = table;
  RunModule();
  ecu().Forget();
  BeginEdit([](Dialog& dialog) { dialog.Cancel(); });
  const auto first = [this](HostService service) {
    return std::ranges::find(ecu().log(), service, &Request::service) - ecu().log().begin();
  };
  EXPECT_LT(first(HOST_GET_MACHINE_NAME), first(HOST_GET_VAR_RANGE));
}

TEST_F(OrvMds, AnEditLeavesADirectoryItDoesNotKnow) {
  ecu()[kConfig].value = Table({kEngineSpeed, 1000, 5000}, {}, {}, 9);
  RunModule();
  BeginEdit([](Dialog& dialog) {
    dialog.Slide(IDC_MINIMUM, 900);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), ElementsAre(Table({kEngineSpeed, 900, 5000}, {}, {}, 9)));
}

TEST_F(OrvMds, ChoosingAVariableBringsTheWindowIntoItsRange) {
  ecu()[kConfig].value = Table({kEngineSpeed, 150, 200}, {kThrottle, 50, 60}, {});
  RunModule();
  BeginEdit([](Dialog& dialog) {
    dialog.Choose(IDC_VARIABLE, "Boost share");
    EXPECT_EQ(dialog.Position(IDC_MINIMUM), 100);
    EXPECT_EQ(dialog.Position(IDC_MAXIMUM), 100);
    // At the ends of the range the spins do nothing.
    dialog.Spin(IDC_MAXIMUM_SPIN, 1);
    dialog.Slide(IDC_MINIMUM, 0);
    dialog.Spin(IDC_MINIMUM_SPIN, -1);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), ElementsAre(Table({kPercent, 0, 100}, {kThrottle, 50, 60}, {})));
}

TEST_F(OrvMds, OnlyAnotherEntryIsLookedUp) {
  RunModule();
  ecu().Forget();
  BeginEdit([](Dialog& dialog) {
    dialog.Choose(IDC_VARIABLE, "Engine speed");
    dialog.Choose(IDC_VARIABLE, "Boost share");
    dialog.Choose(IDC_VARIABLE, "Boost share");
    dialog.Cancel();
  });
  // Whether the host knows the name, then its identifier.
  EXPECT_THAT(ecu().NamesAsked(HOST_GET_VAR_ID), ElementsAre(kPercent, kPercent));
}

TEST_F(OrvMds, OneVariableForAllGroupsChangesEveryGroupThatTheUserMayChange) {
  RunModule();
  BeginEdit([](Dialog& dialog) {
    EXPECT_FALSE(dialog.IsChecked(IDC_SAME_FOR_ALL));
    dialog.Click(IDC_SAME_FOR_ALL);
    dialog.SelectTab(IDC_GROUPS, 2);
    EXPECT_EQ(dialog.Text(IDC_VARIABLE), "Engine speed");
    dialog.Choose(IDC_VARIABLE, "Manifold pressure");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig),
              ElementsAre(Table({kManifoldPressure, 1000, 4000}, {kManifoldPressure, 0, 0},
                                {kManifoldPressure, 0, 500})));
  Settle();
  BeginEdit([](Dialog& dialog) {
    EXPECT_TRUE(dialog.IsChecked(IDC_SAME_FOR_ALL));
    dialog.Choose(IDC_VARIABLE, "MODIFICATION NOT ENABLED");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), ElementsAre(_, Table({}, {}, {})));

  // A user without full rights leaves a group on a restricted variable as it is.
  NewMachine();
  AddPercent();
  ecu().rights = kLimitedRights;
  ecu().AddListed("XCAN", "From X-CAN", kClassSel | kClassSxc).max = 10;
  ecu()[kConfig].value = Table({kEngineSpeed, 1000, 5000}, {"XCAN", 1, 2}, {});
  RunModule();
  BeginEdit([](Dialog& dialog) {
    dialog.SelectTab(IDC_GROUPS, 1);
    EXPECT_THAT(dialog.Entries(IDC_VARIABLE), ElementsAre("From X-CAN"));
    EXPECT_FALSE(dialog.IsEnabled(IDC_MINIMUM) || dialog.IsEnabled(IDC_SAME_FOR_ALL));
    dialog.SelectTab(IDC_GROUPS, 0);
    dialog.Click(IDC_SAME_FOR_ALL);
    dialog.Choose(IDC_VARIABLE, "Boost share");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig),
              ElementsAre(Table({kPercent, 100, 100}, {"XCAN", 1, 2}, {kPercent, 0, 0})));
}

// One variable for all brings the windows into the range and shows the current one so; a range that the
// host does not give leaves every window as it is stored.
TEST_F(OrvMds, OneVariableForAllShowsTheWindowsItBringsIntoTheRange) {
  RunModule();
  ecu()[kEngineSpeed].max = 4000;  // Narrowed since the table was checked.
  BeginEdit([](Dialog& dialog) {
    EXPECT_EQ(dialog.Text(IDC_MAXIMUM_TEXT), "5000 rpm");
    dialog.Click(IDC_SAME_FOR_ALL);
    EXPECT_EQ(dialog.Text(IDC_MAXIMUM_TEXT), "4000 rpm");
    EXPECT_EQ(dialog.Position(IDC_MAXIMUM), 4000);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig),
              ElementsAre(Table({kEngineSpeed, 1000, 4000}, {kEngineSpeed, 0, 0}, {kEngineSpeed, 0, 500})));
  Settle();

  NewMachine();
  AddPercent();
  ecu().Refuse(HOST_GET_VAR_RANGE, kThrottle);
  RunModule();
  Messages();
  BeginEdit([this](Dialog& dialog) {
    dialog.SelectTab(IDC_GROUPS, 2);
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
    dialog.Click(IDC_SAME_FOR_ALL);
    EXPECT_EQ(dialog.Text(IDC_MAXIMUM_TEXT), "50.0 %");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig),
              ElementsAre(Table({kThrottle, 1000, 5000}, {kThrottle, 0, 0}, {kThrottle, 0, 500})));
}

// Showing a group fills the list first; the variable is then named again for its range.
TEST_F(OrvMds, AGroupIsShownListFirstThenRange) {
  RunModule();
  BeginEdit([this](Dialog& dialog) {
    const std::size_t before = ecu().log().size();
    dialog.SelectTab(IDC_GROUPS, 2);
    Names asked;
    for (auto request = ecu().log().begin() + before; request != ecu().log().end(); ++request) {
      const std::map<HostService, std::string> steps{
          {HOST_GET_VAR_NAME, "name"}, {HOST_GET_CAPTION, "caption"}, {HOST_GET_VAR_RANGE, "range"}};
      const auto step = steps.find(request->service);
      if (step != steps.end() && (asked.empty() || asked.back() != step->second))
        asked.push_back(step->second);
    }
    EXPECT_THAT(asked, ElementsAre("name", "caption", "name", "range", "name"));
    dialog.Cancel();
  });
}

// Checking "same variable for all" shows the window anew, asking the host for its texts only.
TEST_F(OrvMds, OneVariableForAllAsksOnlyForTheTextsOfTheWindow) {
  RunModule();
  BeginEdit([this](Dialog& dialog) {
    ecu().Forget();
    dialog.Click(IDC_SAME_FOR_ALL);
    EXPECT_THAT(ecu().NamesAsked(HOST_GET_VAR_RANGE), IsEmpty());
    EXPECT_THAT(ecu().NamesAsked(HOST_GET_CAPTION), IsEmpty());
    dialog.Cancel();
  });
}

TEST_F(OrvMds, AnInvertedWindowKeepsTheUserOnItsGroup) {
  RunModule();
  BeginEdit([this](Dialog& dialog) {
    dialog.SelectTab(IDC_GROUPS, 2);
    dialog.Slide(IDC_MINIMUM, 600);
    dialog.SelectTab(IDC_GROUPS, 0);
    EXPECT_THAT(Messages(), ElementsAre(kInverted));
    EXPECT_EQ(dialog.SelectedTab(IDC_GROUPS), 2);
    dialog.Ok();
    EXPECT_THAT(Messages(), ElementsAre(kInverted));
    EXPECT_TRUE(dialog.IsOpen());
    dialog.Slide(IDC_MAXIMUM, 700);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig),
              ElementsAre(Table({kEngineSpeed, 1000, 5000}, {}, {kThrottle, 600, 700})));
}

TEST_F(OrvMds, SlidersHoldTheWordsOfTheRangeAndNothingElse) {
  ecu().Add(kEngineSpeed, "Engine speed").max = 100000;
  ecu().Refuse(HOST_GET_VAR_RANGE, kThrottle);
  RunModule();
  Messages();
  BeginEdit([this](Dialog& dialog) {
    dialog.Slide(IDC_MAXIMUM, 65535);
    EXPECT_EQ(dialog.Position(IDC_MAXIMUM), 65535);
    dialog.SelectTab(IDC_GROUPS, 2);
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
    EXPECT_EQ(dialog.Position(IDC_MAXIMUM), 0);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig),
              ElementsAre(Table({kEngineSpeed, 1000, 65535}, {}, {kThrottle, 0, 500})));
}

// The range can narrow after the check: the sliders then pull the window to its ends, as they draw it. A
// range that cannot be read leaves the window as it is.
TEST_F(OrvMds, ABoundThatTheRangeNoLongerHoldsFollowsTheSlider) {
  RunModule();
  ecu()[kEngineSpeed].max = 3000;
  BeginEdit([](Dialog& dialog) {
    dialog.Paint();
    EXPECT_EQ(dialog.Position(IDC_MAXIMUM), 3000);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig),
              ElementsAre(Table({kEngineSpeed, 1000, 3000}, {}, {kThrottle, 0, 500})));

  NewMachine();
  ecu().Refuse(HOST_GET_VAR_RANGE, kThrottle);
  RunModule();
  Messages();
  BeginEdit([](Dialog& dialog) {
    dialog.SelectTab(IDC_GROUPS, 2);
    dialog.Paint();
    dialog.Ok();
  });
  Messages();
  EXPECT_THAT(ecu().Written(kConfig), IsEmpty());
}

TEST_F(OrvMds, ASpinMovesAStoredBoundOneStepEvenOutsideTheRange) {
  ecu().Refuse(HOST_GET_VAR_RANGE, kThrottle);
  RunModule();
  BeginEdit([this](Dialog& dialog) {
    dialog.SelectTab(IDC_GROUPS, 2);
    dialog.Spin(IDC_MAXIMUM_SPIN, 1);  // Already above the range.
    dialog.Spin(IDC_MAXIMUM_SPIN, -2);
    dialog.Spin(IDC_MINIMUM_SPIN, -1);  // Already at its bottom.
    EXPECT_EQ(dialog.Position(IDC_MAXIMUM), 0);
    dialog.Ok();
  });
  Messages();
  EXPECT_THAT(ecu().Written(kConfig),
              ElementsAre(Table({kEngineSpeed, 1000, 5000}, {}, {kThrottle, 0, 498})));
}

TEST_F(OrvMds, ChangesDuringAnEditAreCheckedWhenItIsOver) {
  RunModule();
  BeginEdit([this](Dialog& dialog) {
    Change(kConfig, Table({kEngineSpeed, 10, 5}, {}, {}));
    EXPECT_THAT(Report(), IsEmpty());
    dialog.Cancel();
  });
  Settle();
  EXPECT_THAT(Report(), ElementsAre("", "", _, "Error in selected activation values of modification", ""));
}

TEST_F(OrvMds, HelpTellsOfEachPart) {
  RunModule();
  BeginEdit([](Dialog& dialog) {
    EXPECT_THAT(dialog.Help(IDC_VARIABLE), StartsWith("Choose the variable"));
    EXPECT_THAT(dialog.Help(IDC_SAME_FOR_ALL), StartsWith("When this box is checked"));
    EXPECT_THAT(dialog.Help(IDC_MAXIMUM_SPIN), StartsWith("The group is active"));
    EXPECT_EQ(dialog.Help(IDC_NOTE), "");
    dialog.Cancel();
  });
}

}  // namespace
}  // namespace orv::sim
