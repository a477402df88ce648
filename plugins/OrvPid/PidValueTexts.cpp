#include "PidValueTexts.h"

#include <algorithm>

#include "PidMachine.h"
#include "host/MapCursor.h"
#include "plugin/CWinApp.h"
#include "resource.h"

namespace orv::pid {
namespace {

constexpr int kUnchanged = 0x8000;  // Differences are biased by this.
constexpr int kLet = 0;
constexpr int kReset = 1;

// The regulator whose result `result` is the variable `key`.
std::optional<std::size_t> IndexOf(std::span<const Pid> pids, VariableId key, std::size_t result) {
  const auto found = std::ranges::find_if(pids, [&](const Pid& pid) { return pid.resultIds[result] == key; });
  return found == pids.end() ? std::nullopt : std::optional(static_cast<std::size_t>(found - pids.begin()));
}

}  // namespace

std::string FormatIntegralReset(int value, bool difference) {
  if (difference) {
    if (value == kUnchanged) return LoadTextA(IDS_RESET_STABLE);
    return LoadTextA(value < kUnchanged ? IDS_RESET_TO_LET : IDS_RESET_TO_RESET);
  }
  if (value == kLet) return LoadTextA(IDS_RESET_LET);
  return LoadTextA(value == kReset ? IDS_RESET_RESET : IDS_RESET_INVALID);
}

const Pid* PidMachine::TargetOf(std::optional<std::size_t> pid) const {
  const auto pids = Configured(pids_);
  if (!pid || *pid >= pids.size() || pids[*pid].target == kNoVariable) return nullptr;
  return &pids[*pid];
}

std::string PidMachine::FormatPidValue(std::optional<std::size_t> pid, int value) {
  const Pid* regulator = TargetOf(pid);
  if (!regulator) return LoadTextA(IDS_INACTIVE);
  const std::string target = regulator->targetName;
  const ValueRange range = host_.ReadHostVariableRange(target).value_or(ValueRange{0, 0xFFFF});
  if (value < range.min) return LoadTextA(IDS_BELOW_MINIMUM);
  if (value > range.max) return LoadTextA(IDS_ABOVE_MAXIMUM);
  const auto text = host_.ReadHostValueTextA(target, value);
  return text ? *text : LoadTextA(IDS_NOT_FORMATTED);
}

std::string PidMachine::FormatPidDifference(std::optional<std::size_t> pid, int value) {
  const Pid* regulator = TargetOf(pid);
  if (!regulator) return LoadTextA(IDS_INACTIVE);
  const auto text = host_.ReadHostValueTextA(regulator->targetName, value, true);
  return text ? *text : LoadTextA(IDS_NOT_FORMATTED);
}

std::string PidMachine::FormatTargetMapValue(int key, int value, bool difference) {
  const auto pids = Configured(pids_);
  std::optional<std::size_t> pid;
  for (std::size_t i = 0; i < pids.size() && !pid; ++i) {
    if (pids[i].targetMapId == key) pid = i;
  }
  return difference ? FormatPidDifference(pid, value) : FormatPidValue(pid, value);
}

std::optional<std::size_t> PidMachine::FindSetpointIndex(VariableId key) const {
  return IndexOf(Configured(pids_), key, kSetpoint);
}

std::optional<std::size_t> PidMachine::FindDeviationIndex(VariableId key) const {
  return IndexOf(Configured(pids_), key, kDeviation);
}

// The input of the axis of map `key` on which the host's cursor stands: a map's value is shown in the format
// of the result variable that indexes it.
std::optional<VariableId> PidMachine::ScaleInputOfMap(VariableId key) {
  const auto name = host_.GetVariableName(key);
  const auto axis = name ? ReadCursorAxis(host_, *name) : std::nullopt;
  return axis ? axis->input : std::nullopt;
}

std::string PidMachine::FormatSetpointText(int key, int value, bool difference) {
  auto pid = FindSetpointIndex(key);
  if (!pid) {
    const auto input = ScaleInputOfMap(key);
    pid = input ? FindSetpointIndex(*input) : std::nullopt;
    if (!pid) return kBlankValueText;
  }
  return difference ? FormatPidDifference(pid, value) : FormatPidValue(pid, value);
}

std::string PidMachine::FormatDeviationText(int key, int value, bool) {
  auto pid = FindDeviationIndex(key);
  if (!pid) {
    const auto input = ScaleInputOfMap(key);
    pid = input ? FindDeviationIndex(*input) : std::nullopt;
    if (!pid) return kBlankValueText;
  }
  return FormatPidDifference(pid, value);
}

}  // namespace orv::pid
