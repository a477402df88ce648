#pragma once

#include <cstdint>
#include <vector>

#include "ui/Texts.h"

namespace orv::disp {

// The engine word: the phase measurement status in the high half, the engine speed status in the low half.
using EngineWord = std::uint32_t;

EngineWord MakeEngineWord(int speedStatus, int phaseStatus);

// A line of an engine text: its label, a tab, its state.
struct EngineLine {
  TextId label;
  TextId state;
  bool operator==(const EngineLine&) const = default;
};

// Whether a change from `last` to `word` shows in the engine state text, and in the usage text.
bool ChangesEngineState(EngineWord last, EngineWord word);
bool ChangesUsage(EngineWord last, EngineWord word);

// The engine's state, its synchronisation and, once phased, a line for each phase.
std::vector<EngineLine> EngineStateLines(EngineWord word);
EngineLine UsageLine(EngineWord word);

// Each text: its heading, then one line for each state that applies.
std::vector<TextId> RegulationLines(std::uint32_t word);
std::vector<TextId> TorqueProtectionLines(std::uint32_t word);
std::vector<TextId> StopProtectionLines(std::uint32_t word);

enum class OutputStage { PushPull, PeakHold };

// The mode of an output stage, or with `transition` where it goes: `value` is then biased by 0x8000.
TextId OutputStageMode(OutputStage stage, int value, bool transition);

}  // namespace orv::disp
