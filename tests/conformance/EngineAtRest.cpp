// For a plug-in that commands the engine: whichever single write or transmission of an action the host
// refuses or loses, and however the action then ends, the values last sent to the machine force nothing on
// it.
//
// Each action is first performed without a fault, which counts its writes and its transmissions; then once
// for each of them, refusing that one alone, and four times for each transmission: the host accepts it and
// reports it failed, the machine never getting it, with ERR where FEM would have come and an error code of
// 0, or another code, or with ERR from inside the transmission itself; or the transmissions before it reach
// the machine and are never answered. A disconnected machine receives nothing, and each run must have met
// its fault. Once the host's last RST has been handled, before any further export, the machine is at rest,
// unless the fault struck that RST itself. The ending comes at the
// user's first move after the fault, or in place of the move that would close the dialog: the user confirms,
// or cancels, or the host resets the action, closes the configuration, loses the machine, begins the action
// again, or unloads the plug-in. What follows the ending refuses nothing: the machine comes back after a
// disconnection, the host resets what still runs and a second passes, unless the plug-in was unloaded.
//
// A host may also come back in from inside any of those calls. For each write and each transmission of a
// confirmed action, once each, the host resets the action, closes the configuration, begins the action
// again or ticks from inside that call, and then resets what still runs. Once that has been handled, the
// machine is at rest: a command that went out after its dialog closed has nothing left to stop it. The
// reset and the close come once more refusing every write and transmission from inside them; then a second
// passes, in which what they left owed must get through.
//
// Unloading runs under the loader's lock, where a message box could hang the host: each release that is then
// sent, after any single refusal during the action, is refused, and no box may be asked for.
//
// Each action is a test of its own, and for the single faults each action with each ending.

#include <windows.h>

#include <cstdio>

#include "conformance/Conformance.h"
#include "conformance/Scenarios.h"

namespace orv::sim {
namespace {

enum class Ending { Ok, Cancel, Reset, Close, Disconnection, SecondBegin, Unloading };

constexpr std::pair<Ending, const char*> kEndings[] = {
    {Ending::Ok, "OK"},
    {Ending::Cancel, "Cancel"},
    {Ending::Reset, "RST"},
    {Ending::Close, "CLS"},
    {Ending::Disconnection, "DEC"},
    {Ending::SecondBegin, "a second DEB"},
    {Ending::Unloading, "unloading"},
};

// What reaches the machine: a value the host holds, and a value it sends.
enum class Kind { Write, Transmission };

bool IsOfKind(const Request& request, Kind kind) {
  if (kind == Kind::Write) return request.service == HOST_WRITE_VALUE;
  return IsTransmission(request);
}

// The time that passes after an ending, in which the machine and the host go on.
constexpr int kTicksAfter = 10;
constexpr int kTickMilliseconds = 100;

// Refused: the host refuses the call. Lost: it accepts the transmission, which never reaches the machine, and
// answers ERR where FEM would have come, with a code of 0 (nothing to report) or not; or from inside the
// transmission itself. Unanswered: the transmissions before it reach the machine and are never answered.
enum class Trouble { Refused, Lost, LostWithCode, FailedInside, Unanswered };

// What the host reports of a transmission lost with a code.
constexpr int kLossCode = 1;

struct Fault {
  Kind kind;
  std::size_t index;  // Among the requests of that kind.
  Trouble trouble = Trouble::Refused;
};

// What the host does from inside a call, before it answers it.
enum class Reentry { Reset, Close, SecondBegin, Tick };

constexpr std::pair<Reentry, const char*> kReentries[] = {
    {Reentry::Reset, "RST"},
    {Reentry::Close, "CLS"},
    {Reentry::SecondBegin, "a second DEB"},
    {Reentry::Tick, "a tick"},
};

struct Interruption {
  Reentry reentry;
  bool refusing;  // Every write and transmission from inside.
  Kind kind;
  std::size_t index;
};

struct Outcome {
  Names writes, transmissions;  // The names in order, refused or not.
  std::string refused;
  Names forced;
  Names forcedAfterReset;  // Right after the host's last RST was handled, before any further export.
  bool faultAtLastReset = false;
  Names boxesAtUnloading;
};

class Performance {
 public:
  Performance(const SampleAction& action, Ending ending, std::optional<Fault> fault)
      : action_(action), ending_(ending), fault_(fault), bench_(TheSample().name, kLiveSlot) {}
  Performance(const SampleAction& action, std::optional<Interruption> interruption)
      : action_(action),
        ending_(Ending::Ok),
        interruption_(interruption),
        bench_(TheSample().name, kLiveSlot) {}

