#include "plugin/HostTable.h"

namespace orv {

bool HostTable::Load(Host& host, VariableId id) { return LoadName(host, id, name) && Read(host); }

bool HostTable::Read(Host& host) {
  auto table = host.ReadHostShortTable(name);
  if (table) words = std::move(*table);
  return table.has_value();
}

bool HostValue::Load(Host& host, VariableId id) { return LoadName(host, id, name) && Read(host); }

bool HostValue::Read(Host& host) {
  const auto read = host.ReadHostInt(name);
  if (read) value = *read;
  return read.has_value();
}

Findings ControlledTable::Control(Host& host, const std::function<Findings(const EcuTable&)>& check,
                                  const std::function<void()>& publish) {
  return Judge(
      host, [&](const EcuTable& table) -> std::optional<Findings> { return check(table); }, publish);
}

Findings ControlledTable::ControlIfJudged(
    Host& host, const std::function<std::optional<Findings>(const EcuTable&)>& check) {
  return Judge(host, check, {});
}

Findings ControlledTable::Judge(Host& host,
                                const std::function<std::optional<Findings>(const EcuTable&)>& check,
                                const std::function<void()>& publish) {
  Findings findings;
  // On a copy: a check that asks the host may see the table read again meanwhile. A table that the host
  // does not hold is left at once: it has no mark to set.
  const bool received = host.IsReceived(name);
  const auto judged = received ? check(EcuTable(words)) : std::nullopt;
  if (judged) {
    findings = *judged;
    state = findings.state();
    if (state == CheckState::Consistent) host.SetHostErrorMark(name, false);
  }
  if (publish) publish();
  if (received && !IsUsable(state)) MarkCheckState(host, name, state);
  return findings;
}

Findings ControlledTable::SkipControl(Host& host) const {
  if (!IsUsable(state)) MarkCheckState(host, name, state);
  return {};
}

void MarkCheckState(Host& host, const std::string& name, CheckState state) {
  if (state == CheckState::Consistent) host.SetHostErrorMark(name, false);
  if (!IsUsable(state) && host.IsPresent(name)) host.SetHostErrorMark(name, true);
}

bool LoadName(Host& host, VariableId id, std::string& name) {
  auto found = host.GetVariableName(id);
  if (found) name = std::move(*found);
  return found.has_value();
}

bool LoadNames(Host& host, const std::vector<VariableId>& ids, Names& names) {
  names.clear();
  for (const VariableId id : ids) {
    if (!LoadName(host, id, names.emplace_back())) return false;
  }
  return true;
}

bool LoadId(Host& host, const std::string& name, VariableId& id) {
  const auto found = host.HostVariableExists(name) ? host.ReadHostVariableId(name) : std::nullopt;
  if (found) id = *found;
  return found.has_value();
}

bool IsKnownOrUnset(Host& host, IdPair variable) {
  return !variable.IsSet() || host.GetVariableName(variable.raw());
}

std::optional<std::uint32_t> ReadClassOf(Host& host, VariableId id) {
  const auto name = host.GetVariableName(id);
  return name ? host.ReadHostVariableClass(*name) : std::nullopt;
}

std::optional<SensorTable> ScanSensorTable(Host& host, const HostTable& table) {
  return host.IsSound(table.name) ? SensorTable::From(table.words) : std::nullopt;
}

std::optional<CommandTable> ScanCommandTable(Host& host, const HostTable& table) {
  return host.IsSound(table.name) ? CommandTable::From(table.words) : std::nullopt;
}

bool EchoGuard::Write(Host& host, const std::string& name, const EcuTable& table) {
  return expected_.Expect([&] { return host.WriteHostShortTable(name, table); });
}

bool EchoGuard::Write(Host& host, const std::string& name, int value) {
  return expected_.Expect([&] { return host.WriteHostInt(name, value); });
}

}  // namespace orv
