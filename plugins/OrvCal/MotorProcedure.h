#pragma once

#include "Procedure.h"

namespace orv::cal {

enum class MotorForm { Motor, Throttle };

// Drives an electric motor to its maximum, then to its minimum, and averages the tension at each.
class MotorProcedure {
 public:
  static constexpr int kWeakestStrength = 50;
  static constexpr int kFullStrength = 100;

  explicit MotorProcedure(MotorForm form) : form_(form) {}

  void Start();
  void Stop() { step_ = Step::Idle; }
  bool IsRunning() const { return step_ != Step::Idle; }
  TickResult Tick(Milliseconds now, Tension tension);

  int strengthPercent() const { return strengthPercent_; }
  bool ChangeStrength(int step);  // False at a limit.

  // Each end can be moved from where it was measured as far as the other end. False when it stays.
  bool MoveMinimum(int step);
  bool MoveMaximum(int step);
  const Travel& travel() const { return travel_; }
  // The travel, kept 1 % of the measured span away from the mechanical stops.
  Travel TravelWithMargin() const;

 private:
  enum class Step { Idle, Start, Opening, AveragingMaximum, Closing, FullClosing, AveragingMinimum };

  Command OpenCommand() const;
  Command CloseCommand() const;
  void Enter(Step step, Milliseconds now);
  void StartAveraging(Step step, Milliseconds now, Tension tension);

  MotorForm form_;
  int strengthPercent_ = kFullStrength;
  Step step_ = Step::Idle;
  Milliseconds stepStartTime_ = 0;
  Average average_;
  Travel measured_;
  Travel travel_;
};

}  // namespace orv::cal
