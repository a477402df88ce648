#include <gmock/gmock.h>

#include <functional>
#include <map>

#include "MotorProcedure.h"
#include "ServoProcedure.h"

namespace orv::cal {
namespace {

using testing::ElementsAreArray;

using Timed = std::pair<Milliseconds, Command>;
using Trace = std::function<Tension(Milliseconds)>;

// Each tension holds from its time on.
Trace Steps(const std::map<Milliseconds, Tension>& steps) {
  return [steps](Milliseconds time) { return std::prev(steps.upper_bound(time))->second; };
}

// The host's clock wraps in the middle of the run.
template <class Procedure>
std::vector<Timed> RunThrough(Procedure& procedure, const Trace& tension, Milliseconds period = 100) {
  constexpr Milliseconds kStart = 0xFFFFF000;
  std::vector<Timed> commands;
  procedure.Start();
  for (Milliseconds time = 0; procedure.IsRunning() && time < 60000; time += period) {
    if (const auto command = procedure.Tick(kStart + time, tension(time)).command)
      commands.emplace_back(time, *command);
  }
  return commands;
}

TEST(OrvCalMotorProcedure, CommandsFollowFormAndStrength) {
  const struct {
    MotorForm form;
    int change;
    std::vector<Timed> commands;
  } cases[] = {
      {MotorForm::Throttle, 1, {{0, 32768}, {2500, 0}, {5000, 65535}}},
      {MotorForm::Motor, -1, {{0, 26115}, {2500, 6653}, {5000, 65535}}},
      {MotorForm::Throttle, -1, {{0, 26115}, {2500, 11519}, {4500, 0}, {6000, 65535}}},
      {MotorForm::Throttle, -10, {{0, 25231}, {2500, 11961}, {4500, 0}, {6000, 65535}}},
      {MotorForm::Motor, -60, {{0, 21299}, {2500, 11469}, {5000, 65535}}},
  };
  for (const auto& test : cases) {
    MotorProcedure procedure(test.form);
    procedure.ChangeStrength(test.change);
    EXPECT_EQ(RunThrough(procedure, Steps({{0, 1}})), test.commands);
  }
}

TEST(OrvCalMotorProcedure, AveragesHalfASecondWithoutTheTickThatEndsIt) {
  MotorProcedure procedure(MotorForm::Motor);
  RunThrough(procedure, Steps({{0, 9}, {2000, 4000}, {2400, 4504}, {2500, 9}, {4500, 500}, {5000, 9}}));
  EXPECT_EQ(procedure.travel(), (Travel{500, 4100}));
}

TEST(OrvCalMotorProcedure, EndsOnlyMoveInwardAndOverrideTheMargin) {
  for (const int inward : {1, -1}) {
    const auto from = [=](Tension rising) { return inward > 0 ? rising : 5000 - rising; };
    MotorProcedure procedure(MotorForm::Motor);
    EXPECT_FALSE(procedure.MoveMinimum(inward));
    RunThrough(procedure, Steps({{0, from(4500)}, {3000, from(500)}}));
    EXPECT_FALSE(procedure.MoveMinimum(-inward));
    EXPECT_FALSE(procedure.MoveMaximum(inward));
    EXPECT_TRUE(procedure.MoveMaximum(-inward));
    EXPECT_EQ(procedure.TravelWithMargin(), (Travel{from(540), from(4460)}));

    for (int i = 0; i < 200; ++i) procedure.MoveMinimum(inward);
    EXPECT_EQ(procedure.TravelWithMargin(), (Travel{from(700), from(4460)}));
    for (int i = 0; i < 5000; ++i) procedure.MoveMaximum(-inward);
    EXPECT_EQ(procedure.travel(), (Travel{from(700), from(700)}));
  }
}

TEST(OrvCalServoProcedure, SoftRunEndsWhenTheServoPassesTheMiddle) {
  ServoProcedure procedure(true);
  const Trace trace = Steps({{0, 4800}, {4100, 300}, {8200, 2550}, {8400, 2551}});
  EXPECT_THAT(RunThrough(procedure, trace), ElementsAreArray<Timed>({{0, 16384},
                                                                     {600, 24576},
                                                                     {4000, 16384},
                                                                     {4600, 8192},
                                                                     {8000, 16384},
                                                                     {8100, 24576},
                                                                     {8400, 65535}}));
  EXPECT_EQ(procedure.travel(), (Travel{350, 4750}));
}

TEST(OrvCalServoProcedure, StrongRunRampsClampsAndIgnoresJumps) {
  ServoProcedure procedure(true);
  procedure.Choose(kStrongCommand);
  EXPECT_THAT(RunThrough(procedure, Steps({{0, 4700}, {1000, 200}, {4000, 4700}}), 500),
              ElementsAreArray<Timed>({{0, 16384},
                                       {1000, 24576},
                                       {1500, 32768},
                                       {3000, 16384},
                                       {4000, 8192},
                                       {4500, 0},
                                       {6000, 16384},
                                       {6500, 32768},
                                       {8000, 65535}}));
  EXPECT_EQ(procedure.travel(), (Travel{4650, 250}));
}

TEST(OrvCalServoProcedure, EndsAreShiftedInward) {
  const struct {
    bool raw;
    Travel averaged, shifted;
  } cases[] = {
      {true, {60, 4980}, {90, 4970}},
      {true, {2000, 2100}, {2000, 2100}},
      {true, {kNoTension, kNoTension}, {}},
      {false, {300, 4800}, {300, 4800}},
  };
  for (const auto& test : cases) {
    ServoProcedure procedure(test.raw);
    RunThrough(procedure, Steps({{0, test.averaged.maximum}, {4100, test.averaged.minimum}}));
    EXPECT_EQ(procedure.travel(), test.shifted);
  }
}

TEST(OrvCalServoProcedure, AJumpWhileOpeningIsDrivenBack) {
  ServoProcedure procedure(true);
  const auto commands = RunThrough(
      procedure, Steps({{0, 3500}, {800, 4900}, {1000, 20}, {1300, 2459}, {1500, 4700}, {1600, 300}}));
  EXPECT_THAT(std::vector(commands.begin(), commands.begin() + 6),
              ElementsAreArray<Timed>(
                  {{0, 16384}, {600, 24576}, {1000, 16384}, {1100, 8192}, {1500, 16384}, {2100, 8192}}));
  EXPECT_EQ(procedure.travel(), (Travel{350, 4600}));
}

TEST(OrvCalServoProcedure, AJumpWhileClosingIsDrivenBackOrGivenUp) {
  ServoProcedure procedure(true);
  const auto commands =
      RunThrough(procedure, Steps({{0, 4800}, {4100, 40}, {7700, 4990}, {7900, 120}, {8000, 4000}}));
  EXPECT_THAT(std::vector(commands.end() - 4, commands.end()),
              ElementsAreArray<Timed>({{7700, 16384}, {7800, 24576}, {7900, 16384}, {8000, 65535}}));
  EXPECT_EQ(procedure.travel(), (Travel{180, 4750}));

  EXPECT_EQ(RunThrough(procedure, Steps({{0, 4800}, {4100, 40}, {5000, 3000}})).back(), Timed(11000, 65535));
  EXPECT_EQ(procedure.travel(), (Travel{3100, 4750}));
}

}  // namespace
}  // namespace orv::cal
