// What the machine was last sent, when the host answers the test table's transmissions late, out of order,
// from inside the request, or not at all.

#include <deque>

#include "resource.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kTable[] = "TAB_TMO";
constexpr char kTag[] = "TTAB_TMO";

EcuTable Words(Word command, Word time = 0, Word period = 0) { return {8, command, time, period}; }
const EcuTable kStop = Words(0x8000);
const EcuTable kRunA = Words(0xA000, 10000, 1000);

// How the host answers one transmission of the test table.
enum class Answer {
  Fem,         // After the call.
  Lost,        // ERR after the call; the machine never got it.
  LostInside,  // The same, with the ERR from inside the request.
  Never,       // The machine got it; no answer comes.
};

// Past this depth the host stops coming back in: a plug-in that recurses without end fails its test, not
// the test program.
constexpr int kDeepestNesting = 20;

class OrvTmoAnswers : public PluginTest {
 protected:
  OrvTmoAnswers() : PluginTest("OrvTmo") {}

  // The transmissions of the test table from now on are answered as `answers` say, in order, and those
  // beyond it as `then`.
  void AnswerTransmissions(const std::vector<Answer>& first, Answer then = Answer::Fem) {
    host.intercept = [this, answers = std::deque(first.begin(), first.end()), then](
                         const Request& request, const std::function<Response()>& serve) mutable {
      if (request.service != HOST_TRANSFER || request.name != kTable || request.data.integer() != kTransmit)
        return serve();
      ++transmissions;
      Answer answer = then;
      if (!answers.empty()) answer = answers.front(), answers.pop_front();
      if (depth_ >= kDeepestNesting) answer = Answer::Fem;
      ++depth_;
      const Response response = Serve(request, answer, serve);
      --depth_;
      return response;
    };
  }

  // On a new machine, a test that fires injection A; `then` goes on in its dialog.
  void FireInjectionA(const Script& then) {
    RunModule();
    Begin("DEBSETTMO", kTag, [&](Dialog& dialog) {
      host.SetConnected(ecu(), false), host.SetConnected(ecu(), true);
      dialog.Click(IDC_INJECTION_A);
      dialog.Click(IDC_RUN_STOP);
      then(dialog);
    });
  }

  void Tick() {
    host.Tick(ecu(), 100);
    Settle();
  }

  // What the machine fires now, by the last table it got.
  EcuTable Sent() const {
    const Payload* sent = ecu().Sent(kTable);
    return sent ? sent->words() : EcuTable{};
  }

  int transmissions = 0;  // Of the test table, however answered.

 private:
  Response Serve(const Request& request, Answer answer, const std::function<Response()>& serve) {
    switch (answer) {
      case Answer::Fem: return serve();
      case Answer::Lost: return host.Lose(ecu().slot(), request);
      case Answer::LostInside: return host.Deliver(ecu().slot(), request, SimulatedHost::Answer::LostInside);
      case Answer::Never: return host.Deliver(ecu().slot(), request, SimulatedHost::Answer::Never);
    }
    return serve();
  }

  int depth_ = 0;
};

// The open word, the run word, the stop at the host's RST, then each resend. Whatever the host answers, a
// stop goes again only at a later call, once in each, until one is confirmed.
TEST_F(OrvTmoAnswers, AStopThatFailsGoesAgainOnceAtEachLaterCall) {
  using enum Answer;
  const struct {
    const char* name;
    std::vector<Answer> answers;
    Answer then;
    int stopsAtReset;
    int stopsAfterTicks;  // With those at the reset.
    bool stoppedByReset;  // The machine got the stop that the RST sent.
  } cases[] = {
      // The run word's FEM is not the open word's, and the stop's ERR not the run word's.
      {"the open word never answered, the stop lost", {Never, Fem, Lost}, Fem, 1, 2, false},
      {"the stop lost from inside its transmission", {Fem, Fem, LostInside}, Fem, 1, 2, false},
      // After the action, the host answers nothing: the resend is awaited.
      {"every stop lost from inside its transmission", {Fem, Fem}, LostInside, 1, 2, false},
      {"every answer late and in order", {}, Fem, 1, 1, true},
      // Once the machine got a stop, none is owed: nothing tells that it did not.
      {"the stop never answered", {Fem, Fem, Never}, Fem, 1, 1, true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    NewMachine();
    AnswerTransmissions(test.answers, test.then);
    int before = 0;
    FireInjectionA([&](Dialog&) {
      before = transmissions;
      Reset();
    });
    EXPECT_EQ(transmissions - before, test.stopsAtReset);
    Settle();
    EXPECT_EQ(Sent(), test.stoppedByReset ? kStop : kRunA);
    for (int tick = 0; tick < 3; ++tick) Tick();
    EXPECT_EQ(transmissions - before, test.stopsAfterTicks);
    if (test.then != LostInside) {
      EXPECT_EQ(Sent(), kStop);
    }
    host.intercept = nullptr;
    Messages();
  }
}

// Part of the test's protocol: the error's code and text come first, and its box holds no other.
TEST_F(OrvTmoAnswers, AnErrorUnderTheDialogIsReadFirstAndNestsNoBoxes) {
  NewMachine();
  int depth = 0, deepest = 0;
  user.duringEveryMessage = [&] {
    const int outer = std::exchange(depth, depth + 1);
    deepest = std::max(deepest, depth);
    if (depth < 5) Settle();
    depth = outer;
  };
  FireInjectionA([&](Dialog& dialog) {
    Settle();
    // Every transmission from the stop on is lost, its ERR coming later.
    ecu()[kTable].errorCode = 3;
    AnswerTransmissions({}, Answer::Lost);
    dialog.Click(IDC_RUN_STOP);
    const int stops = transmissions;
    int stopsAtCode = -1;
    ecu().On(HOST_GET_ERROR_CODE, kTable, [&](const Request&) -> std::optional<Response> {
      if (stopsAtCode < 0) stopsAtCode = transmissions;
      return std::nullopt;
    });
    ecu().Forget();
    Settle();
    EXPECT_EQ(stopsAtCode, stops);
    EXPECT_THAT(
        ecu().Steps(
            {{HOST_GET_ERROR_CODE, "code"}, {HOST_GET_ERROR_TEXT, "text"}, {HOST_WRITE_VALUE, "write"}},
            {kTable}),
        ElementsAre("code TAB_TMO", "text TAB_TMO"));
  });
  user.duringEveryMessage = nullptr;
  EXPECT_EQ(deepest, 1);
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Final transmission error\nNo answer from the machine\n"
                                                "Action aborted")));
  host.intercept = nullptr;
  Tick();
  EXPECT_EQ(Sent(), kStop);
}

