#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kEngineState[] = "ETAT_REGIME";
constexpr char kUsage[] = "ETAT_MOTEUR";

class R52Disp : public PluginTest {
 protected:
  explicit R52Disp(int language = kEnglish) : PluginTest("R52Disp", kLiveSlot, language) {}

  void SetEngineWord(std::uint32_t word) {
    ecu()["FLAG_RPMMES_0"].value = static_cast<int>(word & 0xFFFF);
    ecu()["FLAG_PHAMES_0"].value = static_cast<int>(word >> 16);
  }
  void StartEngineDisplay(const std::string& tag = "DENGSTA") { Call("DEBENGSTA", tag); }
  void StartRegulationDisplay(const std::string& tag = "DRGLSTA") { Call("DEBRGLSTA", tag); }

  Names TextsWritten(const std::string& variable) const {
    Names texts;
    for (const Payload& value : ecu().Written(variable)) texts.push_back(value.text());
    return texts;
  }
};

TEST_F(R52Disp, EngineTextsFollowTheBitsOfBothStatusWords) {
  const struct {
    std::uint32_t word;
    const char* engineState;
    const char* usage;
  } cases[] = {
      {0x8002, "Engine\tstopped\nFlywheel teeth\tnot seen", "Engine\tnot phased"},
      {0x4000, "Engine\tstarting\nFlywheel teeth\tseen", "Engine\tusage not ready"},
      {0x0800 | 0x1000, "Engine\trunning\nSynchronisation\tlost", "Engine\tusage not ready"},
      {0x2000 | 0x2 | 0x4,
       "Engine\trunning\nSynchronisation\tsearch againg\nMain phase mark\tnot used\n"
       "Auxiliary 1 phase mark\tnot used\nAuxiliary 2 phase mark\tnot used\n"
       "Auxiliary 3 phase mark\tnot used",
       "Engine\tphased"},
      {0x4 | 0x40 | 0x20000 | 0x40000 | 0x1000,
       "Engine\trunning\nSynchronisation\tcompleted\n"
       "Main phase mark\tfound\nAuxiliary 1 phase mark\tnot used\n"
       "Auxiliary 2 phase mark\tnot used\n"
       "Auxiliary 3 phase mark\tnot used",
       "Engine\tusage not ready"},
      // Each phase takes the first rule that applies: lost, stopped, teeth not seen, found.
      {0x8000 | 0x4 | 0x78 | 0x100000 | 0x2000000 | 0x40000000 | 0x20000000,
       "Engine\tstopped\nFlywheel teeth\tnot seen\nMain phase teeth\tnot fetched\n"
       "Auxiliary 1 phase mark\tlost\nAuxiliary 2 phase teeth\tnot fetched\nAuxiliary 3 phase teeth\tnot "
       "fetched",
       "Engine\tusage not ready"},
      {0x4 | 0x78 | 0x40000 | 0x2000000 | 0x40000000 | 0x20000000,
       "Engine\trunning\nFlywheel teeth\tseen\nMain phase mark\tnot found\nAuxiliary 1 phase teeth\tnot "
       "seen\n"
       "Auxiliary 2 phase teeth\tnot seen\nAuxiliary 3 phase mark\tfound",
       "Engine\tusage not ready"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << test.word);
    NewMachine();
    SetEngineWord(test.word);
    StartEngineDisplay();
    EXPECT_THAT(TextsWritten(kEngineState), ElementsAre(test.engineState));
    EXPECT_THAT(TextsWritten(kUsage), ElementsAre(test.usage));
  }
}

