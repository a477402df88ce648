#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kAvailability[] = "TXT_PRTAVAIL";
constexpr char kSelection[] = "TXT_PRTMEASURE";
constexpr char kOil[] = "PRS_OILPRT_0";
constexpr char kWaterFunction[] = "RFNC_PRTWATER";
constexpr char kWaterPage[] = "RPAG_PRTWATER";
constexpr char kWaterMap[] = "MAP_PRTWATER_0";
constexpr char kOilMap[] = "MAP_PRTOIL_0";
constexpr Word kIgnition = 0x1000;  // In the base engine's command table.

const std::string kMajorError =
    kMajorErrorHeading + "Homogeneity control of engine protections configurations aborted.\nContact Torvane";

class OrvPrt : public PluginTest {
 protected:
  OrvPrt() : PluginTest("OrvPrt") {}

  // Loads a machine whose only protection is the water one, with these conditions.
  void RunWith(const std::string& conditions) {
    ecu()[kAvailability].value = conditions + " FNC=RFNC_PRTWATER SUP=RPAG_PRTWATER DAT=MAP_PRTWATER_0";
    RunModule();
  }

  std::optional<bool> WaterProtection() { return ecu().functions[kWaterFunction]; }
};

TEST_F(OrvPrt, AProtectionWorksWhenOneOfItsInputsIsMeasuredAndOneOfItsCommandsPresent) {
  const struct {
    std::string conditions;
    bool available;
  } cases[] = {
      {"CN0=0", true},
      {"CN3=TMP_WATER_0", true},
      {"CN3=PRS_OILPRT_0", false},
      {"CN1=PRS_OILPRT_0 CN4=ENGINE_RPMMES_0", true},
      {"CN0=TMP_WATER_0 CN5=0x2000", false},
      {"CN0=TMP_WATER_0 CN5=0x2000 CN7=0x1000", true},
      {"CN6=1", false},
      {"CN0=PRS_OILPRT_0 CN6=0x1000", false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.conditions);
    NewMachine();
    DeclareCommand(ecu(), 1);
    RunWith(test.conditions);
    EXPECT_EQ(WaterProtection(), test.available);
    EXPECT_EQ(ecu().pages[kWaterPage], test.available);
    EXPECT_EQ(ecu()[kWaterMap].active, test.available);
  }
}

TEST_F(OrvPrt, OnlyInputsOfAMeasuredTypeInATableWithoutErrorsCount) {
  const struct {
    Word type;
    AttributeClass status;
    bool available;
  } cases[] = {
      {0x0300, AttributeClass::Usable, true},
      {0x00FF, AttributeClass::Usable, false},
      {0x0300, AttributeClass::UsableWithErrors, false},
      {0x0300, AttributeClass::InError, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << test.type << " "
                                    << static_cast<std::uint32_t>(test.status));
    NewMachine();
    DeclareInput(ecu(), kOil, test.type);
    ecu()[kSensorTable].status = test.status;
    RunWith("CN0=PRS_OILPRT_0");
    EXPECT_EQ(WaterProtection(), test.available);
  }
}

TEST_F(OrvPrt, ATableOfTheWrongShapeSwitchesItsProtectionsOff) {
  ecu()[kCommandTable].value = EcuTable{6, kIgnition, 0};
  RunWith("CN5=0x1000");
  EXPECT_EQ(WaterProtection(), false);
}

TEST_F(OrvPrt, TheFirstMeasuredInputOfASelectionFeedsItsMaps) {
  const struct {
    std::string selection;
    VariableId expected;
  } cases[] = {
      {"CN0=PRS_OILPRT_0 CN1=TMP_WATER_0 DAT=MAP_PRTWATER_0 DAT=MAP_PRTOIL_0", ecu().Id(kWaterTemperature)},
      {"CN0=ENGINE_RPMMES_0 CN1=TMP_WATER_0 DAT=MAP_PRTWATER_0 DAT=MAP_PRTOIL_0", ecu().Id(kEngineSpeed)},
      {"CN0=PRS_OILPRT_0 CN1=0 CN2=TMP_WATER_0 DAT=MAP_PRTWATER_0 DAT=MAP_PRTOIL_0", kNoVariable},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.selection);
    NewMachine();
    ecu()[kWaterMap].horizontalInput = 0x1234;
    ecu()[kSelection].value = test.selection;
    RunModule();
    EXPECT_EQ(ecu()[kWaterMap].horizontalInput, test.expected);
    EXPECT_EQ(ecu()[kOilMap].horizontalInput, test.expected);
  }
}