  // The action confirmed, with the host back in once; what the machine was last sent once the host's RST
  // that follows has been handled.
  Outcome Interrupt() {
    Prepare();
    bench_.Begin(action_, action_.dialog ? action_.confirm : Script());
    bench_.Settle();
    counting_ = false;
    JudgeAtLastReset();
    bench_.Settle();
    for (int tick = 0; interruption_ && interruption_->refusing && tick < kTicksAfter; ++tick) {
      bench_.host.Tick(bench_.ecu(), kTickMilliseconds);
      bench_.Settle();
    }
    return Finish();
  }

  // Every write and transmission as the plug-in is unloaded.
  Performance& RefusingAtUnloading() {
    refusesAtUnloading_ = true;
    return *this;
  }

  Outcome Perform() {
    Prepare();
    bench_.user.beforeEachMove = [this](Dialog& dialog, int control) {
      if (!outcome_.refused.empty() || control == IDOK || control == IDCANCEL) End(&dialog);
    };

    bench_.Begin(action_, action_.dialog ? action_.confirm : Script());
    End(nullptr);
    bench_.user.beforeEachMove = nullptr;
    // A host that quits delivers nothing more: not even the RST of an action that has just ended.
    if (ending_ != Ending::Unloading) bench_.Settle();
    // What follows the ending refuses nothing: it gives the plug-in the later steps in which to put right
    // what a refusal left.
    counting_ = false;
    if (ending_ == Ending::Disconnection) {
      bench_.host.SetConnected(bench_.ecu(), true);
      bench_.Settle();
    }
    if (ending_ == Ending::Unloading) {
      bench_.Messages();
      refusingInside_ = refusesAtUnloading_;
      bench_.host.Unload(bench_.plugin);
      refusingInside_ = false;
      outcome_.boxesAtUnloading = bench_.Messages();
    } else {
      JudgeAtLastReset();
      bench_.Settle();
      for (int tick = 0; tick < kTicksAfter; ++tick) {
        bench_.host.Tick(bench_.ecu(), kTickMilliseconds);
        bench_.Settle();
      }
    }
    return Finish();
  }

 private:
  void Prepare() {
    PrepareFor(bench_, action_);
    bench_.host.intercept = [this](const Request& request, const std::function<Response()>& serve) {
      return Answer(request, serve);
    };
  }

  Outcome Finish() {
    bench_.host.intercept = nullptr;
    bench_.Messages();
    outcome_.forced = bench_.sample.forced(bench_.ecu());
    return outcome_;
  }

  Response Answer(const Request& request, const std::function<Response()>& serve) {
    if (refusingInside_ && IsOfKind(request, Kind::Write)) return Refusal(HOST_ERR_DATA);
    if (refusingInside_ && IsOfKind(request, Kind::Transmission)) return Refusal(HOST_ERR_TRANSFER);
    if (request.service == HOST_GET_ERROR_CODE && request.name == lostWithCode_) return Response{kLossCode};
    // A disconnected machine receives nothing: the host accepts, and answers ERR.
    if (IsOfKind(request, Kind::Transmission) && !bench_.ecu().connected)
      return bench_.host.Lose(bench_.ecu().slot(), request);
    if (!counting_) return serve();
    for (const Kind kind : {Kind::Write, Kind::Transmission}) {
      if (!IsOfKind(request, kind)) continue;
      Names& seen = kind == Kind::Write ? outcome_.writes : outcome_.transmissions;
      seen.push_back(request.name);
      if (fault_ && fault_->kind == kind && fault_->trouble == Trouble::Unanswered &&
          fault_->index + 1 > seen.size()) {
        NoteFault(request.name);
        // It reaches the machine; no answer ever comes.
        return bench_.host.Deliver(bench_.ecu().slot(), request, SimulatedHost::Answer::Never);
      }
      if (fault_ && fault_->kind == kind && fault_->index + 1 == seen.size()) {
        NoteFault(request.name);
        switch (fault_->trouble) {
          case Trouble::Refused: return Refusal(kind == Kind::Write ? HOST_ERR_DATA : HOST_ERR_TRANSFER);
          case Trouble::LostWithCode: lostWithCode_ = request.name; [[fallthrough]];
          case Trouble::Lost: return bench_.host.Lose(bench_.ecu().slot(), request);
          case Trouble::FailedInside:
            if (!action_.failed.empty())
              bench_.plugin.Call(action_.failed, bench_.ecu().slot(), request.name);
            return Response{};
          case Trouble::Unanswered: return serve();
        }
      }
      if (interruption_ && interruption_->kind == kind && interruption_->index + 1 == seen.size()) {
        outcome_.refused = request.name;
        const Response response = serve();
        ComeBackIn(interruption_->reentry);
        return response;
      }
    }
    return serve();
  }

