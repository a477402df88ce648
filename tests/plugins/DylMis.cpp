#include "CoilLoad.h"
#include "resource.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kMap[] = "MAP_COILLOAD_0";
constexpr char kTimes[] = "TAB_COILLOAD_0";
constexpr char kEngine[] = "TAB_CNFENG";
constexpr char kSensors[] = "TAB_CNFVLM";
constexpr char kCutoff[] = "PERM_COUDECEL_0";
constexpr char kCoilTag[] = "CBO_MAP_COILLOAD_0";
constexpr char kCutoffTag[] = "CUT_PERM_COUDECEL_0";

constexpr int kTimeEdits[] = {IDC_TIME_8V, IDC_TIME_10V, IDC_TIME_12V, IDC_TIME_14V, IDC_TIME_16V};
constexpr std::uint32_t kFullStatic = 120'000'000;

const std::string kNotDecreasing =
    "The coil loading times are not decreasing with tensions increasing\nAre you sure ?";
const std::string kMapFormat = "Coil load map format unknown\nAction canceled\nPlease contact Torvane";
const std::string kEngineFormat =
    "Engine configuration table format unknown\nAction canceled\nPlease contact Torvane";

class DylMis : public PluginTest {
 protected:
  DylMis() : PluginTest("DylMis") {}

  void BeginCoil(const Script& script) { Begin("DEBSETCBO", kCoilTag, script); }
  void BeginCutoff(const Script& script) { Begin("DEBSETCUT", kCutoffTag, script); }

  static void TypeTimes(Dialog& dialog, const mis::CoilTimes& times) {
    for (std::size_t i = 0; i < times.size(); ++i) dialog.Type(kTimeEdits[i], std::to_string(times[i]));
  }
  static Names Times(Dialog& dialog) {
    Names times;
    for (const int edit : kTimeEdits) times.push_back(dialog.Text(edit));
    return times;
  }
};

TEST_F(DylMis, CarriesTheMachineResetTexts) {
  EXPECT_THAT((Names{String(18000), String(18001), String(18002)}), ElementsAreArray(kResetTexts));
}

TEST_F(DylMis, OkWritesTheComputedMapAndTimesAndTransmitsThem) {
  const mis::CoilTimes times{6000, 5000, 4000, 3000, 2500};
  BeginCoil([&](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Ignition coil loading Bench engine");
    EXPECT_THAT(Times(dialog), ElementsAre("5000", "4000", "3000", "2500", "2000"));
    EXPECT_TRUE(dialog.IsChecked(IDC_FULL_STATIC));
    EXPECT_EQ(dialog.Text(IDC_CYLINDERS), "4");
    EXPECT_EQ(dialog.FocusedId(), IDC_TIME_8V);
    TypeTimes(dialog, times);
    dialog.Click(IDC_TWIN_SPARK);
    dialog.Ok();
  });
  const EcuTable map = mis::BuildCoilLoadMap(60'000'000, times);
  EXPECT_THAT(ecu().Written(kMap), ElementsAre(map));
  EXPECT_THAT(ecu().Written(kTimes), ElementsAre(EcuTable{12, 6000, 5000, 4000, 3000, 2500}));
  EXPECT_THAT(ecu().Transmitted(kMap), ElementsAre(map));
  EXPECT_THAT(ecu().Transmitted(kTimes), SizeIs(1));
  EXPECT_THAT(ecu().NamesAsked(HOST_APPLY_MAP_INPUTS), ElementsAre(kMap));
  EXPECT_THAT(ecu().Written(kEngine), IsEmpty());
  EXPECT_THAT(ecu().Ended(), IsEmpty());

  Call("FEMSETCBO", kTimes);
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  Call("FEMSETCBO", kMap);
  EXPECT_THAT(ecu().Ended(), ElementsAre(kCoilTag));
}

TEST_F(DylMis, TimesThatDoNotDecreaseAreConfirmed) {
  BeginCoil([&](Dialog& dialog) {
    dialog.Type(IDC_TIME_12V, "4000");
    user.AnswerNext([] { return IDNO; });
    dialog.Ok();
    EXPECT_TRUE(dialog.IsOpen());
    ASSERT_THAT(user.messages(), SizeIs(1));
    EXPECT_EQ(user.messages().back().flags & MB_ICONMASK, UINT{MB_ICONQUESTION});
    EXPECT_THAT(Messages(), ElementsAre(kNotDecreasing));
    dialog.Ok();
  });
  EXPECT_THAT(Messages(), ElementsAre(kNotDecreasing));
  EXPECT_THAT(ecu().Written(kMap),
              ElementsAre(mis::BuildCoilLoadMap(kFullStatic, {5000, 4000, 4000, 2500, 2000})));
}

