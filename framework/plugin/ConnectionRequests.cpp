#include "plugin/ConnectionRequests.h"

namespace orv {

void RequestTransferOnConnection(Host& host, const std::string& variable) {
  const auto first = host.ReadHostAcquisitionStateA(variable);
  const auto second = host.ReadHostAcquisitionStateB(variable);
  if (first == 0 && second == 0) host.RequestTransfer(variable, kTransferOnConnection);
}

void ConnectionRequests::OnConnected(const std::string&) {
  Host& host = machine_.host();
  if (!machine_.IsLoaded() || !host.IsLive()) return;
  const auto variables = wanted_();
  pending_ = !variables;
  if (pending_) return;
  for (const std::string& variable : *variables) RequestTransferOnConnection(host, variable);
  if (rules_) RequestRuleVariables(host, rules_());
}

void ConnectionRequests::RetryIfPending() {
  if (pending_) OnConnected();
}

}  // namespace orv