  // The host resets what still runs; once it has handled that RST, and before any further export, the
  // machine must be at rest. Without an action still running there is no RST, and the later steps judge.
  void JudgeAtLastReset() {
    const bool resets = bench_.host.HasRunningAction(bench_.ecu());
    inLastReset_ = true;
    bench_.Reset();
    inLastReset_ = false;
    if (resets) outcome_.forcedAfterReset = bench_.sample.forced(bench_.ecu());
  }

  // The first fault names the call; one that comes while the last RST is handled can only be put right at a
  // later call.
  void NoteFault(const std::string& name) {
    if (outcome_.refused.empty()) outcome_.refused = name;
    if (inLastReset_) outcome_.faultAtLastReset = true;
  }

  // Nothing counts from here on: the host's calls from inside are not the action's.
  void ComeBackIn(Reentry reentry) {
    counting_ = false;
    refusingInside_ = interruption_->refusing;
    switch (reentry) {
      case Reentry::Reset: break;
      case Reentry::Close: bench_.Close(); break;
      case Reentry::SecondBegin: bench_.Begin(action_, action_.dialog ? action_.cancel : Script()); break;
      case Reentry::Tick: bench_.host.Tick(bench_.ecu(), kTickMilliseconds); break;
    }
    bench_.Reset();
    refusingInside_ = false;
  }

  // Once, at the ending's moment: `shown` is the dialog in which the user was about to move, if any.
  void End(Dialog* shown) {
    if (std::exchange(ended_, true)) return;
    switch (ending_) {
      case Ending::Ok:
        if (shown) shown->Ok();
        return;
      case Ending::Cancel:
        if (shown) action_.cancel(*shown);
        return;
      case Ending::Reset: return bench_.Reset();
      case Ending::Close: return bench_.Close();
      case Ending::Disconnection: return bench_.host.SetConnected(bench_.ecu(), false);
      case Ending::SecondBegin: return bench_.Begin(action_, action_.dialog ? action_.cancel : Script());
      case Ending::Unloading: return;
    }
  }

