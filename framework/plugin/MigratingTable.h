#pragma once

#include "plugin/HostTable.h"

namespace orv {

struct TableMigration {
  std::size_t wordCount;  // Of the current layout.
  // The current form of a table in an older layout; nothing for any other content.
  std::optional<EcuTable> (*upgrade)(const EcuTable& older, const EcuTable& reference);
};

// The notification that answers the last write of a migrated table, which is ignored once. The tables of a
// module share one: a write takes the place of the one before, whose notification then counts as a change.
class MigrationEcho {
 public:
  bool Write(Host& host, const std::string& name, const EcuTable& table);
  // True once, for the table last written.
  bool Swallow(const std::string& notified);

 private:
  std::optional<std::string> awaited_;
};

// A table into which the user of an offline document may paste that of an older ECU.
class MigratingTable : public ControlledTable {
 public:
  // Gives the words to check. Once a table of the right size has been seen, an offline document never keeps
  // one of another: it is upgraded, or else replaced by the last of the right size, and written back.
  EcuTable Migrate(Host& host, const TableMigration& migration, MigrationEcho& echo);

 private:
  EcuTable reference_;
};

}  // namespace orv
