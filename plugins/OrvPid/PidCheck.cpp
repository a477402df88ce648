#include <map>

#include "PidMachine.h"
#include "plugin/Rules.h"
#include "resource.h"

namespace orv::pid {
namespace {

struct InputTarget {
  PidMap map;  // kPidMapCount for the target map.
  bool vertical;
};

constexpr InputTarget kInputTargets[kInputCount] = {
    {kPidMapCount, true},   {kPidMapCount, false}, {kProportionalMap, false}, {kDifferentialMap, false},
    {kIncrementMap, false}, {kResetMap, true},     {kResetMap, false}};

}  // namespace

void PidMachine::CheckAllPids() {
  for (std::size_t i = 0; i < pids_.size() && IsLoaded(); ++i) CheckPidConfiguration(i);
}

bool PidMachine::CheckPidConfiguration(std::size_t i) {
  Pid& pid = pids_[i];
  const InputClasses allowed{access_.ClassesOf(kListSel), access_.ClassesOf(kListRme | kListRxc | kListRyc)};
  // The target keeps the name that its check found.
  std::map<VariableId, std::string> names;
  const auto classesOf = [&](VariableId id) -> std::optional<std::uint32_t> {
    const auto name = host_.GetVariableName(id);
    if (!name) return std::nullopt;
    names[id] = *name;
    return host_.ReadHostVariableClass(*name);
  };

  pid.target = kNoVariable;
  pid.targetName.clear();
  bool received = false;
  const Findings findings = pid.config.Control(host_, [&](const EcuTable& words) {
    received = true;
    PidCheck check = pid::CheckPidConfiguration(words, allowed, classesOf);
    if (check.target != kNoVariable) {
      pid.target = check.target;
      pid.targetName = names[check.target];
    }
    return check.findings;
  });
  if (!IsLoaded()) return false;
  report_.SetLine(i, findings);

  CheckPidTargetMap(i);
  ApplyPidConfiguration(i);
  WritePidStatusText(i);
  probe_.RetryIfPending();
  return received && findings.empty();
}

bool PidMachine::CheckPidTargetMap(std::size_t i) {
  Pid& pid = pids_[i];
  if (pid.config.state == CheckState::Malformed) return false;
  bool examined = false;
  const Findings findings = pid.targetMap.Control(host_, [&](const EcuTable& words) {
    examined = true;
    std::optional<CellRange> range;
    if (pid.target != kNoVariable) {
      const auto bounds = host_.ReadHostVariableRange(pid.targetName);
      range = bounds ? CellRange{bounds->min, bounds->max} : CellRange{};
    }
    return CheckTargetMap(words, range);
  });
  if (IsLoaded() && pid.config.state == CheckState::Consistent) report_.SetLine(i, findings);
  return examined && findings.empty();
}

const RuleRecord* PidMachine::RecordFor(const RuleRecords& records, std::size_t i) const {
  const bool holds = i < records.size() && records[i].keys[0] == static_cast<std::int32_t>(i);
  return holds ? &records[i] : nullptr;
}

void PidMachine::ApplyPidConfiguration(std::size_t i) {
  Pid& pid = pids_[i];
  const bool checked = IsReadable(pid.config.state);
  const bool active = checked && pid.target != kNoVariable;
  if (checked) {
    if (const RuleRecord* switching = RecordFor(switching_, i)) ApplyRuleRecord(host_, *switching, active);
  }
  PublishInputs(pid, active);
  const RuleRecord* displays = RecordFor(displays_, i);
  if (active) {
    LinkDisplays(pid, displays);
  } else if (pid.linkedTarget != kNoVariable && displays) {
    UnlinkDisplays(pid, *displays);
    pid.linkedTarget = kNoVariable;
  }

  host_.RefreshHostObject(pid.targetMap.name);
  host_.RefreshHostObject(pid.results[kSetpoint]);
  host_.RefreshHostObject(pid.results[kDeviation]);
  host_.UpdateHostObject(pid.results[kSetpoint]);
  host_.UpdateHostObject(pid.results[kDeviation]);
}

// An input that the host cannot name, or whose class is not allowed there, is cleared.
void PidMachine::PublishInputs(const Pid& pid, bool active) {
  const auto table = active ? PidConfigTable::From(pid.config.words) : std::nullopt;
  const std::uint32_t targetClasses = access_.ClassesOf(kListSel);
  const std::uint32_t otherClasses = access_.ClassesOf(kListSel | kListRme | kListRxc | kListRyc);
  for (std::size_t input = 0; input < kInputCount; ++input) {
    const InputTarget where = kInputTargets[input];
    VariableId published = kNoVariable;
    const IdPair variable = table ? table->inputs[input] : IdPair{};
    if (variable.IsSet()) {
      const auto classes = ReadClassOf(host_, variable.raw());
      const std::uint32_t allowed = where.map == kPidMapCount ? targetClasses : otherClasses;
      if (classes && (*classes & allowed)) published = variable.raw();
    }
    const std::string& map = where.map == kPidMapCount ? pid.targetMap.name : pid.maps[where.map];
    if (where.vertical) {
      host_.WriteHostVerticalScaleInput(map, published);
    } else {
      host_.WriteHostHorizontalScaleInput(map, published);
    }
  }
}

// The host answers 0 for an item linked to the variable, and -1 for one that is not.
void PidMachine::LinkDisplays(Pid& pid, const RuleRecord* displays) {
  if (!displays) return;
  if (pid.linkedTarget != kNoVariable && pid.linkedTarget != pid.target) UnlinkDisplays(pid, *displays);
  for (std::size_t n = 0; n < displays->displays.size(); ++n) {
    const std::string& item = displays->displays[n];
    const auto link = host_.ReadHostDisplayLink(item, pid.target);
    if (!link || *link == -1) host_.LinkHostDisplay(item, pid.target, displays->values[n]);
  }
  pid.linkedTarget = pid.target;
}

void PidMachine::UnlinkDisplays(const Pid& pid, const RuleRecord& displays) {
  for (const std::string& item : displays.displays) {
    if (host_.ReadHostDisplayLink(item, pid.linkedTarget) == 0)
      host_.UnlinkHostDisplay(item, pid.linkedTarget);
  }
}

void PidMachine::WritePidStatusText(std::size_t i) {
  const Pid& pid = pids_[i];
  std::string text;
  if (pid.config.state == CheckState::NotChecked) {
    text = " \n";
  } else if (pid.config.state == CheckState::Malformed) {
    text = LoadTextA(IDS_STATUS_ERROR) + '\n';
  } else if (const auto caption =
                 pid.target != kNoVariable ? host_.ReadHostCaption(pid.targetName) : std::nullopt) {
    text = LoadTextA(IDS_STATUS_ACTIVATED) + '\n' + Narrow(*caption);
  } else if (PidConfigTable::TargetLowWord(pid.config.words) != 0) {
    text = LoadTextA(IDS_STATUS_TARGET_ERROR) + '\n';
  } else {
    text = LoadTextA(IDS_STATUS_NOT_ACTIVATED) + '\n';
  }
  host_.WriteHostText(pid.statusText, text);
}

// The result variables of the regulators that have a target, once every configuration is consistent.
std::optional<Names> PidMachine::VariablesToProbe() const {
  Names variables;
  for (const Pid& pid : pids_) {
    if (pid.config.state != CheckState::Consistent) return std::nullopt;
    if (PidConfigTable::TargetLowWord(pid.config.words) == 0) continue;
    variables.insert(variables.end(), pid.results.begin(), pid.results.end());
  }
  return variables;
}

}  // namespace orv::pid