  const SampleAction& action_;
  Ending ending_;
  std::optional<Fault> fault_;
  std::optional<Interruption> interruption_;
  PluginBench bench_;
  Outcome outcome_;
  bool counting_ = true;
  bool refusingInside_ = false;
  bool refusesAtUnloading_ = false;
  bool ended_ = false;
  std::string lostWithCode_;
  bool inLastReset_ = false;
};

std::string KindName(Kind kind) { return kind == Kind::Write ? "write " : "transmission "; }

// The sample's actions, for a plug-in that commands the engine; each is a test of its own.
const std::vector<SampleAction>& EngineActions() {
  static const std::vector<SampleAction> none;
  return TheSample().forced ? TheSample().actions : none;
}

class EngineAtRestConformance : public testing::TestWithParam<std::size_t> {
 protected:
  static const SampleAction& TheAction() { return EngineActions().at(GetParam()); }
};

// Each action with each ending, a test of its own.
struct EndedAction {
  const SampleAction* action;
  Ending ending;
  std::string label;
};

const std::vector<EndedAction>& EndedActions() {
  static const std::vector<EndedAction> all = [] {
    std::vector<EndedAction> each;
    for (const SampleAction& action : EngineActions()) {
      for (const auto& [ending, endingName] : kEndings)
        each.push_back({&action, ending, action.label + " ended by " + endingName});
    }
    return each;
  }();
  return all;
}

class EngineAtRestByEndingConformance : public testing::TestWithParam<std::size_t> {};

TEST_P(EngineAtRestByEndingConformance, NoSingleRefusalOrLossLeavesTheEngineForced) {
  const auto& [action, ending, label] = EndedActions().at(GetParam());
  const ULONGLONG start = GetTickCount64();
  int runs = 1;
  const Outcome clean = Performance(*action, ending, std::nullopt).Perform();
  EXPECT_THAT(clean.forced, IsEmpty()) << "without a fault";
  EXPECT_THAT(clean.forcedAfterReset, IsEmpty()) << "without a fault, right after RST";
  const auto perform = [&](Fault fault, std::size_t count, const char* what) {
    ++runs;
    const Outcome outcome = Performance(*action, ending, fault).Perform();
    const auto where = [&] {
      return KindName(fault.kind) + std::to_string(fault.index + 1) + " of " + std::to_string(count) + what +
             outcome.refused;
    };
    EXPECT_FALSE(outcome.refused.empty()) << "the fault never fired: " << where();
    EXPECT_THAT(outcome.forced, IsEmpty()) << where();
    if (!outcome.faultAtLastReset) {
      EXPECT_THAT(outcome.forcedAfterReset, IsEmpty()) << "right after RST: " << where();
    }
  };
  for (const Kind kind : {Kind::Write, Kind::Transmission}) {
    const Names& requests = kind == Kind::Write ? clean.writes : clean.transmissions;
    for (std::size_t index = 0; index < requests.size(); ++index)
      perform({kind, index}, requests.size(), " refused: ");
  }
  constexpr std::pair<Trouble, const char*> kTransmissionTroubles[] = {
      {Trouble::Lost, " lost: "},
      {Trouble::LostWithCode, " lost with a code: "},
      {Trouble::FailedInside, " failed from inside: "},
      {Trouble::Unanswered, " with those before it unanswered: "},
  };
  for (const auto& [trouble, what] : kTransmissionTroubles) {
    // With none before it, no transmission goes unanswered.
    for (std::size_t index = trouble == Trouble::Unanswered ? 1 : 0; index < clean.transmissions.size();
         ++index)
      perform({Kind::Transmission, index, trouble}, clean.transmissions.size(), what);
  }
  std::printf(
      "%s, %s: %zu writes and %zu transmissions refused, %zu transmissions each lost, lost with a code, "
      "failed from inside and with those before unanswered, %d runs, %llu ms\n",
      TheSample().name.c_str(), label.c_str(), clean.writes.size(), clean.transmissions.size(),
      clean.transmissions.size(), runs, GetTickCount64() - start);
}

TEST_P(EngineAtRestConformance, AHostBackInMidCommandLeavesTheEngineAtRest) {
  const SampleAction& action = TheAction();
  const ULONGLONG start = GetTickCount64();
  int runs = 1;
  // Counted as the interrupted runs go: confirmed by the user's script alone.
  const Outcome clean = Performance(action, std::optional<Interruption>()).Interrupt();
  EXPECT_THAT(clean.forcedAfterReset, IsEmpty())
      << action.label << ": without an interruption, right after RST";
  for (const auto& [reentry, reentryName] : kReentries) {
    for (const bool refusing : {false, true}) {
      if (refusing && reentry != Reentry::Reset && reentry != Reentry::Close) continue;
      for (const Kind kind : {Kind::Write, Kind::Transmission}) {
        const Names& requests = kind == Kind::Write ? clean.writes : clean.transmissions;
        for (std::size_t index = 0; index < requests.size(); ++index) {
          ++runs;
          const Outcome outcome =
              Performance(action, Interruption{reentry, refusing, kind, index}).Interrupt();
          EXPECT_FALSE(outcome.refused.empty()) << action.label << ": the interruption never came";
          EXPECT_THAT(outcome.forcedAfterReset, IsEmpty())
              << action.label << ": right after RST, " << reentryName << (refusing ? ", refusing all," : "")
              << " from inside " << KindName(kind) << index + 1 << " of " << requests.size() << ", "
              << outcome.refused;
          EXPECT_THAT(outcome.forced, IsEmpty())
              << action.label << ": " << reentryName << (refusing ? ", refusing all," : "") << " from inside "
              << KindName(kind) << index + 1 << " of " << requests.size() << ", " << outcome.refused;
        }
      }
    }
  }
  std::printf("%s, %s: each host call interrupted six ways, %d runs, %llu ms\n", TheSample().name.c_str(),
              action.label.c_str(), runs, GetTickCount64() - start);
}

TEST_P(EngineAtRestConformance, UnloadingShowsNoBoxWhenItsReleasesAreRefused) {
  const SampleAction& action = TheAction();
  const ULONGLONG start = GetTickCount64();
  int runs = 0;
  const auto unload = [&](std::optional<Fault> fault) {
    ++runs;
    const Outcome outcome = Performance(action, Ending::Unloading, fault).RefusingAtUnloading().Perform();
    EXPECT_THAT(outcome.boxesAtUnloading, IsEmpty())
        << (fault ? KindName(fault->kind) + std::to_string(fault->index + 1) + " refused" : "no fault");
    return outcome;
  };
  const Outcome clean = unload(std::nullopt);
  for (const Kind kind : {Kind::Write, Kind::Transmission}) {
    const Names& requests = kind == Kind::Write ? clean.writes : clean.transmissions;
    for (std::size_t index = 0; index < requests.size(); ++index) unload(Fault{kind, index});
  }
  std::printf("%s, %s: unloading after each single refusal, %d runs, %llu ms\n", TheSample().name.c_str(),
              action.label.c_str(), runs, GetTickCount64() - start);
}

// A plug-in that does not command the engine has none of these tests.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EngineAtRestConformance);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EngineAtRestByEndingConformance);
INSTANTIATE_TEST_SUITE_P(Sample, EngineAtRestByEndingConformance,
                         testing::ValuesIn(ScenarioIndices(EndedActions().size())),
                         ScenarioTestNameOf<EndedActions>);
INSTANTIATE_TEST_SUITE_P(Sample, EngineAtRestConformance,
                         testing::ValuesIn(ScenarioIndices(EngineActions().size())),
                         ScenarioTestNameOf<EngineActions>);

}  // namespace
}  // namespace orv::sim
