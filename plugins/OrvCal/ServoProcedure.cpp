#include "ServoProcedure.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace orv::cal {
namespace {

constexpr Milliseconds kNeutralTime = 500;
constexpr Milliseconds kAveragingTime = 500;

constexpr Tension kUpperRail = 5000;
constexpr Tension kSmallestJump = 2000;
constexpr Tension kInwardShift = 50;
constexpr Tension kShiftAfterJump = 100;

// Away from a rail by half the distance to it, and by `most` at most.
Tension ShiftedUp(Tension tension, Tension most) { return tension + std::min(tension / 2, most); }
Tension ShiftedDown(Tension tension, Tension most) {
  return tension - std::min((kUpperRail - tension) / 2, most);
}

Command Ramp(Command target, Milliseconds elapsed, Milliseconds duration) {
  return kNeutral +
         (target - kNeutral) * static_cast<int>(std::min(elapsed, duration)) / static_cast<int>(duration);
}

}  // namespace

void ServoProcedure::Choose(const ServoCommandType& type) {
  type_ = type;
  lastCommand_ = kNeutral;
}

TickResult ServoProcedure::Tick(Milliseconds now, Tension tension) {
  now_ = now;
  previous_ = std::exchange(present_, tension);
  switch (step_) {
    case Step::Idle: break;
    case Step::Start: return BeginRun();
    case Step::Neutral: return Rest();
    case Step::Moving: return HasJumped() ? TurnBack() : Move();
    case Step::Averaging: return HasJumped() ? TurnBack() : TakeAverage();
    case Step::Recovering: return Recover();
    case Step::FinalCheck: return CheckMovement();
  }
  return {};
}

TickResult ServoProcedure::BeginRun() {
  isClosing_ = opening_.jumped = closing_.jumped = false;
  window_ = {};
  Enter(Step::Neutral);
  return {Write(kNeutral)};
}

TickResult ServoProcedure::Rest() {
  Track();
  if (elapsed() >= kNeutralTime) Enter(Step::Moving);
  return {};
}

TickResult ServoProcedure::Move() {
  Track();
  const Command target = isClosing_ ? type_.close : type_.open;
  const Command command = type_.soft ? target : Ramp(target, elapsed(), type_.phaseTime / 2);
  if (elapsed() >= type_.phaseTime) {
    average_ = Average(present_);
    Enter(Step::Averaging);
  }
  return Drive(command);
}

TickResult ServoProcedure::TakeAverage() {
  if (elapsed() >= kAveragingTime) return EndHalf(average_.value());
  Track();
  average_.Add(present_);
  return {};
}

TickResult ServoProcedure::TurnBack() {
  window_ = present_ > previous_ ? Window{0, (window_.low + present_) / 2}
                                 : Window{(window_.high + present_) / 2, kUpperRail};
  half().jumped = true;
  Enter(Step::Recovering);
  return {Write(kNeutral)};
}

TickResult ServoProcedure::Recover() {
  const bool isBack = window_.low <= present_ && present_ <= window_.high;
  if (!isBack && elapsed() < type_.phaseTime) return Drive(isClosing_ ? type_.open : type_.close);
  const bool jumpedUp = window_.low == 0;
  return EndHalf(jumpedUp ? ShiftedUp(present_, kShiftAfterJump) : ShiftedDown(present_, kShiftAfterJump));
}

TickResult ServoProcedure::EndHalf(Tension end) {
  half().end = end;
  const bool wasClosing = std::exchange(isClosing_, true);
  if (wasClosing && rawTension_) ShiftInward();
  window_ = {};
  Enter(wasClosing ? Step::FinalCheck : Step::Neutral);
  return {.command = Write(kNeutral), .newMinimum = wasClosing, .newMaximum = true};
}

TickResult ServoProcedure::CheckMovement() {
  const Travel ends = travel();
  const Tension middle = (ends.minimum + ends.maximum) / 2;
  const bool hasOpened = ends.span() > 0 && (ends.IsRising() ? present_ > middle : present_ < middle);
  if (!hasOpened && elapsed() < type_.phaseTime) return Drive(type_.open);
  Stop();
  return {kRelease};
}

bool ServoProcedure::HasJumped() const {
  return rawTension_ && type_.soft && std::abs(present_ - previous_) >= kSmallestJump;
}

void ServoProcedure::Track() {
  window_ = {std::min(window_.low, present_), std::max(window_.high, present_)};
}

// An end found after a jump has had its shift. Neither end moves if they would meet.
void ServoProcedure::ShiftInward() {
  const bool rising = travel().IsRising();
  Half& lower = rising ? closing_ : opening_;
  Half& higher = rising ? opening_ : closing_;
  const Tension low = lower.jumped ? lower.end : ShiftedUp(lower.end, kInwardShift);
  const Tension high = higher.jumped ? higher.end : ShiftedDown(higher.end, kInwardShift);
  if (low >= high) return;
  lower.end = low;
  higher.end = high;
}

void ServoProcedure::Enter(Step step) {
  step_ = step;
  stepStartTime_ = now_;
}

TickResult ServoProcedure::Drive(Command command) {
  return command == lastCommand_ ? TickResult{} : TickResult{Write(command)};
}

}  // namespace orv::cal
