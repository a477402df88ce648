#include "framework/ModelPlugin.h"

namespace orv::sim {
namespace {

using LifeCycle = ModelPlugin;

TEST(Handshake, AnOldHostGetsNothing) {
  const FaultCheck faults;
  SimulatedHost host;
  host.version = 0x4FFFF;
  EXPECT_THAT(host.Load(SampleNamed("OrvBng")).Initialise(), ElementsAre(0, 0));
  EXPECT_THAT(host.registered, IsEmpty());
}

TEST(Handshake, WithoutItsSatelliteAPluginStaysEnglish) {
  const FaultCheck faults;
  Sample alone = SampleNamed("OrvBng");
  alone.name = "OrvBngAlone";
  ASSERT_TRUE(CopyFileW(Plugin::PathOf("OrvBng").c_str(), Plugin::PathOf(alone.name).c_str(), FALSE));
  {
    SimulatedHost host;
    host.language = kFrench;
    EXPECT_THAT(host.Load(alone).Initialise("not an index"), ElementsAre(0x10000, kEnglish));
    EXPECT_THAT(host.registered, ElementsAre(std::pair(0u, "ORVBNG")));
  }
  DeleteFileW(Plugin::PathOf(alone.name).c_str());
}

TEST(Handshake, AFrenchHostGetsFrenchMessages) {
  PluginBench bench("OrvBng", kLiveSlot, kFrench);
  bench.ecu().Refuse(HOST_GET_SLOT_LEVEL);
  bench.RunModule();
  EXPECT_THAT(bench.Messages(), ElementsAre("Bench engine\nAction annulée\nErreur de données de la DLL"));
}

TEST_F(LifeCycle, EachHostErrorHasItsText) {
  const std::pair<int, const char*> cases[] = {{1, "Dll data error"},        {2, "Dll target error"},
                                               {3, "Dll action error"},      {4, "Acces rights too low"},
                                               {5, "Dll transfert error"},   {6, "Unknown error"},
                                               {-1, "Pexaro internal error"}};
  for (const auto& [code, reason] : cases) {
    ecu().Refuse(HOST_GET_SLOT_LEVEL, {}, code);
    RunModule();
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(std::string("Action canceled\n") + reason)));
  }
}

TEST_F(LifeCycle, ALowLevelEndsTheRunSilentlyAndTheNextTriesAgain) {
  ecu().level = 2;
  RunModule();
  EXPECT_THAT(ecu().Ended(), ElementsAre(kDescriptor));
  EXPECT_TRUE(Save());

  ecu().level = 3;
  RunModule();
  RunModule();
  EXPECT_THAT(ecu().Requests(HOST_READ_VALUE, kDescriptor), SizeIs(1));
}

TEST_F(LifeCycle, AFailedRunMakesTheDocumentUnusableUntilOneSucceeds) {
  const Payload descriptor = std::exchange(ecu()[kDescriptor].value, Payload::Integers({8, 1}));
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kMajorError)));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kDescriptor));
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_FALSE(Save());
  EXPECT_THAT(Report(), ElementsAre("MAPFOLIO MAJOR ERROR", _, _, "Contact Torvane"));
  EXPECT_THAT(ecu().Requests(HOST_MARK_UNUSABLE, ""), ElementsAre(-3));

  ecu()[kDescriptor].value = descriptor;
  RunModule();
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_TRUE(Save());
}

TEST_F(LifeCycle, ClosingRemembersAnUnusableConfiguration) {
  ecu()[kConfig].value = kFaultyTable;
  RunModule();
  Call("CLSSETBNG", "ANOTHER");
  EXPECT_THAT(Report(), SizeIs(1));
  Close();
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_FALSE(Save());
  EXPECT_THAT(Report(), Contains("Contact Torvane"));
}

TEST_F(LifeCycle, TheReportOnlyHidesAndComesBackAtSaving) {
  ecu()[kConfig].value = kFaultyTable;
  RunModule();
  for (const Script& close : {Script([](Dialog& report) { report.Ok(); }),
                              Script([](Dialog& report) { report.Press(VK_ESCAPE); })}) {
    auto report = user.Window(sample.report);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Title(), "Bang-bang configuration errors Bench engine");
    EXPECT_TRUE(IsWindowEnabled(report->hwnd()));
    close(*report);
    EXPECT_FALSE(report->IsOpen());
    EXPECT_FALSE(Save());
  }
}

TEST_F(LifeCycle, StatesAndMarksFollowWhatTheHostHolds) {
  const struct {
    AttributeClass status;
    bool saves;
    std::optional<bool> mark;
  } cases[] = {{AttributeClass::NotReceived, true, std::nullopt},
               {AttributeClass::InError, false, std::nullopt},
               {AttributeClass::UsableWithErrors, false, true}};
  for (const auto& test : cases) {
    NewMachine();
    ecu()[kConfig].value = kFaultyTable;
    ecu()[kConfig].status = test.status;
    RunModule();
    EXPECT_EQ(Save(), test.saves);
    EXPECT_EQ(ecu()[kConfig].errorMark, test.mark);
  }
}

TEST_F(LifeCycle, ANotificationWithoutANewValueIsDropped) {
  RunModule();
  ecu()[kConfig].changed = false;
  Change(kConfig, kFaultyTable);
  EXPECT_THAT(Report(), IsEmpty());
}

TEST_F(LifeCycle, ACheckSurvivesAReloadFromUnderItsMessage) {
  RunModule();
  ecu().Refuse(HOST_SET_ERROR_MARK);
  user.AnswerNext([this] {
    ecu().Behave();
    Close();
    RunModule();
    return IDOK;
  });
  Change(kConfig, kFaultyTable);
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(user.OpenWindows(), SizeIs(1));
}

}  // namespace
}  // namespace orv::sim