// The user saw the first refusal; the retries at each tick show nothing, also when a tick comes inside
// that box.
TEST_F(OrvTmoAnswers, RetriesOfARefusedStopAreSilent) {
  for (const HostService refused : {HOST_WRITE_VALUE, HOST_GET_LINK_STATE}) {
    SCOPED_TRACE(refused == HOST_WRITE_VALUE ? "the write refused" : "the link state refused");
    NewMachine();
    int depth = 0;
    user.duringEveryMessage = [&] {
      if (depth < 3) ++depth, host.Tick(ecu(), 100), --depth;
    };
    FireInjectionA([&](Dialog&) {
      ecu().Refuse(refused, refused == HOST_WRITE_VALUE ? kTable : "");
      Reset();
    });
    Settle();
    for (int tick = 0; tick < 3; ++tick) Tick();
    // A link state that cannot be read is asked silently, and holds no stop back: one too many harms nothing.
    const bool writeRefused = refused == HOST_WRITE_VALUE;
    EXPECT_THAT(Messages(), SizeIs(writeRefused ? 1 : 0));
    EXPECT_EQ(Sent(), writeRefused ? kRunA : kStop);
    user.duringEveryMessage = nullptr;
    ecu().Behave();
    Tick();
    EXPECT_EQ(Sent(), kStop);
    EXPECT_THAT(Messages(), IsEmpty());
  }
}

// The dialog counts the command as stopped once its stop was accepted. One whose ERR came from inside goes on
// being owed under the dialog, and the next call sends it again; one not yet answered goes again at the
// host's RST, which ends the test.
TEST_F(OrvTmoAnswers, AStopUnderTheDialogGoesAgainAtTheNextCallThatMaySend) {
  const struct {
    const char* name;
    Answer stop;
    bool reset;  // Else a tick.
  } cases[] = {
      {"lost from inside, then a tick", Answer::LostInside, false},
      {"lost from inside, then the host's RST", Answer::LostInside, true},
      {"lost, and the host's RST before its ERR", Answer::Lost, true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    NewMachine();
    AnswerTransmissions({Answer::Fem, Answer::Fem, test.stop});
    FireInjectionA([&](Dialog& dialog) {
      dialog.Click(IDC_RUN_STOP);
      EXPECT_EQ(dialog.Text(IDC_RUN_STOP), "RUN test injection A");
      EXPECT_EQ(Sent(), kRunA);
      if (test.reset) return Reset();
      host.Tick(ecu(), 100);
      EXPECT_EQ(Sent(), kStop);
      EXPECT_TRUE(dialog.IsOpen());
      dialog.Ok();
    });
    // The exit word goes after a test that was left.
    EXPECT_EQ(Sent(), test.reset ? kStop : Words(0));
    Settle();
  }
}

// What an earlier configuration left firing is the slot's to stop, though the new one never named its table.
TEST_F(OrvTmoAnswers, AFailedLoadStillStopsWhatAnEarlierOneLeftFiring) {
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"a tick", [&] { Tick(); }},
      {"CON", [&] { host.SetConnected(ecu(), true); }},
      {"unloading", [&] { host.Unload(plugin); }},  // The last: nothing is loaded after it.
  };
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    NewMachine();
    FireInjectionA([&](Dialog&) {
      ecu().Refuse(HOST_WRITE_VALUE, kTable);
      Reset();
    });
    Close();
    ecu().userValues["VALUSER_LSTSEL"] = 0;
    RunModule();
    Settle();
    ecu().Behave();
    EXPECT_EQ(Sent(), kRunA);
    step();
    EXPECT_EQ(Sent(), kStop);
    Messages();
  }
}

// A refused write may leave the host holding the word it refused; the stop is then written, not the host's
// word transmitted.
TEST_F(OrvTmoAnswers, AStopAfterARefusedRunWordIsWrittenAgain) {
  NewMachine();
  AnswerTransmissions({Answer::Fem, Answer::Fem, Answer::Lost});
  FireInjectionA([&](Dialog& dialog) {
    dialog.Click(IDC_RUN_STOP);
    Settle();
    Messages();
    ecu().On(HOST_WRITE_VALUE, kTable, [&](const Request& request) -> std::optional<Response> {
      ecu()[kTable].value = request.data;
      return Refusal(HOST_ERR_DATA);
    });
    dialog.Click(IDC_INJECTION_A + 1);
    dialog.Click(IDC_RUN_STOP);
    EXPECT_EQ(dialog.Text(IDC_RUN_STOP), "RUN test injection B");
    ecu().Behave();
    Reset();
  });
  Settle();
  EXPECT_EQ(Sent(), kStop);
  EXPECT_THAT(ecu().Transmitted(kTable), Not(Contains(Words(0xA001, 10000, 1000))));
  Messages();
}

}  // namespace
}  // namespace orv::sim
