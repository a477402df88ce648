#include "MotorProcedure.h"

#include <algorithm>
#include <utility>

namespace orv::cal {
namespace {

constexpr Milliseconds kMoveTime = 2000;
constexpr Milliseconds kFullClosingTime = 1000;
constexpr Milliseconds kAveragingTime = 500;

// A reduced strength is a percentage of this distance from neutral, 60 % of the full command's.
constexpr int kReducedSwing = 9830;

bool IsWithin(Tension tension, Tension oneEnd, Tension otherEnd) {
  return std::min(oneEnd, otherEnd) <= tension && tension <= std::max(oneEnd, otherEnd);
}

}  // namespace

void MotorProcedure::Start() {
  step_ = Step::Start;
  travel_ = {};
}

TickResult MotorProcedure::Tick(Milliseconds now, Tension tension) {
  const Milliseconds elapsed = now - stepStartTime_;
  const bool averaging = step_ == Step::AveragingMaximum || step_ == Step::AveragingMinimum;
  if (averaging && elapsed < kAveragingTime) {
    average_.Add(tension);
    return {};
  }

  switch (step_) {
    case Step::Idle: break;
    case Step::Start: Enter(Step::Opening, now); return {OpenCommand()};
    case Step::Opening:
      if (elapsed >= kMoveTime) StartAveraging(Step::AveragingMaximum, now, tension);
      break;
    case Step::AveragingMaximum:
      travel_.maximum = measured_.maximum = average_.value();
      Enter(Step::Closing, now);
      return {.command = CloseCommand(), .newMaximum = true};
    case Step::Closing:
      if (elapsed < kMoveTime) break;
      // A throttle comes to its stop gently, and only then is pressed against it.
      if (form_ == MotorForm::Throttle && strengthPercent_ < kFullStrength) {
        Enter(Step::FullClosing, now);
        return {kFullClose};
      }
      StartAveraging(Step::AveragingMinimum, now, tension);
      break;
    case Step::FullClosing:
      if (elapsed >= kFullClosingTime) StartAveraging(Step::AveragingMinimum, now, tension);
      break;
    case Step::AveragingMinimum:
      travel_.minimum = measured_.minimum = average_.value();
      Stop();
      return {.command = kRelease, .newMinimum = true};
  }
  return {};
}

void MotorProcedure::Enter(Step step, Milliseconds now) {
  step_ = step;
  stepStartTime_ = now;
}

void MotorProcedure::StartAveraging(Step step, Milliseconds now, Tension tension) {
  Enter(step, now);
  average_ = Average(tension);
}

bool MotorProcedure::ChangeStrength(int step) {
  const int before =
      std::exchange(strengthPercent_, std::clamp(strengthPercent_ + step, kWeakestStrength, kFullStrength));
  return strengthPercent_ != before;
}

Command MotorProcedure::OpenCommand() const {
  return strengthPercent_ == kFullStrength ? kFullOpen : kNeutral + strengthPercent_ * kReducedSwing / 100;
}

Command MotorProcedure::CloseCommand() const {
  if (strengthPercent_ == kFullStrength) return kFullClose;
  const int swing = strengthPercent_ * kReducedSwing / 100;
  return kNeutral - (form_ == MotorForm::Throttle ? swing / 2 : swing);
}

bool MotorProcedure::MoveMinimum(int step) {
  const bool moves =
      travel_.IsMeasured() && IsWithin(travel_.minimum + step, measured_.minimum, travel_.maximum);
  if (moves) travel_.minimum += step;
  return moves;
}

bool MotorProcedure::MoveMaximum(int step) {
  const bool moves =
      travel_.IsMeasured() && IsWithin(travel_.maximum + step, measured_.maximum, travel_.minimum);
  if (moves) travel_.maximum += step;
  return moves;
}

Travel MotorProcedure::TravelWithMargin() const {
  const Tension inward = (measured_.maximum - measured_.minimum) / 100;
  const auto narrowed = [](Tension end, Tension shifted, Tension otherEnd) {
    return shifted != otherEnd && IsWithin(shifted, end, otherEnd) ? shifted : end;
  };
  return {narrowed(travel_.minimum, measured_.minimum + inward, travel_.maximum),
          narrowed(travel_.maximum, measured_.maximum - inward, travel_.minimum)};
}

}  // namespace orv::cal
