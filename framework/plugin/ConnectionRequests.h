#pragma once

#include "plugin/MachineInstance.h"
#include "plugin/Rules.h"

namespace orv {

// Asks the machine for a variable, unless the host is acquiring it already.
void RequestTransferOnConnection(Host& host, const std::string& variable);

// Asks a machine that has just been connected for the module's variables, as soon as the module's
// configuration is consistent.
class ConnectionRequests {
 public:
  // The variables to ask for, or nothing while the configuration is not ready.
  using Wanted = std::function<std::optional<Names>()>;
  // The records whose variables are asked for after those, each looked up just before it is asked for.
  using WantedRules = std::function<RuleRecords()>;

  ConnectionRequests(MachineInstance& machine, Wanted wanted, WantedRules rules = {})
      : machine_(machine), wanted_(std::move(wanted)), rules_(std::move(rules)) {}

  void OnConnected(const std::string& = {});  // CON
  void RetryIfPending();                      // After each control.

 private:
  MachineInstance& machine_;
  Wanted wanted_;
  WantedRules rules_;
  bool pending_ = false;
};

}  // namespace orv
