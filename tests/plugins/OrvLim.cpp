#include "resource.h"
#include "simulator/MapInputs.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kConfig[] = "CNF_LIM";
constexpr char kDescriptor[] = "DSC_LIM";
const Names kMaps = {"MAP_LIMCUT", "MAP_LIMPRM", "MAP_LIMMOD", "MAP_LIMSLD"};
const std::vector<Word> kSettings = {9000, 4000, 300, 200, 2500, 1000, 500};
constexpr int kAllowedModesElement = 7;

const std::string kConfigUnknownText = kMajorErrorHeading + "Config table format unknown\nAction canceled";
const std::string kNoAnswerText = "Final transmission error\nNo answer from the machine\nAction aborted";

class OrvLim : public PluginTest {
 protected:
  OrvLim() : PluginTest("OrvLim") {}

  // The mode, then the cutoff map's horizontal input and both inputs of each other map.
  EcuTable Limiter(Word mode, const Names& inputs = Names(7), std::vector<Word> settings = kSettings) {
    std::vector<Word> head{7, 16, 18, 20, 22, 24, 26, 28, mode};
    head.insert(head.end(), settings.begin(), settings.end());
    return TableOfIds(ecu(), head, inputs);
  }
  void AllowModes(int modes) {
    std::vector<int> words = ecu()[kDescriptor].value.integers();
    words[kAllowedModesElement] = modes;
    ecu()[kDescriptor].value = Payload::Integers(words);
  }
  Names Published() { return ScaleInputsOf(ecu(), kMaps); }
  // Sets the limiter dialog's values and presses OK; true when the dialog closed.
  static std::function<void(Dialog&)> Enter(int edit, const std::string& text, bool closes = true) {
    return [=](Dialog& dialog) {
      dialog.Type(edit, text);
      dialog.Ok();
      EXPECT_EQ(dialog.IsOpen(), !closes);
      if (!closes) dialog.Cancel();
    };
  }
};

TEST_F(OrvLim, TheTableIsCheckedAsAWhole) {
  ecu().Add("MISSING_A", "");
  ecu().Add("MISSING_B", "");
  const VariableId missingA = ecu().Id("MISSING_A");
  const VariableId missingB = ecu().Id("MISSING_B");
  ecu().Remove("MISSING_A");
  ecu().Remove("MISSING_B");
  EcuTable unknownInputs = Limiter(3);
  IdPair::Of(missingA).WriteTo(unknownInputs, 21);
  IdPair::Of(missingB).WriteTo(unknownInputs, 27);
  EcuTable wrongDirectory = Limiter(3);
  wrongDirectory[8] = 29;

  const struct {
    EcuTable table;
    int allowedModes;
    Names report;
  } cases[] = {
      {Limiter(7), 7, {"Error in selected RPM limiter configuration"}},
      {Limiter(4), 7, {"Error in selected RPM limiter configuration"}},
      {Limiter(0), 7, {"Error in selected RPM limiter configuration"}},
      {Limiter(5), 3, {"Unknown limiter configuration type"}},
      {Limiter(7), 3, {"Unknown limiter configuration type", "Error in selected RPM limiter configuration"}},
      {wrongDirectory, 7, {"Unknown limiter configuration table structure"}},
      {unknownInputs,
       7,
       {"Permission map horizontal scale input data not known by the ECU",
        "Sliding speed map vertical scale input data not known by the ECU"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(Describe(test.table));
    NewMachine();
    AllowModes(test.allowedModes);
    ecu()[kConfig].value = test.table;
    RunModule();
    EXPECT_EQ(Report(), test.report);
    EXPECT_EQ(ecu()[kConfig].errorMark, true);
    EXPECT_FALSE(Save());
    EXPECT_THAT(ecu().NamesAsked(HOST_SET_V_INPUT), IsEmpty());
  }
}

TEST_F(OrvLim, AConsistentTablePublishesItsInputs) {
  ecu()[kConfig].value = Limiter(6, {kThrottle, kEngineSpeed, "", "", kWaterTemperature, "", ""});
  RunModule();
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_EQ(ecu()[kConfig].errorMark, false);
  EXPECT_THAT(Published(), ElementsAre("", kThrottle, kEngineSpeed, "", "", kWaterTemperature, "", ""));
  EXPECT_THAT(ecu().Requests(HOST_SET_V_INPUT, "MAP_LIMCUT"), IsEmpty());

  // A table that is no longer consistent leaves the maps as they were.
  Change(kConfig, Limiter(7));
  EXPECT_EQ(Published()[1], kThrottle);
}

TEST_F(OrvLim, ATableOfAnotherSizeIsUnknownAndUnmarked) {
  ecu()[kConfig].value = MakeTable(std::vector<Word>(29));
  RunModule();
  EXPECT_THAT(Report(),
              ElementsAre("MAPFOLIO MAJOR ERROR", _, "RPM limiter configuration not known by the ECU"));
  EXPECT_EQ(ecu()[kConfig].errorMark, std::nullopt);
  EXPECT_FALSE(Save());
  Begin("DEBSETLIM");
  Settle();
  Begin("DEBMAPLIM", "EMAP_LIMPRM", {});
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kConfigUnknownText),
                                      OnMachine("Limiter permission\n" + kConfigUnknownText)));
}