TEST_F(OrvPrt, TablesThatChangeAreScannedAgain) {
  RunWith("CN0=PRS_OILPRT_0");
  EXPECT_EQ(WaterProtection(), false);

  DeclareInput(ecu(), kOil);
  host.Notify(ecu(), kCommandTable);  // Not the input table: the measures stay as they were scanned.
  EXPECT_EQ(WaterProtection(), false);
  ecu()[kSensorTable].changed = false;
  host.Notify(ecu(), kSensorTable);
  EXPECT_EQ(WaterProtection(), false);
  ecu()[kSensorTable].changed = true;
  host.Notify(ecu(), kSensorTable);
  EXPECT_EQ(WaterProtection(), true);
  EXPECT_EQ(ecu()[kOilMap].horizontalInput, ecu().Id(kOil));

  Close();
  DeclareInput(ecu(), kOil, kUnmeasuredInput);
  host.Notify(ecu(), kSensorTable);
  EXPECT_EQ(WaterProtection(), true);
  RunModule();
  EXPECT_EQ(WaterProtection(), false);
}

TEST_F(OrvPrt, ATableThatCannotBeReadAgainKeepsWhatWasScanned) {
  DeclareInput(ecu(), kOil);
  RunWith("CN0=PRS_OILPRT_0 CN5=0x1000");
  EXPECT_EQ(WaterProtection(), true);

  ecu().Refuse(HOST_READ_VALUE, kSensorTable);
  ecu().Forget();
  host.Notify(ecu(), kSensorTable);
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().NamesAsked(HOST_ENABLE_FUNCTION), IsEmpty());

  host.Notify(ecu(), kCommandTable);
  EXPECT_EQ(WaterProtection(), true);
}

TEST_F(OrvPrt, AFailedLoadSwitchesNothingAndTheNextRunTriesAgain) {
  const std::function<void(SimulatedEcu&)> faults[] = {
      [](SimulatedEcu& ecu) {
        ecu["DSC_PRT"].value = Payload::Integers({16, 1, 2, 3});
      },
      [](SimulatedEcu& ecu) {
        ecu["DSC_PRT"].value = Payload::Integers({24, 1, 2, 3, 4, 5});
      },
      [](SimulatedEcu& ecu) { ecu.Refuse(HOST_READ_VALUE, kCommandTable); },
      [](SimulatedEcu& ecu) { ecu[kSelection].value = "CN0=1 FNC=RFNC_PRTOIL CN8=1 DAT=MAP_PRTOIL_0"; },
      [](SimulatedEcu& ecu) { ecu[kAvailability].value = Payload::Bytes("CN0=0 FNC=RFNC_PRTOIL"); },
  };
  for (const auto& spoil : faults) {
    NewMachine();
    spoil(ecu());
    RunModule();
    Names messages = Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), OnMachine(kMajorError));
    EXPECT_THAT(ecu().Ended(), ElementsAre("DSC_PRT"));
    EXPECT_THAT(ecu().NamesAsked(HOST_ENABLE_FUNCTION), IsEmpty());

    ecu().Behave();
    ecu().Remove("DSC_PRT");
    DescribeBaseEngine(ecu());
    sample.describe(ecu());
    RunModule();
    EXPECT_THAT(ecu().NamesAsked(HOST_ENABLE_FUNCTION), Not(IsEmpty()));
  }
}

TEST_F(OrvPrt, TextsWithoutAVariableGiveNoRecords) {
  ecu()["DSC_PRT"].value =
      Payload::Integers({20, 0x7777, 0x7778, ecu().Id(kSensorTable), ecu().Id(kCommandTable)});
  RunModule();
  EXPECT_THAT(Messages(), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_ENABLE_FUNCTION), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_H_INPUT), IsEmpty());
}

TEST_F(OrvPrt, ItemsThatTheHostDoesNotOfferAreLeftOut) {
  ecu().Add("NOT_USABLE", "Not usable").usable = false;
  ecu()[kAvailability].value =
      "CN0=0x10|3 FNC=RFNC_NONE FNC=RFNC_PRTOIL SUP=RPAG_NONE DAT=NOT_USABLE DAT=MAP_NONE "
      "DAT=\"MAP_PRTOIL_0\"";
  RunModule();
  EXPECT_THAT(ecu().NamesAsked(HOST_ENABLE_FUNCTION), ElementsAre("RFNC_PRTOIL"));
  EXPECT_THAT(ecu().NamesAsked(HOST_ENABLE_PAGE), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_ACTIVE), ElementsAre("MAP_PRTOIL_0"));
}

TEST_F(OrvPrt, BytesAboveAsciiSeparateWords) {
  ecu()[kAvailability].value =
      "CN0=0\xE9"
      "FNC=RFNC_PRTOIL\xA0SUP=RPAG_PRTWATER";
  RunModule();
  EXPECT_THAT(Messages(), IsEmpty());
  EXPECT_EQ(ecu().functions["RFNC_PRTOIL"], true);
  EXPECT_EQ(ecu().pages[kWaterPage], true);
}

TEST_F(OrvPrt, TheLastRecordThatNamesAnItemDecides) {
  RunWith("CN0=0 FNC=RFNC_PRTWATER CN0=PRS_OILPRT_0");
  EXPECT_EQ(WaterProtection(), false);
}

}  // namespace
}  // namespace orv::sim