TEST_F(DylMis, FieldsOutOfRangeAreRefusedBeforeAnythingIsWritten) {
  const struct {
    int edit;
    std::string text;
    std::string message;
    int radio = IDC_FULL_STATIC;
  } cases[] = {
      {IDC_TIME_16V, "15001", "Enter an integer between 0 and 15000."},
      {IDC_CYLINDERS, "13", "Enter an integer between 0 and 12."},
      {IDC_CYLINDERS, "x", "Enter a positive integer."},
      {IDC_CYLINDERS, "-3", "Enter a positive integer."},
      {IDC_TIME_8V, "-1", "Enter a positive integer."},
      {IDC_CYLINDERS, "0", "Enter an integer between 1 and 12.", IDC_DISTRIBUTED},
  };
  for (const auto& test : cases) {
    BeginCoil([&](Dialog& dialog) {
      dialog.Click(test.radio);
      dialog.Type(test.edit, test.text);
      dialog.Ok();
      EXPECT_TRUE(dialog.IsOpen());
      EXPECT_THAT(Messages(), ElementsAre(test.message));
      EXPECT_EQ(dialog.FocusedId(), test.edit);
      dialog.Cancel();
    });
    Settle();
  }
  EXPECT_THAT(ecu().Written(kMap), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_APPLY_MAP_INPUTS), IsEmpty());
}

TEST_F(DylMis, ACylinderCountOfNoneIsStillValidOutsideADistributedIgnition) {
  ecu()[kEngine].SetWord(6, 0);
  ecu()[kEngine].SetWord(20, 0);
  BeginCoil([&](Dialog& dialog) {
    EXPECT_FALSE(dialog.IsChecked(IDC_DISTRIBUTED) || dialog.IsChecked(IDC_TWIN_SPARK) ||
                 dialog.IsChecked(IDC_FULL_STATIC));
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kMap),
              ElementsAre(mis::BuildCoilLoadMap(kFullStatic, {5000, 4000, 3000, 2500, 2000})));
}

TEST_F(DylMis, ADistributedIgnitionWithoutCylindersDoesNotMatchTheStoredTimes) {
  ecu()[kMap].value = mis::BuildCoilLoadMap(30'000'000, {5000, 4000, 3000, 2500, 2000});
  ecu()[kEngine].SetWord(20, 1);
  BeginCoil([&](Dialog& dialog) {
    EXPECT_TRUE(dialog.IsChecked(IDC_DISTRIBUTED));
    EXPECT_THAT(Times(dialog), ElementsAre("5000", "4000", "3000", "2500", "2000"));
    dialog.Cancel();
  });
  Settle();
  ecu()[kEngine].SetWord(6, 0);
  BeginCoil([&](Dialog& dialog) {
    EXPECT_THAT(Times(dialog), Not(ElementsAre("5000", "4000", "3000", "2500", "2000")));
    dialog.Cancel();
  });
}

TEST_F(DylMis, AMapThatTheHostRefusesIsPutBack) {
  const Payload saved = ecu()[kMap].value;
  ecu().On(HOST_APPLY_MAP_INPUTS, kMap, [](const Request&) { return Response{0}; });
  ecu()[kMap].verticalInput = ecu().Id(kEngineSpeed);
  BeginCoil([&](Dialog& dialog) {
    dialog.Type(IDC_TIME_8V, "5500");
    dialog.Ok();
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_THAT(ecu().Written(kMap), ElementsAre(_, saved));
    EXPECT_THAT(ecu().Written(kTimes), ElementsAre(EcuTable{12, 5500, 4000, 3000, 2500, 2000},
                                                   EcuTable{12, 5000, 4000, 3000, 2500, 2000}));
    EXPECT_EQ(ecu().Requests(HOST_APPLY_MAP_INPUTS, kMap).at(0).integers(),
              (std::vector<int>{ecu().Id(kEngineSpeed), -1}));
    dialog.Cancel();
  });
  EXPECT_THAT(ecu().Transmitted(kMap), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre(kCoilTag));
}

