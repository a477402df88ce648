#include "PidMachine.h"

#include <algorithm>

#include "ecu/Numbers.h"
#include "plugin/HeadingTags.h"
#include "plugin/Rules.h"
#include "resource.h"

namespace orv::pid {
namespace {

// The descriptor: the two rules texts, then one block for each regulator.
enum : std::size_t { kSwitchingRules = 1, kDisplayRules, kFirstBlock };
enum : std::size_t {
  kStatusText,
  kConfigTable,
  kTargetMap,
  kFirstMap,
  kFirstResult = kFirstMap + kPidMapCount,
  kBlockSize = kFirstResult + kResultCount
};

constexpr ReportLayout kReport{IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE, ReportForm::Blocks};
constexpr EditRules kEdit{.notReceived = IDS_NOT_RECEIVED,
                          .captionInRefusal = true,
                          .captionInTransmissionError = ErrorCaption::AfterErrorText};
constexpr RulesSyntax kRulesSyntax{.keyCount = 1, .hasDisplays = true};
constexpr char kHeadingTag[] = "(PID%u) ";

bool IsValidDescriptor(const DescriptorTable& ids) {
  return !ids.empty() && ids.size() == static_cast<std::uint32_t>(ids[0]) / sizeof(std::int32_t) &&
         ids.size() > kFirstBlock && (ids.size() - kFirstBlock) % kBlockSize == 0;
}

// Each display needs its value.
bool HasDisplayValues(const RuleRecords& records) {
  return std::ranges::all_of(
      records, [](const RuleRecord& record) { return record.values.size() >= record.displays.size(); });
}

}  // namespace

PidMachine::PidMachine(Host& host)
    : ControlledMachine(host, kReport),
      probe_(*this, [this] { return VariablesToProbe(); }),
      edit_(*this, kEdit) {}

bool PidMachine::Load(const std::string& descriptor) {
  if (!access_.ReadLists(host_, kListSel | kListPid, kListRme | kListRxc | kListRyc)) return false;
  const auto ids = host_.ReadHostIntTable(descriptor);
  if (!ids || !IsValidDescriptor(*ids) || !LoadRulesTexts(*ids)) return false;
  for (std::size_t block = kFirstBlock; block < ids->size(); block += kBlockSize) {
    if (LoadPid(std::span(*ids).subspan(block, kBlockSize))) continue;
    // A machine whose regulators could not all be read has none.
    pids_.clear();
    return false;
  }
  return TagResultVariables();
}

bool PidMachine::LoadRulesTexts(const DescriptorTable& ids) {
  auto switching = LoadRules(host_, ids[kSwitchingRules], kRulesSyntax);
  if (!switching) return false;
  auto displays = LoadRules(host_, ids[kDisplayRules], kRulesSyntax);
  if (!displays || !HasDisplayValues(*displays)) return false;
  switching_ = std::move(*switching);
  displays_ = std::move(*displays);
  return true;
}

bool PidMachine::LoadPid(std::span<const VariableId> block) {
  Pid& pid = pids_.emplace_back();
  pid.targetMapId = block[kTargetMap];
  if (!LoadName(host_, block[kStatusText], pid.statusText) || !pid.config.Load(host_, block[kConfigTable]) ||
      !pid.targetMap.Load(host_, block[kTargetMap])) {
    return false;
  }
  for (std::size_t map = 0; map < kPidMapCount; ++map) {
    if (!LoadName(host_, block[kFirstMap + map], pid.maps[map])) return false;
  }
  for (std::size_t result = 0; result < kResultCount; ++result) {
    pid.resultIds[result] = block[kFirstResult + result];
    if (!LoadName(host_, pid.resultIds[result], pid.results[result])) return false;
  }
  return true;
}

// Each heading names its regulator by the number in its variable's name, as the user counts them.
bool PidMachine::TagResultVariables() {
  HeadingTagger tagger(host_, kHeadingTag);
  for (std::size_t result = 0; result < kResultCount; ++result) {
    for (const Pid& pid : pids_) {
      const auto number = SuffixNumberOf(pid.results[result]);
      if (!number) return false;
      tagger.Tag(pid.results[result], *number);
    }
  }
  return true;
}

void PidMachine::OpenReports() {
  Names tables;
  for (const Pid& pid : pids_) tables.push_back(pid.config.name);
  report_.Open();
  report_.AddLinesFor(tables);
}

void PidMachine::Start() { CheckAllPids(); }

bool PidMachine::IsConfigurationUsable() const {
  return std::ranges::all_of(
      pids_, [](const Pid& pid) { return IsUsable(pid.config.state) && IsUsable(pid.targetMap.state); });
}

void PidMachine::OnConfigTableChanged(const std::string& name) {
  const auto pid = std::ranges::find(pids_, name, [](const Pid& each) { return each.config.name; });
  if (pid == pids_.end() || !Reload(name, pid->config)) return;
  const auto i = static_cast<std::size_t>(pid - pids_.begin());
  edit_.CheckOrDefer(pid->config.name, [this, i] { CheckPidConfiguration(i); });
}

// While its regulator is edited, the map waits for the whole check that follows the edit.
void PidMachine::OnTargetMapChanged(const std::string& name) {
  const auto pid = std::ranges::find(pids_, name, [](const Pid& each) { return each.targetMap.name; });
  if (pid == pids_.end() || !Reload(name, pid->targetMap)) return;
  const auto i = static_cast<std::size_t>(pid - pids_.begin());
  if (edit_.IsEditing(pid->config.name))
    return edit_.Defer(pid->config.name, [this, i] { CheckPidConfiguration(i); });
  CheckPidTargetMap(i);
}

}  // namespace orv::pid
