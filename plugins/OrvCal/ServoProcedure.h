#pragma once

#include "Procedure.h"

namespace orv::cal {

struct ServoCommandType {
  bool soft;  // A soft command is applied at once and watched for jumps; a strong one is ramped up.
  Command open;
  Command close;
  Milliseconds phaseTime;
};
constexpr ServoCommandType kSoftCommand{true, 0x6000, 0x2000, 3000};
constexpr ServoCommandType kStrongCommand{false, kFullOpen, kFullClose, 2000};

// Opens a turbo servo, closes it, and checks that it opens again.
//
// A servo that turns past the end of its potentiometer's track makes the tension jump to the other rail. It
// is then driven back until the tension returns, and that place becomes the end of its travel.
class ServoProcedure {
 public:
  // Only a raw tension has rails: a linked variable is neither watched for jumps nor shifted.
  explicit ServoProcedure(bool rawTension) : rawTension_(rawTension) {}

  void Choose(const ServoCommandType& type);
  bool MayChoose() const { return !IsRunning() || (step_ == Step::FinalCheck && closing_.jumped); }

  // The last run's results stay until this one replaces them.
  void Start() { step_ = Step::Start; }
  void Stop() { step_ = Step::Idle; }
  bool IsRunning() const { return step_ != Step::Idle; }
  TickResult Tick(Milliseconds now, Tension tension);

  Travel travel() const { return {closing_.end, opening_.end}; }

 private:
  // The four steps in the middle are gone through twice: opening, then closing.
  enum class Step { Idle, Start, Neutral, Moving, Averaging, Recovering, FinalCheck };

  struct Half {
    Tension end = kNoTension;
    bool jumped = false;
  };

  // The tensions seen in this half of the run; after a jump, those that count as having come back.
  struct Window {
    Tension low = 0x10000;
    Tension high = -1;
  };

  TickResult BeginRun();
  TickResult Rest();
  TickResult Move();
  TickResult TakeAverage();
  TickResult TurnBack();
  TickResult Recover();
  TickResult EndHalf(Tension end);
  TickResult CheckMovement();

  bool HasJumped() const;
  void Track();
  void ShiftInward();
  void Enter(Step step);
  Milliseconds elapsed() const { return now_ - stepStartTime_; }
  Half& half() { return isClosing_ ? closing_ : opening_; }
  Command Write(Command command) { return lastCommand_ = command; }
  TickResult Drive(Command command);

  bool rawTension_;
  ServoCommandType type_ = kSoftCommand;
  Command lastCommand_ = kNeutral;

  Step step_ = Step::Idle;
  bool isClosing_ = false;
  Milliseconds stepStartTime_ = 0;
  Milliseconds now_ = 0;
  Tension present_ = kNoTension;
  Tension previous_ = kNoTension;
  Window window_;
  Average average_;
  Half opening_;
  Half closing_;
};

}  // namespace orv::cal
