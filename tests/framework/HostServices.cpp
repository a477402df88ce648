#include "host/Host.h"
#include "host/MapCursor.h"
#include "plugin/EngineHold.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

// The wrappers, linked into this program, talk straight to a simulated machine.
class HostServices : public testing::Test {
 protected:
  static int WINAPI Entry(int, int service, const char* name, HostData* io) {
    Payload request;
    request.len = io->len;
    if (io->data)
      request.data = io->len == kOneInteger ? Payload(*static_cast<int*>(io->data)).data
                                            : std::string(static_cast<char*>(io->data), io->len);
    const Response response = ecu->Serve({static_cast<HostService>(service), name, request});
    if (response.code != HOST_OK) return response.code;
    const HostBlock taken(*io);
    const std::string bytes = response.data.data.value_or("");
    *io = response.data.data ? HostBlock::Text(bytes).Release() : HostData{};
    io->len = response.data.len;
    return HOST_OK;
  }

  HostServices() { ecu.emplace(kLiveSlot); }

  static void Answer(HostService service, const Payload& reply) {
    ecu->On(service, {}, [reply](const Request&) { return Response{reply}; });
  }
  std::vector<int> Errors() { return std::exchange(errors_, {}); }

  static inline std::optional<SimulatedEcu> ecu;
  std::vector<int> errors_;
  Host host{Entry, kLiveSlot, [this](Host&, int code) { errors_.push_back(code); }};
};

TEST_F(HostServices, RepliesOfTheWrongShapeAreRejected) {
  Payload integerWithoutData;
  integerWithoutData.len = kOneInteger;
  for (const Payload& reply : {integerWithoutData, Payload::Integers({7})}) {
    Answer(HOST_READ_VALUE, reply);
    EXPECT_FALSE(host.ReadHostInt("X"));
  }
  for (const Payload& reply :
       {Payload::Bytes(std::string("\3\0\0", 3)), Payload(EcuTable{6, 1}), Payload(2), Payload()}) {
    Answer(HOST_READ_VALUE, reply);
    EXPECT_FALSE(host.ReadHostShortTable("X")) << reply;
  }
  Answer(HOST_GET_CAPTION, Payload::Bytes("no NUL"));
  EXPECT_FALSE(host.ReadHostCaption("X"));
  Answer(HOST_GET_VAR_RANGE, Payload::Integers({1, 2, 3}));
  EXPECT_FALSE(host.ReadHostVariableRange("X"));
  EXPECT_EQ(Errors(), std::vector<int>(8, HOST_ERR_REPLY));

  Answer(HOST_READ_VALUE, EcuTable{2});
  EXPECT_EQ(host.ReadHostShortTable("X"), EcuTable{2});
  Answer(HOST_LIST_VARIABLES, Payload::Bytes(std::string("A\0\0B\0", 5)));
  EXPECT_THAT(host.ReadAllVariableNames(), ElementsAre("A", "", "B"));
  Answer(HOST_GET_CAPTION, Payload::Bytes(std::string("Rpm\0old\0", 8)));
  EXPECT_EQ(host.ReadHostCaption("X"), Text(L"Rpm"));
}

// Silently, once for each try however the host comes back in, and until the last owing has got through.
TEST_F(HostServices, AnOwedReleaseIsSentAgainUntilItGetsThrough) {
  const EngineRelease release{{"FORCE", 0xFFFF}};
  ecu->Add("FORCE", "Command", 0x8000);
  host.OweRelease(release);
  ecu->Refuse(HOST_TRANSFER, "FORCE");
  host.SendOwedReleases();
  ecu->Behave();
  bool inside = false;
  ecu->On(HOST_WRITE_VALUE, "FORCE", [&](const Request&) {
    if (!std::exchange(inside, true)) {
      host.SendOwedReleases();
      host.OweRelease(release);
    }
    return std::nullopt;
  });
  host.SendOwedReleases();
  host.SendOwedReleases();
  host.SendOwedReleases();
  EXPECT_THAT(ecu->Written("FORCE"), SizeIs(3));
  EXPECT_THAT(ecu->Transmitted("FORCE"), ElementsAre(0xFFFF, 0xFFFF));
  EXPECT_THAT(Errors(), IsEmpty());
}