TEST_F(OrvLim, AnOfflineDocumentMigratesOlderTables) {
  NewMachine(kOfflineSlot);
  RunModule();
  const EcuTable shortest = MakeTable({1, 9, 3, 9000, 4000, 300, 200, 2500, 1000, 0x1234, 0x7000});
  Change(kConfig, shortest);
  const EcuTable migrated = Limiter(3, Names(7), {9000, 4000, 300, 200, 2500, 1000, 500});
  EXPECT_THAT(ecu().Written(kConfig), ElementsAre(migrated));
  ecu().Forget();
  Settle();
  EXPECT_THAT(ecu().NamesAsked(HOST_GET_CHANGED), IsEmpty());

  EcuTable older = shortest;
  older.push_back(800);
  older[0] = 26;
  Change(kConfig, older);
  Settle();
  Change(kConfig, MakeTable(std::vector<Word>(19)));
  EXPECT_THAT(ecu().Written(kConfig),
              ElementsAre(Limiter(3, Names(7), {9000, 4000, 300, 200, 2500, 1000, 800}),
                          Limiter(3, Names(7), {9000, 4000, 300, 200, 2500, 1000, 800})));
  Settle();
  EXPECT_THAT(Report(), IsEmpty());

  // The echo of a write that failed never comes: the next change is handled.
  ecu().Refuse(HOST_WRITE_VALUE, kConfig);
  Change(kConfig, shortest);
  ecu().Behave();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  Change(kConfig, Limiter(3, {kThrottle, "", "", "", "", "", ""}));
  EXPECT_EQ(Published()[1], kThrottle);
}

TEST_F(OrvLim, OlderTablesAreUnknownOnALiveMachineOrWithoutAnAcceptedOne) {
  const EcuTable shortest = MakeTable({1, 9, 3, 9000, 4000, 300, 200, 2500, 1000, 0, 0});
  RunModule();
  Change(kConfig, shortest);
  EXPECT_THAT(Report(), Contains("RPM limiter configuration not known by the ECU"));

  NewMachine(kOfflineSlot);
  ecu()[kConfig].value = shortest;
  RunModule();
  EXPECT_THAT(Report(), Contains("RPM limiter configuration not known by the ECU"));
  EXPECT_THAT(ecu().Written(kConfig), IsEmpty());
}

TEST_F(OrvLim, TheDescriptorMustBeComplete) {
  for (const int modes : {0, 4, 8, 0x13}) {
    NewMachine();
    AllowModes(modes);
    RunModule();
    EXPECT_THAT(Messages(),
                ElementsAre(HasSubstr("Homogeneity control of RPM limiter calibration aborted.")));
    EXPECT_FALSE(Save());
    Begin("DEBSETLIM");
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("aborted.\nContact Torvane")));
  }
  NewMachine();
  ecu().Remove("STA_LIM_0");
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("aborted.\nContact Torvane")));

  NewMachine();
  ecu().userValues["VALUSER_LSTPID"] = 0;
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("aborted.\nContact Torvane")));
}