// A refused write ends the action, and the transmission step still sends what the host holds.
TEST_F(DylMis, AFailedWriteStillLetsTheTransmissionFollow) {
  for (const char* refused : {kMap, kTimes}) {
    NewMachine();
    ecu().Refuse(HOST_WRITE_VALUE, refused);
    BeginCoil([&](Dialog& dialog) { dialog.Ok(); });
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
    EXPECT_THAT(ecu().Written(kTimes), IsEmpty());
    EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(kMap, kTimes));
    EXPECT_THAT(ecu().Ended(), Contains(kCoilTag));
  }
  // A later try that writes both tables sends them.
  NewMachine();
  int writes = 0;
  int applications = 0;
  ecu().On(HOST_WRITE_VALUE, kMap, [&](const Request&) -> std::optional<Response> {
    if (writes++ == 0) return Refusal();
    return std::nullopt;
  });
  ecu().On(HOST_APPLY_MAP_INPUTS, kMap,
           [&](const Request&) { return Response{applications++ == 0 ? 0 : 1}; });
  BeginCoil([&](Dialog& dialog) {
    dialog.Ok();
    EXPECT_TRUE(dialog.IsOpen());
    dialog.Ok();
  });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().Written(kMap), SizeIs(2));
  EXPECT_THAT(ecu().Transmitted(kMap), ElementsAre(ecu().Written(kMap).back()));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(kMap, kTimes));

  NewMachine();
  ecu().Refuse(HOST_WRITE_VALUE, kCutoff);
  BeginCutoff([&](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(kCutoff));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kCutoffTag));
}

TEST_F(DylMis, TheFemOfEitherObjectEndsTheActionThoughNothingWasSent) {
  host.SetConnected(ecu(), false);
  BeginCutoff([&](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre(kCutoffTag));
  Call("FEMSETCUT", kCutoff);
  EXPECT_THAT(ecu().Ended(), ElementsAre(kCutoffTag, kCutoffTag));
  Reset();

  BeginCoil([&](Dialog& dialog) { dialog.Cancel(); });
  Call("FEMSETCBO", kMap);
  EXPECT_THAT(ecu().Ended(), ElementsAre(kCutoffTag, kCutoffTag, kCoilTag, kCoilTag));
}

TEST_F(DylMis, TablesOfTheWrongShapeOrNotReceivedAreRefused) {
  const struct {
    std::function<void(SimulatedEcu&)> spoil;
    std::string message;
  } cases[] = {
      {[](SimulatedEcu& ecu) { ecu[kTimes].status = AttributeClass::NotReceived; }, kNotReceivedText},
      {[](SimulatedEcu& ecu) { ecu[kSensors].status = AttributeClass::NotReceived; }, kNotReceivedText},
      {[](SimulatedEcu& ecu) {
         ecu[kMap].value = EcuTable{8, 1, 1, 0};
       },
       kMapFormat},
      {[](SimulatedEcu& ecu) { ecu[kMap].SetWord(10, 50); }, kMapFormat},
      {[](SimulatedEcu& ecu) {
         ecu[kTimes].value = MakeTable({1, 2, 3, 4});
       },
       kMapFormat},
      {[](SimulatedEcu& ecu) {
         ecu[kTimes].value = MakeTable({1, 2, 3, 4, 5, 6});
       },
       kMapFormat},
      {[](SimulatedEcu& ecu) { ecu[kEngine].value = MakeTable(std::vector<Word>(32)); }, kEngineFormat},
      {[](SimulatedEcu& ecu) { ecu[kSensors].value = MakeTable(std::vector<Word>(15)); }, kEngineFormat},
  };
  for (const auto& test : cases) {
    NewMachine();
    test.spoil(ecu());
    BeginCoil({});
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(test.message)));
    EXPECT_THAT(ecu().Ended(), ElementsAre(kCoilTag));
  }
  // Received with errors is received.
  NewMachine();
  ecu()[kTimes].status = AttributeClass::UsableWithErrors;
  BeginCoil([](Dialog& dialog) { dialog.Cancel(); });
}

