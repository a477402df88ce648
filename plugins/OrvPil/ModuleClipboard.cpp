#include "ModuleClipboard.h"

namespace orv::pil {

ModuleClipboard& SharedClipboard() {
  static ModuleClipboard clipboard;
  return clipboard;
}

VariableId FindCopiedInput(Host& host, const std::string& name) {
  if (name.empty() || !host.HostVariableExists(name)) return kNoVariable;
  return host.ReadHostVariableId(name).value_or(kNoVariable);
}

std::optional<ModuleRecord> BindToMachine(Host& host, const ModuleClipboard& clipboard) {
  auto record = ModuleRecord::FromWords(clipboard.record);
  if (!record) return std::nullopt;
  record->inputs.vertical = IdPair::Of(FindCopiedInput(host, clipboard.verticalInput));
  record->inputs.horizontal = IdPair::Of(FindCopiedInput(host, clipboard.horizontalInput));
  return record;
}

}  // namespace orv::pil