TEST_F(OrvLim, TheModeListHoldsOnlyAllowedModes) {
  const struct {
    int allowedModes;
    Word mode;
    Names entries;
    std::string selected;
    Word stored;
  } cases[] = {
      {3, 3, {"IGNITION ONLY", "INJECTION ONLY", "IGNITION AND INJECTION"}, "IGNITION AND INJECTION", 3},
      {7,
       5,
       {"IGNITION ONLY", "INJECTION ONLY", "IGNITION AND INJECTION", "IGNITION THEN INJECTION",
        "INJECTION THEN IGNITION"},
       "INJECTION THEN IGNITION",
       5},
      {7,
       7,
       {"IGNITION ONLY", "INJECTION ONLY", "IGNITION AND INJECTION", "IGNITION THEN INJECTION",
        "INJECTION THEN IGNITION"},
       "IGNITION ONLY",
       2},
      {5, 2, {"INJECTION ONLY", "INJECTION THEN IGNITION"}, "INJECTION ONLY", 1},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.mode);
    NewMachine();
    AllowModes(test.allowedModes);
    ecu()[kConfig].value = Limiter(test.mode);
    RunModule();
    Messages();
    Begin("DEBSETLIM", [&](Dialog& dialog) {
      EXPECT_EQ(dialog.Title(), "RPM limiter configuration Bench engine");
      EXPECT_EQ(dialog.Entries(IDC_MODE), test.entries);
      EXPECT_EQ(dialog.Text(IDC_MODE), test.selected);
      dialog.Ok();
    });
    const std::vector<Payload> expected = {Limiter(test.stored)};
    EXPECT_EQ(ecu().Written(kConfig), test.stored == test.mode ? std::vector<Payload>{} : expected);
  }
}

TEST_F(OrvLim, SettingsAreWholeWords) {
  RunModule();
  const char* const kTooLarge = "A value exceeds the limit of 65535 and cannot be accepted";
  const struct {
    int edit;
    const char* text;
    const char* message;
  } cases[] = {
      {IDC_RACE_LIMIT, "65536", kTooLarge},
      {IDC_RACE_LIMIT, "2147483647", kTooLarge},
      {IDC_HYSTERESIS, "2147483648", "Enter an integer."},
      {IDC_HYSTERESIS, "99999999999999999999", "Enter an integer."},
      {IDC_LAUNCH_TIME, "", "Enter an integer."},
      {IDC_LAUNCH_LIMIT, "-1", "Enter a positive integer."},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    Begin("DEBSETLIM", Enter(test.edit, test.text, false));
    Settle();
    EXPECT_THAT(Messages(), ElementsAre(test.message));
  }
  EXPECT_THAT(ecu().Written(kConfig), IsEmpty());

  Begin("DEBSETLIM", [](Dialog& dialog) {
    dialog.Type(IDC_RACE_LIMIT, "65535");
    dialog.Type(IDC_HYSTERESIS, "0");
    dialog.Choose(IDC_MODE, "IGNITION THEN INJECTION");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kConfig),
              ElementsAre(Limiter(6, {kEngineSpeed, kThrottle, kEngineSpeed, "", "", "", ""},
                                  {65535, 4000, 300, 200, 2500, 1000, 0})));
}

TEST_F(OrvLim, EachGroupOfTheLimiterDialogHasItsHelp) {
  RunModule();
  Begin("DEBSETLIM", [](Dialog& dialog) {
    EXPECT_THAT(dialog.Help(IDC_MODE), StartsWith("This is the engine command on which the limiter acts"));
    EXPECT_THAT(dialog.Help(IDC_LAUNCH_LIMIT_LABEL), StartsWith("The launch limiter is used"));
    EXPECT_THAT(dialog.Help(IDC_LAUNCH_DECAY), StartsWith("The minimum time length"));
    EXPECT_THAT(dialog.Help(IDC_REINIT_WAIT), StartsWith("RPM limit is engine speed below"));
    EXPECT_THAT(dialog.Help(IDC_HYSTERESIS_FRAME), StartsWith("Hysteresis is the engine speed decrease"));
    EXPECT_EQ(dialog.Help(IDC_NOTE), "");
    EXPECT_THAT(dialog.Text(IDC_NOTE),
                StartsWith("The cylinders cutoff configuration map is a separated one."));
    dialog.Cancel();
  });
  EXPECT_THAT(ecu().Written(kConfig), IsEmpty());
}

