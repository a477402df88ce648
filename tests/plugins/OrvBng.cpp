#include "resource.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kConfig[] = "CNF_BNG";
constexpr char kStateMap[] = "MAP_BNGSTATE";
constexpr char kActivation[] = "MAX_BNG";

constexpr char kNoInput[] = "No scales data selected on the bang-bang state map";
constexpr char kOnThrottle[] =
    "Bang-bang state map is indexed on throttle whereas motorised throttle is activated";
constexpr char kVerticalInactive[] =
    "Bang-Bang is activated but the vertical scale input variable of the state map is not active";
constexpr char kHorizontalInactive[] =
    "Bang-Bang is activated but the horizontal scale input variable of the state map is not active";

class OrvBng : public PluginTest {
 protected:
  OrvBng() : PluginTest("OrvBng") {}

  // An empty name is no input.
  EcuTable Inputs(const std::string& vertical, const std::string& horizontal) {
    const auto pair = [this](const std::string& name) {
      return name.empty() ? IdPair{} : IdPair::Of(ecu().Id(name));
    };
    return {
        16, 2, 3, 5, pair(vertical).low, pair(vertical).high, pair(horizontal).low, pair(horizontal).high};
  }

  std::pair<VariableId, VariableId> Published() {
    return {ecu()[kStateMap].verticalInput, ecu()[kStateMap].horizontalInput};
  }
};

TEST_F(OrvBng, RulesOfAnActivatedBangBang) {
  const struct {
    const char* vertical;
    const char* horizontal;
    Word command;
    Names findings;
  } cases[] = {
      {kThrottle, kEngineSpeed, 0x2807, {}},
      {"", "", 0x2808, {kNoInput}},
      {"", "PAP_BANK_1", 0x2809, {kOnThrottle}},
      {"", kEngineSpeed, 0x2808, {}},
      {"UNWIRED", "UNWIRED", 0x2807, {kVerticalInactive, kHorizontalInactive}},
      {kThrottle, "UNWIRED", 0x2808, {kHorizontalInactive, kOnThrottle}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.vertical) + " / " + test.horizontal);
    NewMachine();
    ecu().Add("PAP_BANK_1", "Second throttle");
    ecu().Add("UNWIRED", "Unwired input");
    DeclareInput(ecu(), "UNWIRED", 0x00FF);
    DeclareCommand(ecu(), test.command);
    ecu()[kConfig].value = Inputs(test.vertical, test.horizontal);
    RunModule();
    EXPECT_EQ(Report(), test.findings);
    EXPECT_EQ(ecu()[kConfig].errorMark, !test.findings.empty());

    Change(kActivation, 0);
    EXPECT_THAT(Report(), IsEmpty());
  }
}

// Only the load asks whether the machine has sent the activation value; a change of it is taken as it comes.
TEST_F(OrvBng, AnActivationNotReceivedAtLoadIsOffUntilItChanges) {
  ecu()[kConfig].value = Inputs("", "");
  ecu()[kActivation].status = AttributeClass::NotReceived;
  RunModule();
  EXPECT_THAT(Report(), IsEmpty());

  Change(kActivation, 1);
  EXPECT_THAT(Report(), ElementsAre(kNoInput));
}

TEST_F(OrvBng, UnknownInputsAreReportedButStillPublished) {
  ecu()[kConfig].value = EcuTable{16, 2, 6, 8, 0x1234, 0x7000, 0x5678, 0x7000};
  RunModule();
  EXPECT_THAT(Report(), ElementsAre("Unknown configuration table structure",
                                    "Bang-bang state map verticale scale input data not known by the ECU",
                                    "Bang-bang state map horizontal scale input data not known by the ECU"));
  EXPECT_EQ(Published(), std::pair(0x70001234, 0x70005678));
  EXPECT_THAT(ecu().NamesAsked(HOST_REFRESH_OBJECT), ElementsAre(kStateMap));

  // The rules of an activated bang-bang wait for a table without other faults.
  Change(kConfig, EcuTable{16, 2, 6, 8, 0, 0xFFFF, 0, 0xFFFF});
  EXPECT_THAT(Report(), ElementsAre("Unknown configuration table structure"));
}

TEST_F(OrvBng, AShortTableIsNeitherPublishedNorEditedWhateverItsState) {
  for (const AttributeClass status : {AttributeClass::Usable, AttributeClass::NotReceived}) {
    NewMachine();
    RunModule();
    ecu().Forget();
    ecu()[kConfig].status = status;
    Change(kConfig, MakeTable({2, 3, 5}));
    EXPECT_EQ(Published(), std::pair(kNoVariable, kNoVariable));
    EXPECT_THAT(ecu().NamesAsked(HOST_REFRESH_OBJECT), IsEmpty());
    Begin("DEBECHBNG");
    EXPECT_THAT(Messages(), ElementsAre(OnMachine("Bang-bang configuration\n" + kUnknownFormatText)));
  }
}

