#pragma once

#include <optional>

#include "StateTexts.h"
#include "plugin/MachineInstance.h"

namespace orv::disp {

struct RegulationText;

// The state words that the displays follow, each with the export that the host calls when it changes.
enum class StateWord { EngineSpeed, Phase, Regulation, TorqueProtection, StopProtection };

// Keeps the host's text variables of the engine and regulation displays up to date while they are shown.
// The first begin export of a slot creates it; the displays are never ended by the plug-in.
class DisplayMachine : public MachineInstance {
 public:
  using MachineInstance::MachineInstance;

  void StartEngineDisplay(const std::string& tag);      // DEBENGSTA
  void StopEngineDisplay(const std::string& tag);       // RSTENGSTA
  void StartRegulationDisplay(const std::string& tag);  // DEBRGLSTA
  void StopRegulationDisplay(const std::string& tag);   // RSTRGLSTA
  // The host's notification of `name`, sent to the export of `word`.
  void OnStateWordChanged(StateWord word, const std::string& name);

 private:
  // What a display has written last. Nothing until its first build.
  using Last = std::optional<std::uint32_t>;

  void ShowBusy();
  bool BuildEngineTexts();
  bool BuildRegulationText();
  bool BuildTorqueProtectionText();
  bool BuildStopProtectionText();
  bool BuildText(const RegulationText& variables, Last& last);

  bool engineShown_ = false;
  bool regulationShown_ = false;
  std::string engineTag_;
  std::string regulationTag_;
  Last lastEngineWord_;
  Last lastRegulation_;
  Last lastTorqueProtection_;
  Last lastStopProtection_;
};

// The value texts of an output stage's mode; no machine is needed.
std::string PushPullText(int value, bool transition);
std::string PeakHoldText(int value, bool transition);

}  // namespace orv::disp