TEST_F(OrvLim, TheCutoffMapHasAHorizontalInputOnly) {
  ecu()[kConfig].SetWord(8, 29);
  RunModule();
  Begin("DEBMAPLIM", "EMAP_LIMCUT", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Cylinders cutoff Bench engine");
    EXPECT_FALSE(dialog.IsEnabled(IDC_VERTICAL));
    EXPECT_THAT(dialog.Entries(IDC_VERTICAL), IsEmpty());
    dialog.Choose(IDC_HORIZONTAL, "NO DATA");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kConfig),
              ElementsAre(Limiter(3, {"", kThrottle, kEngineSpeed, "", "", "", ""})));
  Settle();
  EXPECT_THAT(Published(), ElementsAre("", "", kThrottle, kEngineSpeed, "", "", "", ""));
}

// A user without full rights is offered no variable of a restricted class, and cannot move an input off one.
TEST_F(OrvLim, TheMapDialogOffersWhatTheRightsAllow) {
  for (const bool fullRights : {true, false}) {
    SCOPED_TRACE(fullRights);
    NewMachine();
    if (!fullRights) ecu().rights = kLimitedRights;
    ecu().AddListed("PRIVATE_VAR_0", "Private", kClassSel | kClassPil);
    ecu()[kConfig].value = Limiter(3, {"", "PRIVATE_VAR_0", kEngineSpeed, "", "", "", ""});
    RunModule();
    Begin("DEBMAPLIM", "EMAP_LIMPRM", [&](Dialog& dialog) {
      if (fullRights) {
        EXPECT_THAT(dialog.Entries(IDC_VERTICAL), Contains("Private"));
        EXPECT_EQ(dialog.Text(IDC_VERTICAL), "Private");
        EXPECT_THAT(dialog.Entries(IDC_HORIZONTAL), Contains("Private"));
        dialog.Choose(IDC_VERTICAL, "NO DATA");
      } else {
        EXPECT_THAT(dialog.Entries(IDC_VERTICAL), ElementsAre("Private"));
        EXPECT_THAT(dialog.Entries(IDC_HORIZONTAL), Not(Contains("Private")));
        dialog.Choose(IDC_VERTICAL, "Private");
      }
      dialog.Choose(IDC_HORIZONTAL, "Throttle position");
      dialog.Ok();
    });
    const std::string vertical = fullRights ? "" : "PRIVATE_VAR_0";
    EXPECT_THAT(ecu().Transmitted(kConfig),
                ElementsAre(Limiter(3, {"", vertical, kThrottle, "", "", "", ""})));
    Settle();
  }
}

TEST_F(OrvLim, AMapActionNeedsOneOfTheFourMaps) {
  RunModule();
  ecu().actionObjects["EMAP_OTHER"] = "MAP_OTHER";
  Begin("DEBMAPLIM", "EMAP_OTHER", {});
  ecu().Refuse(HOST_GET_ACTION_OBJECT);
  Begin("DEBMAPLIM", "EMAP_LIMMOD", {});
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyCalibrationText), OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().Ended(), ElementsAre("EMAP_OTHER", "EMAP_LIMMOD"));
}

TEST_F(OrvLim, OneKindOfActionAtATime) {
  RunModule();
  Begin("DEBSETLIM", [this](Dialog& dialog) {
    Begin("DEBMAPLIM", "EMAP_LIMPRM", {});
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyCalibrationText)));
    EXPECT_THAT(ecu().Ended(), ElementsAre("EMAP_LIMPRM"));
    EXPECT_TRUE(dialog.IsOpen());
    dialog.Cancel();
  });
  Begin("DEBSETLIM", "ESECOND", [](Dialog& dialog) {
    dialog.Type(IDC_LAUNCH_LIMIT, "4100");
    dialog.Ok();
  });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyCalibrationText)));
  Settle();
  EXPECT_THAT(ecu().Ended(), ElementsAre("EMAP_LIMPRM", "ESETLIM", "ESECOND"));
}

// While the written table is still being transmitted, a new action takes over. Its own write is refused,
// and what the host holds is transmitted once more.
// OK writes before the dialog closes, so that a refusal is shown over it; nothing is sent then.
TEST_F(OrvLim, TheLimiterIsWrittenBeforeItsDialogCloses) {
  RunModule();
  EXPECT_TRUE(RefusalIsShownOverTheDialog("DEBSETLIM", "ESETLIM", kConfig,
                                          [](Dialog& dialog) { dialog.Type(IDC_LAUNCH_LIMIT, "4100"); }));
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
  EXPECT_THAT(ecu().Ended(), Contains("ESETLIM"));
}