TEST_F(OrvBng, InputAndCommandTablesAreFollowedButNotMadeUpForAfterAnEdit) {
  ecu()[kConfig].value = Inputs(kThrottle, kEngineSpeed);
  RunModule();
  Begin("DEBECHBNG", [this](Dialog& dialog) {
    DeclareInput(ecu(), kEngineSpeed, kUnmeasuredInput);
    host.Notify(ecu(), kSensorTable);
    dialog.Cancel();
  });
  Settle();
  EXPECT_THAT(Report(), IsEmpty());

  DeclareCommand(ecu(), 0x2808);
  host.Notify(ecu(), kCommandTable);
  EXPECT_THAT(Report(), ElementsAre(kHorizontalInactive, kOnThrottle));
}

TEST_F(OrvBng, EditRepairsTheDirectoryAndIsPublishedOnceTheHostHasIt) {
  ecu()[kConfig].SetWord(2, 6);
  RunModule();
  Begin("DEBECHBNG", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Bang-bang state Bench engine");
    EXPECT_EQ(dialog.Text(IDC_VERTICAL), "Manifold pressure");
    dialog.Choose(IDC_VERTICAL, "Water temperature");
    dialog.Choose(IDC_HORIZONTAL, "NO DATA");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(Inputs(kWaterTemperature, "")));
  Settle();
  EXPECT_EQ(Published(), std::pair(ecu().Id(kWaterTemperature), kNoVariable));
  EXPECT_THAT(Report(), IsEmpty());
}

// While the written table is still being transmitted, a new action takes over. Its own write is refused,
// and what the host holds is transmitted once more.
TEST_F(OrvBng, AfterATakeOverARefusedWriteStillTransmitsWhatWasWritten) {
  RunModule();
  Begin("DEBECHBNG", [](Dialog& dialog) {
    dialog.Choose(IDC_VERTICAL, "Water temperature");
    dialog.Ok();
  });
  const Payload written = ecu()[kConfig].value;
  ecu().Refuse(HOST_WRITE_VALUE, kConfig);
  Begin("DEBECHBNG", "ESECOND", [](Dialog& dialog) {
    dialog.Choose(IDC_HORIZONTAL, "NO DATA");
    dialog.Ok();
  });
  ecu().Behave();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText), OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().Transmitted(kConfig), ElementsAre(written, written));
  Settle();
}

TEST_F(OrvBng, TheYCanListIsRequiredButOnlyTheOthersRestrict) {
  ecu().rights = kLimitedRights;
  ecu().AddListed("YCAN", "From Y-CAN", kClassSel | kClassSyc);
  ecu().AddListed("XCAN", "From X-CAN", kClassSel | kClassSxc);
  ecu().AddListed("PILOT", "Pilot output", kClassSel | kClassPil);
  ecu()[kConfig].value = Inputs("PILOT", kEngineSpeed);
  RunModule();
  Begin("DEBECHBNG", [](Dialog& dialog) {
    EXPECT_THAT(dialog.Entries(IDC_VERTICAL), ElementsAre("Pilot output"));
    EXPECT_THAT(dialog.Entries(IDC_HORIZONTAL), Contains("From Y-CAN"));
    EXPECT_THAT(dialog.Entries(IDC_HORIZONTAL), Not(Contains("From X-CAN")));
    dialog.ChooseIndex(IDC_VERTICAL, 0);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), IsEmpty());

  NewMachine();
  ecu().userValues["VALUSER_LSTSYC"] = 0;
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Homogeneity control of bang-bang configuration aborted.")));
}

TEST_F(OrvBng, AFailedLoadStillReadsTheThrottlePositionsTheDescriptorAndTheTables) {
  const std::pair<const char*, std::function<void(SimulatedEcu&)>> failures[] = {
      {"a position's id",
       [](SimulatedEcu& ecu) {
         ecu.On(HOST_GET_VAR_ID, "POS_THROTTLE_0", [](const Request&) { return Response{"not an id"}; });
       }},
      {"a user list", [](SimulatedEcu& ecu) { ecu.userValues["VALUSER_LSTSEL"] = 0; }},
  };
  for (const auto& [label, fail] : failures) {
    SCOPED_TRACE(label);
    NewMachine();
    fail(ecu());
    RunModule();
    EXPECT_THAT(Messages(), Contains(HasSubstr("Homogeneity control of bang-bang configuration aborted.")));
    EXPECT_THAT(ecu().NamesAsked(HOST_GET_VAR_ID), testing::IsSupersetOf({"PAP_BANK_0", "PAP_BANK_1"}));
    EXPECT_THAT(ecu().NamesAsked(HOST_READ_VALUE),
                testing::IsSupersetOf({"DSC_BNG", kConfig, kActivation, kSensorTable}));
  }
}

}  // namespace
}  // namespace orv::sim
