#include "DisplayMachine.h"

#include <utility>

#include "dialogs/MachineMessages.h"
#include "resource.h"

namespace orv::disp {

// A state word of the regulation display, and the text that shows it.
struct RegulationText {
  const char* word;
  const char* text;
  std::vector<TextId> (*lines)(std::uint32_t);
};

namespace {

constexpr char kSpeedStatus[] = "FLAG_RPMMES_0";
constexpr char kPhaseStatus[] = "FLAG_PHAMES_0";
constexpr char kEngineStateText[] = "ETAT_REGIME";  // Engine state, synchronisation and phases.
constexpr char kUsageText[] = "ETAT_MOTEUR";

constexpr RegulationText kRegulation{"FLAG_ETARGL_0", "ETAT_REGUL", RegulationLines};
constexpr RegulationText kTorqueProtection{"FLAG_PRTTRQ_0", "ETAT_PRTTRQ", TorqueProtectionLines};
constexpr RegulationText kStopProtection{"FLAG_PRTSTP_0", "ETAT_PRTSTP", StopProtectionLines};

const char* VariableOf(StateWord word) {
  switch (word) {
    case StateWord::EngineSpeed: return kSpeedStatus;
    case StateWord::Phase: return kPhaseStatus;
    case StateWord::Regulation: return kRegulation.word;
    case StateWord::TorqueProtection: return kTorqueProtection.word;
    case StateWord::StopProtection: return kStopProtection.word;
  }
  return "";
}

std::string LineText(const EngineLine& line) { return LoadTextA(line.label) + '\t' + LoadTextA(line.state); }

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t line = 0; line < lines.size(); ++line) text += (line ? "\n" : "") + lines[line];
  return text;
}

}  // namespace

void DisplayMachine::ShowBusy() { ShowMachineMessage(host_, IDS_DISPLAY_BUSY); }

void DisplayMachine::StartEngineDisplay(const std::string& tag) {
  if (engineShown_) ShowBusy();
  engineShown_ = true;
  engineTag_ = tag;
  // A restarted display writes only what has changed since its last build.
  BuildEngineTexts();
}

void DisplayMachine::StopEngineDisplay(const std::string& tag) {
  if (engineShown_ && tag == engineTag_) engineShown_ = false;
}

void DisplayMachine::StartRegulationDisplay(const std::string& tag) {
  if (regulationShown_) ShowBusy();
  regulationShown_ = true;
  regulationTag_ = tag;
  lastRegulation_.reset();
  lastTorqueProtection_.reset();
  lastStopProtection_.reset();
  BuildRegulationText();
  BuildStopProtectionText();
  BuildTorqueProtectionText();
}

void DisplayMachine::StopRegulationDisplay(const std::string& tag) {
  if (regulationShown_ && tag == regulationTag_) regulationShown_ = false;
}

void DisplayMachine::OnStateWordChanged(StateWord word, const std::string& name) {
  if (name != VariableOf(word)) return;
  switch (word) {
    case StateWord::EngineSpeed:
    case StateWord::Phase:
      if (engineShown_) BuildEngineTexts();
      break;
    case StateWord::Regulation:
      if (regulationShown_) BuildRegulationText();
      break;
    case StateWord::TorqueProtection:
      if (regulationShown_) BuildTorqueProtectionText();
      break;
    case StateWord::StopProtection:
      if (regulationShown_) BuildStopProtectionText();
      break;
  }
}

bool DisplayMachine::BuildEngineTexts() {
  const auto speed = host_.ReadHostInt(kSpeedStatus);
  if (!speed) return false;
  const auto phase = host_.ReadHostInt(kPhaseStatus);
  if (!phase) return false;
  const EngineWord word = MakeEngineWord(*speed, *phase);
  // Taken before writing: a write that fails is not tried again until the word changes.
  const Last last = std::exchange(lastEngineWord_, word);

  if (!last || ChangesEngineState(*last, word)) {
    std::vector<std::string> lines;
    for (const EngineLine& line : EngineStateLines(word)) lines.push_back(LineText(line));
    host_.WriteHostText(kEngineStateText, Joined(lines));
  }
  if (!last || ChangesUsage(*last, word)) {
    host_.WriteHostText(kUsageText, LineText(UsageLine(word)));
  }
  return true;
}

bool DisplayMachine::BuildRegulationText() { return BuildText(kRegulation, lastRegulation_); }
bool DisplayMachine::BuildTorqueProtectionText() {
  return BuildText(kTorqueProtection, lastTorqueProtection_);
}
bool DisplayMachine::BuildStopProtectionText() { return BuildText(kStopProtection, lastStopProtection_); }

bool DisplayMachine::BuildText(const RegulationText& variables, Last& last) {
  const auto value = host_.ReadHostInt(variables.word);
  if (!value) return false;
  const auto bits = static_cast<std::uint32_t>(*value);
  if (last == bits) return true;
  last = bits;

  std::vector<std::string> lines;
  for (const TextId line : variables.lines(bits)) lines.push_back(LoadTextA(line));
  host_.WriteHostText(variables.text, Joined(lines));
  return true;
}

std::string PushPullText(int value, bool transition) {
  return LoadTextA(OutputStageMode(OutputStage::PushPull, value, transition));
}

std::string PeakHoldText(int value, bool transition) {
  return LoadTextA(OutputStageMode(OutputStage::PeakHold, value, transition));
}

}  // namespace orv::disp
