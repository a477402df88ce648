#include "plugin/ActionObject.h"

namespace orv {

std::optional<std::string> FindActionVariable(Host& host, const std::string& tag) {
  if (auto object = host.ReadActionObjectName(tag); object && host.HostVariableExists(*object)) return object;
  const auto underscore = tag.find('_');
  if (underscore == std::string::npos) return std::nullopt;
  std::string named = tag.substr(underscore + 1);
  if (!host.HostVariableExists(named)) return std::nullopt;
  return named;
}

}  // namespace orv
