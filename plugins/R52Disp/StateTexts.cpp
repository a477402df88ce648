#include "StateTexts.h"

#include "resource.h"

namespace orv::disp {
namespace {

// The bits of the engine word that each text shows.
constexpr EngineWord kEngineStateBits = 0xF777F805;
constexpr EngineWord kUsageBits = 0x8000007F;

constexpr EngineWord kUsageReady = 1u << 1;
constexpr EngineWord kPhased = 1u << 2;
constexpr EngineWord kSynchronisationLost = 1u << 11;
constexpr EngineWord kSynchronisationCompleted = 1u << 12;
constexpr EngineWord kSynchronisationSearched = 1u << 13;
constexpr EngineWord kStarting = 1u << 14;
constexpr EngineWord kStopped = 1u << 15;

struct Phase {
  EngineWord used, lost, found, seen;
  TextId mark, teeth;
};

// In the order of their lines. The "used" bits run downwards from the main phase.
constexpr Phase kPhases[] = {
    {1u << 6, 1u << 16, 1u << 17, 1u << 18, IDS_MAIN_MARK, IDS_MAIN_TEETH},
    {1u << 5, 1u << 20, 1u << 21, 1u << 22, IDS_AUXILIARY1_MARK, IDS_AUXILIARY1_TEETH},
    {1u << 4, 1u << 24, 1u << 25, 1u << 26, IDS_AUXILIARY2_MARK, IDS_AUXILIARY2_TEETH},
    {1u << 3, 1u << 28, 1u << 29, 1u << 30, IDS_AUXILIARY3_MARK, IDS_AUXILIARY3_TEETH},
};

bool Has(EngineWord word, EngineWord bit) { return (word & bit) != 0; }

EngineLine PhaseLine(EngineWord word, const Phase& phase) {
  if (!Has(word, phase.used)) return {phase.mark, IDS_MARK_NOT_USED};
  if (Has(word, phase.lost)) return {phase.mark, IDS_MARK_LOST};
  if (Has(word, kStopped)) return {phase.teeth, IDS_PHASE_NOT_FETCHED};
  if (!Has(word, phase.seen)) return {phase.teeth, IDS_PHASE_NOT_SEEN};
  if (Has(word, phase.found)) return {phase.mark, IDS_MARK_FOUND};
  return {phase.mark, IDS_MARK_NOT_FOUND};
}

// The texts of the bits that are set, in the order given.
struct BitText {
  std::uint32_t bit;
  TextId text;
};

template <std::size_t count>
void AddSetBits(std::vector<TextId>& lines, std::uint32_t word, const BitText (&texts)[count]) {
  for (const BitText& entry : texts) {
    if (word & entry.bit) lines.push_back(entry.text);
  }
}

}  // namespace

EngineWord MakeEngineWord(int speedStatus, int phaseStatus) {
  return (static_cast<EngineWord>(phaseStatus) << 16) + static_cast<EngineWord>(speedStatus);
}

bool ChangesEngineState(EngineWord last, EngineWord word) { return ((last ^ word) & kEngineStateBits) != 0; }
bool ChangesUsage(EngineWord last, EngineWord word) { return ((last ^ word) & kUsageBits) != 0; }

std::vector<EngineLine> EngineStateLines(EngineWord word) {
  std::vector<EngineLine> lines;
  const TextId engine = Has(word, kStopped) ? IDS_STOPPED : Has(word, kStarting) ? IDS_STARTING : IDS_RUNNING;
  lines.push_back({IDS_ENGINE, engine});
  if (Has(word, kSynchronisationLost)) {
    lines.push_back({IDS_SYNCHRONISATION, IDS_SYNC_LOST});
  } else if (Has(word, kSynchronisationCompleted)) {
    lines.push_back({IDS_SYNCHRONISATION, IDS_SYNC_COMPLETED});
  } else if (Has(word, kSynchronisationSearched)) {
    lines.push_back({IDS_SYNCHRONISATION, IDS_SYNC_SEARCHED_AGAIN});
  } else {
    const TextId teeth = Has(word, kStopped) ? IDS_TEETH_NOT_SEEN : IDS_TEETH_SEEN;
    lines.push_back({IDS_FLYWHEEL_TEETH, teeth});
  }
  if (Has(word, kPhased)) {
    for (const Phase& phase : kPhases) lines.push_back(PhaseLine(word, phase));
  }
  return lines;
}

EngineLine UsageLine(EngineWord word) {
  if (!Has(word, kUsageReady)) return {IDS_ENGINE, IDS_USAGE_NOT_READY};
  const TextId phase = Has(word, kPhased) ? IDS_PHASED : IDS_NOT_PHASED;
  return {IDS_ENGINE, phase};
}

std::vector<TextId> RegulationLines(std::uint32_t word) {
  std::vector<TextId> lines{IDS_REGULATION_STATE};
  if (word & 0x1) lines.push_back(IDS_TORQUE_LIMITATION);
  if (word & 0x2) lines.push_back(IDS_RUNNING_FORBIDDEN);
  if (word & 0x8) {
    lines.push_back(IDS_STOPPED_BY_REGULATION);
  } else if (word & 0x4) {
    lines.push_back(IDS_STOP_REGULATION);
  }
  if (!(word & 0xF)) lines.push_back(IDS_NO_REGULATION);
  return lines;
}

std::vector<TextId> TorqueProtectionLines(std::uint32_t word) {
  constexpr std::uint32_t kPerformedBits = 0x1F00;
  constexpr BitText kPerformed[] = {{1u << 8, IDS_PERFORMED_BY_THROTTLE},
                                    {1u << 11, IDS_PERFORMED_BY_TURBO1_PRESSURE},
                                    {1u << 12, IDS_PERFORMED_BY_TURBO2_PRESSURE},
                                    {1u << 9, IDS_PERFORMED_BY_TURBO1_SPEED},
                                    {1u << 10, IDS_PERFORMED_BY_TURBO2_SPEED}};
  constexpr BitText kRequested[] = {{1u << 0, IDS_REQUESTED_BY_EXHAUST},  {1u << 1, IDS_REQUESTED_BY_INTAKE},
                                    {1u << 2, IDS_REQUESTED_BY_OIL},      {1u << 3, IDS_REQUESTED_BY_ENGINE},
                                    {1u << 4, IDS_REQUESTED_BY_PRESSURE}, {1u << 5, IDS_REQUESTED_BY_TURBO1},
                                    {1u << 6, IDS_REQUESTED_BY_TURBO2}};

  std::vector<TextId> lines{IDS_TORQUE_PROTECTION_STATE};
  // Requests are listed only while an action is performed.
  if (!(word & kPerformedBits)) {
    lines.push_back(IDS_NO_TORQUE_PROTECTION);
    return lines;
  }
  AddSetBits(lines, word, kPerformed);
  AddSetBits(lines, word, kRequested);
  return lines;
}

std::vector<TextId> StopProtectionLines(std::uint32_t word) {
  constexpr BitText kCauses[] = {
      {1u << 0, IDS_STOP_BY_OIL_PRESSURE},        {1u << 1, IDS_STOP_BY_OIL_TEMPERATURE},
      {1u << 2, IDS_STOP_BY_ENGINE_TEMPERATURE},  {1u << 3, IDS_STOP_BY_INTAKE_TEMPERATURE},
      {1u << 4, IDS_STOP_BY_EXHAUST_TEMPERATURE}, {1u << 5, IDS_STOP_BY_CYLINDER_DIFFERENCE},
      {1u << 6, IDS_STOP_BY_FUEL_PRESSURE}};

  std::vector<TextId> lines{IDS_STOP_PROTECTION_STATE};
  AddSetBits(lines, word, kCauses);
  if (!(word & 0x7F)) lines.push_back(IDS_NO_STOP_PROTECTION);
  return lines;
}

TextId OutputStageMode(OutputStage stage, int value, bool transition) {
  constexpr int kNoChange = 0x8000;
  const bool pushPull = stage == OutputStage::PushPull;
  if (!transition) return value == 0 ? IDS_OPEN_DRAIN : pushPull ? IDS_PUSH_PULL : IDS_PEAK_HOLD;
  if (value == kNoChange) return IDS_TO_STABLE;
  if (value > kNoChange) return pushPull ? IDS_TO_PUSH_PULL : IDS_TO_PEAK_HOLD;
  return IDS_TO_OPEN_DRAIN;
}

}  // namespace orv::disp
