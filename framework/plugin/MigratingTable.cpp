#include "plugin/MigratingTable.h"

namespace orv {

bool MigrationEcho::Write(Host& host, const std::string& name, const EcuTable& table) {
  awaited_ = name;  // Beforehand: the host may notify from inside the write.
  if (host.WriteHostShortTable(name, table)) return true;
  awaited_.reset();  // Its notification will never come.
  return false;
}

bool MigrationEcho::Swallow(const std::string& notified) {
  if (awaited_ != notified) return false;
  awaited_.reset();
  return true;
}

EcuTable MigratingTable::Migrate(Host& host, const TableMigration& migration, MigrationEcho& echo) {
  if (HasWordCount(words, migration.wordCount)) return reference_ = words;
  if (host.IsLive() || reference_.empty()) return words;

  EcuTable migrated = migration.upgrade(words, reference_).value_or(reference_);
  words = reference_ = migrated;
  echo.Write(host, name, migrated);
  return migrated;
}

}  // namespace orv