TEST_F(DylMis, TheMapIsTheActionsObjectOrElseNamedByTheTag) {
  ecu().actionObjects.clear();
  ecu().Add("MAP_OTHER", "Other coil load", ecu()[kMap].value).kind = kMapKind;
  ecu().AddTable("TAB_OTHER", "Other coil loading times", ecu()[kTimes].value.words());
  ecu().actionObjects["CBO"] = "MAP_OTHER";
  Begin("DEBSETCBO", "CBO", [](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(ecu().Written("MAP_OTHER"), SizeIs(1));
  EXPECT_THAT(ecu().Written("TAB_OTHER"), SizeIs(1));
  Reset();

  // Without an object the host says so, and the tag gives the map.
  ecu().Forget();
  user.tolerant = true;
  BeginCoil([](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Action canceled\nDll target error")));
  EXPECT_THAT(ecu().Written(kMap), SizeIs(1));
  Reset();

  for (const char* tag : {"CBONOUNDERSCORE", "CBO_MAP_NONE", "CBO_MAPNOTIMES"}) {
    ecu().Forget();
    ecu().Add("MAPNOTIMES", "Coil load", ecu()[kMap].value);
    Begin("DEBSETCBO", tag, {});
    Messages();
    EXPECT_THAT(ecu().Ended(), ElementsAre(tag));
    EXPECT_THAT(ecu().NamesAsked(HOST_READ_VALUE), IsEmpty());
    Reset();
  }
}

// A coil loading that the host begins while the map is being sent takes the place of the first, whose times
// still follow its map: the machine would otherwise keep the new map with the old times. The newcomer's
// tables are not sent.
TEST_F(DylMis, AnActionTakenOverDuringTheMapsTransmissionStillSendsItsTimes) {
  ecu().Add("MAP_OTHER", "Other coil load", ecu()[kMap].value).kind = kMapKind;
  ecu().AddTable("TAB_OTHER", "Other coil loading times", ecu()[kTimes].value.words());
  ecu().actionObjects["CBO_OTHER"] = "MAP_OTHER";
  ecu().On(HOST_TRANSFER, kMap, [this, begun = false](const Request&) mutable -> std::optional<Response> {
    if (!std::exchange(begun, true)) Begin("DEBSETCBO", "CBO_OTHER", [](Dialog& dialog) { dialog.Cancel(); });
    return std::nullopt;
  });
  BeginCoil([](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(ecu().Transmitted(kMap), SizeIs(1));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(kMap, kTimes));
  EXPECT_THAT(ecu().Ended(), ElementsAre("CBO_OTHER"));
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));
}

// A map that was written takes its times along, even when an RST comes in under its write; what the host
// was left holding is not sent.
TEST_F(DylMis, AResetDuringTheMapsWriteStillWritesTheTimes) {
  ecu().On(HOST_WRITE_VALUE, kMap, [this, reset = false](const Request&) mutable -> std::optional<Response> {
    if (!std::exchange(reset, true)) Reset();
    return std::nullopt;
  });
  BeginCoil([](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(ecu().Written(kMap), SizeIs(1));
  EXPECT_THAT(ecu().Written(kTimes), SizeIs(1));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre(kCoilTag));
}

// The times belong with the map that the machine was sent: an RST from inside the map's transfer does not
// keep them back, which would leave the machine with the new map and the old times.
TEST_F(DylMis, AResetDuringTheMapsTransmissionStillSendsTheTimes) {
  ecu().On(HOST_TRANSFER, kMap, [this, reset = false](const Request&) mutable -> std::optional<Response> {
    if (!std::exchange(reset, true)) Reset();
    return std::nullopt;
  });
  BeginCoil([](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(kMap, kTimes));
}

// The map's FEM ends the action only once the times have gone too.
TEST_F(DylMis, TimesGoEvenWhenTheMapIsConfirmedFromInsideItsTransfer) {
  host.eager = true;
  BeginCoil([](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(kMap, kTimes));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kCoilTag));
}

TEST_F(DylMis, AnOfflineDocumentIsWrittenButNotTransmitted) {
  NewMachine(kOfflineSlot);
  BeginCoil([](Dialog& dialog) { dialog.Ok(); });
  BeginCutoff([](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));
  EXPECT_THAT(ecu().Written(kMap), SizeIs(1));
  EXPECT_THAT(ecu().Written(kCutoff), ElementsAre(1));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre(kCoilTag, kCutoffTag));
}

TEST_F(DylMis, ABeginTakesOverAFinishedActionButNotAnOpenDialog) {
  BeginCoil([&](Dialog& dialog) {
    BeginCutoff({});
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));
    EXPECT_THAT(ecu().Ended(), ElementsAre(kCutoffTag));
    dialog.Ok();
  });
  Call("FEMSETCBO", kMap);
  EXPECT_THAT(ecu().Ended(), ElementsAre(kCutoffTag, kCoilTag));

  // The host has not reset the coil action: the cut-off takes its place.
  BeginCutoff([](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));
  EXPECT_THAT(ecu().Transmitted(kCutoff), ElementsAre(1));
  Call("RSTSETCBO", kCoilTag);
  Call("FEMSETCUT", kCutoff);
  EXPECT_THAT(ecu().Ended(), ElementsAre(kCutoffTag, kCoilTag, kCutoffTag));
}

// The two objects share one running action: the reset of its tag closes whichever dialog it has open, for a
// dialog left open without its action could write nothing.
TEST_F(DylMis, ResetOfEitherObjectClosesTheDialogAndEndsTheAction) {
  for (const char* reset : {"RSTSETCBO", "RSTSETCUT"}) {
    SCOPED_TRACE(reset);
    NewMachine();
    // Were the dialog still there, its OK would write and set the map's inputs.
    BeginCoil([&](Dialog& dialog) {
      Call(reset, kCoilTag);
      EXPECT_FALSE(dialog.IsOpen());
      if (dialog.IsOpen()) dialog.Ok();
    });
    EXPECT_THAT(ecu().Ended(), ElementsAre(kCoilTag));
    EXPECT_THAT(ecu().Written(kMap), IsEmpty());
    EXPECT_THAT(ecu().NamesAsked(HOST_APPLY_MAP_INPUTS), IsEmpty());
    BeginCutoff([&](Dialog& dialog) {
      Call(reset, kCutoffTag);
      EXPECT_FALSE(dialog.IsOpen());
      if (dialog.IsOpen()) dialog.Ok();
    });
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_THAT(ecu().Written(kCutoff), IsEmpty());
    EXPECT_THAT(ecu().Ended(), ElementsAre(kCoilTag, kCutoffTag));

    // A reset under another tag leaves the action alone.
    BeginCutoff([&](Dialog& dialog) {
      Call(reset, kCoilTag);
      EXPECT_TRUE(dialog.IsOpen());
      dialog.Cancel();
    });
    EXPECT_THAT(Messages(), IsEmpty());
  }
}

TEST_F(DylMis, TransmissionErrorsAreReportedForAnyName) {
  BeginCutoff([](Dialog& dialog) { dialog.Ok(); });
  ecu()[kCutoff].errorCode = 0;
  Call("ERRSETCBO", kCutoff);
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  ecu()["TAB_CNFVLM"].errorCode = 5;
  Call("ERRSETCUT", "TAB_CNFVLM");
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine("Final transmission error\nNo answer from the machine\nAction aborted")));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kCutoffTag));
}

