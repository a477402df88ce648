#include "WheelPidMachine.h"

#include "plugin/Rules.h"

namespace orv::wheelpid {
namespace {

// The descriptor's elements before the module's own names, and the maps' from the target map on.
enum : std::size_t { kRulesText = 1, kInputTable, kWheelVariable, kConfigTable };
enum : std::size_t {
  kTargetMapElement,
  kRcoMapElement,
  kFirstUnusedName,
  kResetMapElement = 5,
  kMapElements
};

}  // namespace

WheelPidMachine::WheelPidMachine(Host& host, const WheelPidResources& resources, std::size_t targetMapElement)
    : ControlledMachine(host, resources.report),
      access_(host, MapInputAccess::Lists::Extended),
      edit_(*this, EditRules{.notReceived = resources.notReceived,
                             .repairsMalformed = true,
                             .captionInRefusal = true,
                             .written = WrittenUntil::NextRun}),
      resources_(resources),
      targetMapElement_(targetMapElement) {}

bool WheelPidMachine::Load(const std::string& descriptor) {
  return access_.Read() && ParseDescriptor(descriptor);
}

bool WheelPidMachine::ParseDescriptor(const std::string& name) {
  const auto descriptor = host_.ReadHostIntTable(name);
  if (!descriptor || descriptor->size() != targetMapElement_ + kMapElements) return false;
  const DescriptorTable& ids = *descriptor;
  const auto mapElements = ids.begin() + static_cast<std::ptrdiff_t>(targetMapElement_);
  std::string unused;
  const bool loaded = inputTable_.Load(host_, ids[kInputTable]) &&
                      wheelVariable_.Load(host_, ids[kWheelVariable]) &&
                      config_.Load(host_, ids[kConfigTable]) && LoadModuleNames(ids) &&
                      LoadName(host_, mapElements[kTargetMapElement], maps_[kTargetMap]) &&
                      LoadName(host_, mapElements[kRcoMapElement], maps_[kRcoMap]) &&
                      std::all_of(mapElements + kFirstUnusedName, mapElements + kResetMapElement,
                                  [&](VariableId id) { return LoadName(host_, id, unused); }) &&
                      LoadName(host_, mapElements[kResetMapElement], maps_[kResetMap]) && LoadInputIds();
  if (!loaded) return false;
  auto rules = LoadRules(host_, ids[kRulesText]);
  if (rules) rules_ = std::move(*rules);
  return rules.has_value();
}

void WheelPidMachine::OnConnected(const std::string&) {
  if (IsLoaded()) RequestRuleVariables();
}

void WheelPidMachine::SwitchRules() {
  const bool enabled = IsControlling();
  for (const RuleRecord& record : rules_) ApplyRuleRecord(host_, record, enabled);
}

void WheelPidMachine::RequestRuleVariables() {
  if (IsControlling()) orv::RequestRuleVariables(host_, rules_);
}

}  // namespace orv::wheelpid