// Whether the engine was held or not; but a forcing write from inside the refusal stands.
TEST_F(HostServices, AReleaseThroughOwnWritesIsOwedWhenTheyAreRefused) {
  ecu->Add("FORCE", "Command", 1);
  const auto send = [&] { return host.WriteHostInt("FORCE", 0) && host.SendHostCommand("FORCE"); };
  EngineHold hold(host, {{"FORCE", 0}});
  ecu->Refuse(HOST_TRANSFER, "FORCE");
  EXPECT_FALSE(hold.ReleaseThrough(send));
  ecu->Behave();
  host.SendOwedReleases();
  EXPECT_THAT(ecu->Transmitted("FORCE"), ElementsAre(0));

  ecu->Refuse(HOST_WRITE_VALUE, "FORCE");
  EXPECT_FALSE(hold.ReleaseThrough([&] {
    hold.Force();
    return send();
  }));
  ecu->Behave();
  EXPECT_TRUE(hold.IsHeld());
  host.SendOwedReleases();
  EXPECT_THAT(ecu->Written("FORCE"), ElementsAre(0, 0));
  EXPECT_THAT(Errors(), ElementsAre(HOST_ERR_DATA, HOST_ERR_DATA));

  EXPECT_TRUE(hold.ReleaseThrough(send));
  EXPECT_FALSE(hold.IsHeld());
}

// A release that went out is awaited until the host has answered every transmission of its variable up to
// its own. An ERR for one of them makes it owed; one still awaited goes again at unloading; forcing the
// engine again forgets it.
TEST_F(HostServices, AReleaseIsAwaitedUntilItsTransmissionIsAnswered) {
  ecu->Add("FORCE", "Command", 1);
  EngineHold hold(host, {{"FORCE", 0}});
  const auto force = [&] {
    hold.Force();
    host.WriteHostInt("FORCE", 1);
    host.SendHostCommand("FORCE");
  };
  force();
  EXPECT_TRUE(hold.Release());
  host.HearTransmitted("FORCE");  // The forcing one's.
  host.HearTransmissionFailed("FORCE");
  host.SendOwedReleases();
  EXPECT_THAT(ecu->Transmitted("FORCE"), ElementsAre(1, 0, 0));
  host.HearTransmitted("FORCE");
  host.SendOwedReleases();
  host.HearTransmissionFailed("FORCE");  // Nothing is awaited any more.
  host.SendReleasesBeforeUnloading();
  EXPECT_THAT(ecu->Transmitted("FORCE"), ElementsAre(1, 0, 0));

  force();
  EXPECT_TRUE(hold.Release());
  force();
  host.HearTransmissionFailed("FORCE");
  host.SendOwedReleases();
  EXPECT_THAT(ecu->Transmitted("FORCE"), ElementsAre(1, 0, 0, 1, 0, 1));
  EXPECT_TRUE(hold.Release());
  host.SendReleasesBeforeUnloading();
  EXPECT_THAT(ecu->Transmitted("FORCE"), ElementsAre(1, 0, 0, 1, 0, 1, 0, 0));

  // An ERR from inside the release's own transmission.
  ecu->Forget();
  force();
  host.HearTransmitted("FORCE");
  ecu->On(HOST_TRANSFER, "FORCE", [&](const Request&) {
    host.HearTransmissionFailed("FORCE");
    return std::nullopt;
  });
  EXPECT_TRUE(
      hold.ReleaseThrough([&] { return host.WriteHostInt("FORCE", 0) && host.SendHostCommand("FORCE"); }));
  ecu->Behave();
  host.SendOwedReleases();
  EXPECT_THAT(ecu->Transmitted("FORCE"), ElementsAre(1, 0, 0));
  EXPECT_THAT(Errors(), IsEmpty());
}