TEST_F(R52Disp, OnlyTheBitsThatATextShowsRewriteIt) {
  SetEngineWord(0x8002);
  StartEngineDisplay();
  const struct {
    std::uint32_t word;
    bool engineState, usage;
  } changes[] = {
      {0x8002 | 0x20, false, true},  // A phase mark used, but not phased.
      {0x8002 | 0x20 | 0x80000, false, false},
      {0x8002 | 0x20 | 0x80000 | 0x80, false, false},
      {0x0002 | 0x20 | 0x80000 | 0x80, true, false},  // Bit 15 is not among the usage bits.
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(testing::Message() << std::hex << change.word);
    ecu().Forget();
    SetEngineWord(change.word);
    Call("PHAENGSTA", "FLAG_PHAMES_0");
    EXPECT_EQ(TextsWritten(kEngineState).size(), change.engineState ? 1u : 0u);
    EXPECT_EQ(TextsWritten(kUsage).size(), change.usage ? 1u : 0u);
  }
}

TEST_F(R52Disp, TheFirstBuildWritesEveryTextWhateverTheWords) {
  SetEngineWord(0xFFFFFFFF);
  ecu()["FLAG_ETARGL_0"].value = -1;
  ecu()["FLAG_PRTTRQ_0"].value = -1;
  ecu()["FLAG_PRTSTP_0"].value = -1;
  StartEngineDisplay();
  StartRegulationDisplay();
  for (const char* text : {kEngineState, kUsage, "ETAT_REGUL", "ETAT_PRTTRQ", "ETAT_PRTSTP"})
    EXPECT_THAT(TextsWritten(text), SizeIs(1)) << text;
}

TEST_F(R52Disp, RegulationTexts) {
  const struct {
    const char* word;
    int value;
    const char* text;
    const char* expected;
  } cases[] = {
      {"FLAG_ETARGL_0", 0xC, "ETAT_REGUL",
       "Engine regulation state\nengine stopped by performed stop regulation"},
      {"FLAG_ETARGL_0", 0x7, "ETAT_REGUL",
       "Engine regulation state\nengine torque limitation in progress\nengine running forbidden\n"
       "engine stop regulation in progress"},
      {"FLAG_ETARGL_0", 0x10, "ETAT_REGUL",
       "Engine regulation state\nno torque or stop regulation in progress"},
      {"FLAG_PRTTRQ_0", 0x1, "ETAT_PRTTRQ", "Torque protection state\nno running torque protection"},
      {"FLAG_PRTTRQ_0", 0x1F00 | 0x41, "ETAT_PRTTRQ",
       "Torque protection state\nprotection performed by motorized throttle closing\n"
       "protection performed by turbo 1A and 1B pressure decrease\n"
       "protection performed by turbo 2 pressure decrease\n"
       "protection performed by turbo 1A and 1B speed decrease\n"
       "protection performed by turbo 2 speed decrease\n"
       "protection requested by exhaust temperature\nprotection requested by turbo 2 speed"},
      {"FLAG_PRTSTP_0", 0x80, "ETAT_PRTSTP",
       "Engine stop protection state\nno engine stop protection activated"},
      {"FLAG_PRTSTP_0", 0x41, "ETAT_PRTSTP",
       "Engine stop protection state\nstop activated by oil pressure too low\n"
       "stop activated by fuel pressure too low"},
  };
  StartRegulationDisplay();
  for (const auto& test : cases) {
    SCOPED_TRACE(test.expected);
    ecu().Forget();
    Change(test.word, test.value);
    EXPECT_THAT(TextsWritten(test.text), ElementsAre(test.expected));
    Change(test.word, test.value);
    EXPECT_THAT(TextsWritten(test.text), SizeIs(1));
  }
}

