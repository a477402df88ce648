#pragma once

#include <optional>
#include <string>
#include <utility>

#include "ecu/CommandTable.h"
#include "ecu/Findings.h"
#include "ecu/SensorTable.h"
#include "host/EchoCount.h"
#include "host/Host.h"

namespace orv {

// Our copy of one of the host's tables, as last read. It can have any shape: parse it before use.
struct HostTable {
  // Both leave the copy as it was when they fail.
  bool Load(Host& host, VariableId id);
  bool Read(Host& host);

  std::string name{};
  EcuTable words{};
};

// Our copy of one of the host's single values, as last read.
struct HostValue {
  // Both leave the value as it was when they fail.
  bool Load(Host& host, VariableId id);
  bool Read(Host& host);

  std::string name{};
  int value = 0;
};

// A table under homogeneity control. The copy can be newer than the state: its check may be waiting.
struct ControlledTable : HostTable {
  // Runs `check` on the copy, keeps the state and sets the host's error mark. A table that the machine has
  // not sent keeps its state and has no findings. `publish`, for a module that tells the host what the table
  // says, comes after a consistent table's mark is cleared and before a faulty table is marked.
  Findings Control(Host& host, const std::function<Findings(const EcuTable&)>& check,
                   const std::function<void()>& publish = {});
  // The same, for a module that judges a table it has received only when reasons of its own allow: a check
  // that answers nothing leaves the state as it is, as for a table not received.
  Findings ControlIfJudged(Host& host, const std::function<std::optional<Findings>(const EcuTable&)>& check);
  // What Control does with such a table, for a module that has further reasons not to judge it.
  Findings SkipControl(Host& host) const;

  CheckState state = CheckState::NotChecked;

 private:
  Findings Judge(Host& host, const std::function<std::optional<Findings>(const EcuTable&)>& check,
                 const std::function<void()>& publish);
};

// A consistent table is always marked so; a faulty one only while the host holds it.
void MarkCheckState(Host& host, const std::string& name, CheckState state);

// Names an identifier of a descriptor. False when the host knows no such variable.
bool LoadName(Host& host, VariableId id, std::string& name);
bool LoadNames(Host& host, const std::vector<VariableId>& ids, Names& names);
// The reverse, for a variable whose name is fixed.
bool LoadId(Host& host, const std::string& name, VariableId& id);
// True for no variable too.
bool IsKnownOrUnset(Host& host, IdPair variable);
// The class word of the variable that `id` names; nothing when the host names none.
std::optional<std::uint32_t> ReadClassOf(Host& host, VariableId id);

// Nothing unless the host holds the table without errors and the copy is well formed.
std::optional<SensorTable> ScanSensorTable(Host& host, const HostTable& table);
std::optional<CommandTable> ScanCommandTable(Host& host, const HostTable& table);

// Lets a plug-in ignore the notification that its own write causes. Each write that the host took is
// followed by a notification of its own: two writes before the first notification arrives are two echoes.
class EchoGuard {
 public:
  bool Write(Host& host, const std::string& name, const EcuTable& table);
  bool Write(Host& host, const std::string& name, int value);
  // True once for each write.
  bool Swallow() { return expected_.Swallow(); }

 private:
  EchoCount expected_;
};

}  // namespace orv