TEST_F(DylMis, TheCutoffIsChosenAmongItsTwoBits) {
  const struct {
    int stored;
    AttributeClass status;
    std::string shown;
  } cases[] = {
      {5, AttributeClass::Usable, "INJECTION"},
      {3, AttributeClass::Usable, "INJECTION+IGNITION"},
      {0x7FFE, AttributeClass::InError, "IGNITION"},
  };
  for (const auto& test : cases) {
    NewMachine();
    ecu()[kCutoff].value = test.stored;
    ecu()[kCutoff].status = test.status;
    BeginCutoff([&](Dialog& dialog) {
      EXPECT_EQ(dialog.Title(), "Deceleration cutoff setting Bench engine");
      EXPECT_THAT(dialog.Entries(IDC_CUTOFF),
                  ElementsAre("NO CUTOFF", "INJECTION", "IGNITION", "INJECTION+IGNITION"));
      EXPECT_EQ(dialog.Text(IDC_CUTOFF), test.shown);
      EXPECT_THAT(dialog.Text(IDC_CUTOFF_NOTE),
                  StartsWith("Select the target of the engine delereration cutoff:"));
      dialog.Ok();
    });
    EXPECT_THAT(ecu().Transmitted(kCutoff), ElementsAre(test.stored & 3));
  }
  NewMachine();
  BeginCutoff([](Dialog& dialog) {
    dialog.Choose(IDC_CUTOFF, "NO CUTOFF");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kCutoff), ElementsAre(0));
}

TEST_F(DylMis, ACutoffThatIsUnknownOrNotReceivedIsNotEdited) {
  ecu()[kCutoff].status = AttributeClass::NotReceived;
  BeginCutoff({});
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kNotReceivedText)));
  NewMachine();
  ecu().Remove(kCutoff);
  BeginCutoff({});
  EXPECT_THAT(Messages(), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre(kCutoffTag));
}

TEST_F(DylMis, HelpTellsOfTheTimesOrOfTheIgnition) {
  BeginCoil([](Dialog& dialog) {
    for (const int id : {IDC_TIME_8V, IDC_TIME_16V_LABEL, IDC_TIMES_FRAME, IDOK}) {
      EXPECT_THAT(dialog.Help(id), StartsWith("When the coil load map calculation is done")) << id;
    }
    for (const int id : {IDC_DISTRIBUTED, IDC_CYLINDERS, IDCANCEL}) {
      EXPECT_THAT(dialog.Help(id), StartsWith("The ignition configuration used")) << id;
    }
    dialog.Cancel();
  });
}

}  // namespace
}  // namespace orv::sim
