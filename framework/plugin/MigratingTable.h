#pragma once

#include "plugin/HostTable.h"

namespace orv {

struct TableMigration {
  std::size_t wordCount;  // Of the current layout.
  // The current form of a table in an older layout; nothing for any other content.
  std::optional<EcuTable> (*upgrade)(const EcuTable& older, const EcuTable& reference);
};

// A table into which the user of an offline document may paste that of an older ECU.
class MigratingTable : public ControlledTable {
 public:
  // Gives the words to check. Once a table of the right size has been seen, an offline document never keeps
  // one of another: it is upgraded, or else replaced by the last of the right size, and written back.
  EcuTable Migrate(Host& host, const TableMigration& migration);

  // True for the one notification that answers such a write.
  bool IsEcho(const std::string& notified) { return notified == name && echo_.Swallow(); }

 private:
  EcuTable reference_;
  EchoGuard echo_;
};

}  // namespace orv