TEST_F(OrvLim, AfterATakeOverARefusedWriteStillTransmitsWhatWasWritten) {
  RunModule();
  Begin("DEBSETLIM", [](Dialog& dialog) {
    dialog.Type(IDC_LAUNCH_LIMIT, "4100");
    dialog.Ok();
  });
  const Payload written = ecu()[kConfig].value;
  ecu().Refuse(HOST_WRITE_VALUE, kConfig);
  Begin("DEBSETLIM", "ESECOND", [](Dialog& dialog) {
    dialog.Type(IDC_LAUNCH_LIMIT, "4200");
    dialog.Ok();
  });
  ecu().Behave();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyCalibrationText), OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(written, written));
  Settle();
}

TEST_F(OrvLim, RefusalsSayWhatIsMissing) {
  ecu()[kConfig].status = AttributeClass::NotReceived;
  ecu().actionObjects["EMAP_LIMSLD"] = "MAP_LIMSLD";
  RunModule();
  EXPECT_TRUE(Save());
  Begin("DEBSETLIM");
  Settle();
  Begin("DEBMAPLIM", "EMAP_LIMSLD", {});
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kNotReceivedText),
                                      OnMachine("Limiter sliding speed\n" + kNotReceivedText)));
}

TEST_F(OrvLim, ChangesUnderADialogAreCheckedWhenTheActionEnds) {
  RunModule();
  Begin("DEBMAPLIM", "EMAP_LIMPRM", [this](Dialog& dialog) {
    Change(kConfig, Limiter(7));
    EXPECT_THAT(Report(), IsEmpty());
    dialog.Cancel();
  });
  Begin("DEBMAPLIM", "EMAP_LIMPRM", [this](Dialog& dialog) {
    Change(kConfig, MakeTable({1}));
    dialog.Cancel();
  });
  // The table's check still waits, yet its copy is not one to edit.
  Begin("DEBMAPLIM", "EMAP_LIMPRM", {});
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyCalibrationText), OnMachine(kBusyCalibrationText),
                                      OnMachine("Limiter permission\n" + kConfigUnknownText)));
  Begin("DEBSETLIM");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyCalibrationText)));
  Settle();
  EXPECT_THAT(Report(), Contains("RPM limiter configuration not known by the ECU"));
  Begin("DEBSETLIM");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kConfigUnknownText)));
}

TEST_F(OrvLim, ATransmissionErrorEndsTheAction) {
  RunModule();
  ecu()[kConfig].errorCode = 2;
  Begin("DEBSETLIM", Enter(IDC_RACE_LIMIT, "9100"));
  Settle();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kNoAnswerText)));
  EXPECT_FALSE(host.HasRunningAction(ecu()));
}

// Both kinds of action send the same table and share one running bit: an error for what a released limiter
// action sent, coming under a map action's dialog, is shown and ends nothing.
TEST_F(OrvLim, AnEarlierLimiterTransmissionsErrorEndsNoMapAction) {
  RunModule();
  Begin("DEBSETLIM", Enter(IDC_RACE_LIMIT, "9100"));
  Call("RSTSETLIM", "ESETLIM");
  ecu()[kConfig].errorCode = 2;
  ecu().Forget();
  Begin("DEBMAPLIM", "EMAP_LIMPRM", [this](Dialog& dialog) {
    Call("ERRSETLIM", kConfig);
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kNoAnswerText)));
    EXPECT_THAT(ecu().Ended(), IsEmpty());
    EXPECT_TRUE(dialog.IsOpen());
    dialog.Cancel();
  });
  EXPECT_THAT(ecu().Ended(), ElementsAre("EMAP_LIMPRM"));
  ecu()[kConfig].errorCode = 0;
  Settle();
}

TEST_F(OrvLim, AnOfflineEditEndsAtOnce) {
  NewMachine(kOfflineSlot);
  RunModule();
  Begin("DEBSETLIM", Enter(IDC_RACE_LIMIT, "9100"));
  EXPECT_THAT(ecu().Written(kConfig), SizeIs(1));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre("ESETLIM"));
}

}  // namespace
}  // namespace orv::sim