// What the machine was last sent of a command that a plug-in stops by words of its own. A FEM may come from
// inside the word's own transmission.
TEST_F(HostServices, ACommandFiresUntilAStopIsConfirmed) {
  ecu->Add("TEST", "Test table", 0);
  EXPECT_TRUE(host.SendCommandWord("TEST", true));
  EXPECT_TRUE(host.SendCommandWord("TEST", false));
  EXPECT_TRUE(host.CommandFires("TEST"));
  EXPECT_TRUE(host.IsStopAwaited("TEST"));
  host.HearTransmitted("TEST");
  host.HearTransmissionFailed("TEST");
  EXPECT_TRUE(host.CommandFires("TEST"));
  EXPECT_FALSE(host.IsStopAwaited("TEST"));

  ecu->Refuse(HOST_TRANSFER, "TEST", HOST_ERR_TRANSFER);
  EXPECT_FALSE(host.SendCommandWord("TEST", false));
  EXPECT_FALSE(host.IsStopAwaited("TEST"));
  ecu->Behave();
  ecu->On(HOST_TRANSFER, "TEST", [&](const Request&) {
    host.HearTransmitted("TEST");
    return std::nullopt;
  });
  EXPECT_TRUE(host.SendCommandWord("TEST", false));
  EXPECT_FALSE(host.CommandFires("TEST"));
  EXPECT_THAT(Errors(), ElementsAre(HOST_ERR_TRANSFER));
}

// The host owes no answer to every word, nor in order: a stop that is last sent is confirmed only by a FEM
// with no ERR since it went, and any ERR while it is last makes it owed again.
TEST_F(HostServices, AnErrWhileAStopIsLastMakesItOwedWhicheverWordItBelongsTo) {
  ecu->Add("TEST", "Test table", 0);
  EXPECT_TRUE(host.SendCommandWord("TEST", false));  // Never answered.
  EXPECT_FALSE(host.CommandFires("TEST"));
  EXPECT_TRUE(host.SendCommandWord("TEST", true));
  host.HearTransmitted("TEST");
  EXPECT_TRUE(host.CommandFires("TEST"));
  EXPECT_TRUE(host.SendCommandWord("TEST", false));
  host.HearTransmissionFailed("TEST");
  EXPECT_TRUE(host.CommandFires("TEST"));
  EXPECT_FALSE(host.IsStopAwaited("TEST"));
  // A FEM after that ERR may be any earlier word's.
  host.HearTransmitted("TEST");
  EXPECT_TRUE(host.CommandFires("TEST"));
  EXPECT_THAT(host.FiringCommands(), ElementsAre("TEST"));

  // A stop too many: one that seemed confirmed is owed again at an ERR.
  EXPECT_TRUE(host.SendCommandWord("TEST", false));
  host.HearTransmitted("TEST");
  EXPECT_FALSE(host.CommandFires("TEST"));
  host.HearTransmissionFailed("TEST");
  EXPECT_TRUE(host.CommandFires("TEST"));
  EXPECT_THAT(Errors(), IsEmpty());
}

// A resend goes once in each export call, an inner call having a turn of its own; outside any, always.
TEST_F(HostServices, AResendTakesOneTurnInEachCall) {
  EXPECT_TRUE(host.TakeResendTurn("TEST"));
  EXPECT_TRUE(host.TakeResendTurn("TEST"));
  {
    const Host::ExportCall outer(&host, nullptr);
    EXPECT_TRUE(host.TakeResendTurn("TEST"));
    EXPECT_FALSE(host.TakeResendTurn("TEST"));
    EXPECT_TRUE(host.TakeResendTurn("OTHER"));
    {
      const Host::ExportCall inner(&host, nullptr);
      EXPECT_TRUE(host.TakeResendTurn("TEST"));
    }
    EXPECT_FALSE(host.TakeResendTurn("TEST"));
  }
  EXPECT_TRUE(host.TakeResendTurn("TEST"));
}