TEST_F(R52Disp, EachNotificationRebuildsOnlyItsOwnTextWhileItsDisplayIsShown) {
  Call("REGENGSTA", "FLAG_RPMMES_0");
  StartEngineDisplay();
  StartRegulationDisplay();
  ecu().Forget();
  ecu()["FLAG_PRTTRQ_0"].value = 0x100;
  ecu()["FLAG_PRTSTP_0"].value = 0x1;
  Call("VALTRQSTA", "FLAG_PRTSTP_0");
  Call("VALSTPSTA", "FLAG_PRTTRQ_0");
  EXPECT_THAT(ecu().Requests(HOST_WRITE_VALUE, {}), IsEmpty());

  Call("RSTRGLSTA", "DENGSTA");
  Call("VALTRQSTA", "FLAG_PRTTRQ_0");
  EXPECT_THAT(TextsWritten("ETAT_PRTTRQ"), SizeIs(1));
  Call("RSTRGLSTA", "DRGLSTA");
  Call("VALSTPSTA", "FLAG_PRTSTP_0");
  EXPECT_THAT(TextsWritten("ETAT_PRTSTP"), IsEmpty());
}

TEST_F(R52Disp, ARepeatedStartWarnsAndGoesOnUnderTheNewTag) {
  StartRegulationDisplay("DRGL1");
  StartEngineDisplay("DENG1");
  EXPECT_THAT(Messages(), IsEmpty());
  ecu().Forget();
  StartRegulationDisplay("DRGL2");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));
  for (const char* text : {"ETAT_REGUL", "ETAT_PRTTRQ", "ETAT_PRTSTP"})
    EXPECT_THAT(TextsWritten(text), SizeIs(1));

  // An engine display restarted writes only what changed since its last build.
  StartEngineDisplay("DENG2");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));
  EXPECT_THAT(TextsWritten(kEngineState), IsEmpty());
  Call("RSTENGSTA", "DENG1");
  SetEngineWord(0x8000);
  Call("REGENGSTA", "FLAG_RPMMES_0");
  EXPECT_THAT(TextsWritten(kEngineState), SizeIs(1));
  EXPECT_THAT(ecu().Ended(), IsEmpty());
}

TEST_F(R52Disp, AWordThatCannotBeReadChangesNothingAndAFailedWriteIsNotRepeated) {
  ecu().Refuse(HOST_READ_VALUE, "FLAG_PHAMES_0");
  StartEngineDisplay();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().Requests(HOST_WRITE_VALUE, {}), IsEmpty());

  ecu().Behave();
  ecu().Refuse(HOST_WRITE_VALUE, kEngineState);
  Call("PHAENGSTA", "FLAG_PHAMES_0");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(TextsWritten(kUsage), SizeIs(1));
  ecu().Behave();
  Call("PHAENGSTA", "FLAG_PHAMES_0");
  EXPECT_THAT(TextsWritten(kEngineState), IsEmpty());
}

TEST_F(R52Disp, OutputStageModes) {
  const struct {
    const char* symbol;
    int value;
    bool transition;
    const char* text;
  } cases[] = {
      {"CMDPSHPLL", 0, false, "OPEN_DRN"},     {"CMDPSHPLL", -5, false, "PSH_PULL"},
      {"CMDPKHLD", 3, false, "PEAK_HLD"},      {"CMDPKHLD", 0x7FFF, true, "->OP-DRN"},
      {"CMDPKHLD", 0x8000, true, "->STABLE"},  {"CMDPSHPLL", 0x8001, true, "->PSH_PL"},
      {"CMDPKHLD", 0x10000, true, "->PK_HLD"}, {"CMDPSHPLL", -1, true, "->OP-DRN"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(plugin.ValueText(test.symbol, test.value, test.transition), test.text)
        << test.symbol << ' ' << test.value;
  }
}

class R52DispInFrench : public R52Disp {
 protected:
  R52DispInFrench() : R52Disp(kFrench) {}
};

TEST_F(R52DispInFrench, TextsAreWrittenInTheHostsLanguage) {
  SetEngineWord(0x8002);
  StartEngineDisplay();
  EXPECT_THAT(TextsWritten(kUsage), ElementsAre("Moteur\tnon phas\xE9"));  // The host's code page.
  EXPECT_THAT(TextsWritten(kEngineState), ElementsAre("Moteur\tarr\xEAt\xE9\nDents du volant\tnon vues"));
}

}  // namespace
}  // namespace orv::sim