TEST_F(HostServices, ClassifyingIsSilentOnlyForAnUnknownName) {
  EXPECT_FALSE(host.IsReceived("X"));
  ecu->Add("X", "").status = static_cast<AttributeClass>(0x98000001);
  EXPECT_EQ(host.ClassifyHostVariable("X", Strictness::Lenient), Availability::Usable);
  EXPECT_EQ(host.ClassifyHostVariable("X", Strictness::Strict), Availability::InError);
  EXPECT_THAT(Errors(), IsEmpty());

  ecu->Refuse(HOST_GET_VAR_STATUS, {}, HOST_ERR_RIGHTS);
  EXPECT_FALSE(host.IsReceived("X"));
  EXPECT_THAT(Errors(), ElementsAre(HOST_ERR_RIGHTS));
}

TEST_F(HostServices, ANameIsFoundByScanningWhenTheHostCannotGiveIt) {
  ecu->Add("FIRST", "");
  ecu->Add("SECOND", "");
  ecu->Refuse(HOST_GET_VAR_NAME);
  EXPECT_EQ(host.GetVariableName(ecu->Id("SECOND")), "SECOND");
  EXPECT_FALSE(host.GetVariableName(5));
  // A failed look-up of an identifier must not pass for "no variable".
  ecu->Refuse(HOST_GET_VAR_ID);
  EXPECT_FALSE(host.GetVariableName(kNoVariable));
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(HostServices, PackedArguments) {
  ecu->AddMap("M", "").position = static_cast<int>(0xFFFF8003);
  EXPECT_EQ(host.ReadHostMapPosition("M")->first, -1);
  EXPECT_EQ(host.ReadHostMapPosition("M")->second, 0x8003);

  host.ReadHostValueTextA("M", 9, true, 0x12345, 7);
  EXPECT_THAT(ecu->Requests(HOST_FORMAT_VALUE, "M"),
              ElementsAre(Payload::Integers({static_cast<int>(0xFFFF0007), 9, 1})));
  host.ApplyHostMapInputs("M", kNoVariable, kNoVariable);
  EXPECT_THAT(ecu->Requests(HOST_APPLY_MAP_INPUTS, "M"), ElementsAre(Payload::Integers({-1, -2})));
}

TEST_F(HostServices, TheCursorAxisIsTheOneAxisThatTheCursorStandsOn) {
  Variable& map = ecu->AddMap("M", "");
  map.verticalInput = 11;
  map.horizontalInput = 12;
  map.alternateVerticalInput = 21;
  map.alternateHorizontalInput = 22;
  const auto axis = [&](int position) {
    map.position = position;
    const auto found = ReadCursorAxis(host, "M");
    return found ? std::tuple(found->vertical, found->point, found->input.value_or(0))
                 : std::tuple(false, -1, -1);
  };
  EXPECT_EQ(axis(static_cast<int>(0xFFFF0002)), std::tuple(true, 2, 11));
  EXPECT_EQ(axis(0x0003FFFF), std::tuple(false, 3, 12));
  for (const int offAxis : {-1, 0x00030002}) EXPECT_EQ(axis(offAxis), std::tuple(false, -1, -1)) << offAxis;
  map.hasAlternateInputs = true;
  EXPECT_EQ(axis(static_cast<int>(0xFFFF0002)), std::tuple(true, 2, 21));
  EXPECT_EQ(axis(0x0003FFFF), std::tuple(false, 3, 22));

  ecu->Add("V", "");
  EXPECT_FALSE(ReadCursorAxis(host, "V"));
  EXPECT_FALSE(ReadCursorAxis(host, "NONE"));
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(HostServices, ANegativeRightsLevelGivesNoRights) {
  for (const auto& [level, full] : {std::pair(0, true), {5, true}, {6, false}, {-1, false}}) {
    ecu->rights = level;
    EXPECT_EQ(host.HasFullRights(), full) << level;
  }
}

TEST_F(HostServices, WithoutAnEntryEveryCallFails) {
  Host orphan(nullptr, kLiveSlot);
  EXPECT_FALSE(orphan.ReadHostVersion());
  EXPECT_FALSE(orphan.WriteHostInt("X", 1));
  EXPECT_EQ(orphan.GetMachineName(), L"Machine");
}

}  // namespace
}  // namespace orv::sim
