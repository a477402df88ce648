#include "plugin/MigratingTable.h"

namespace orv {

EcuTable MigratingTable::Migrate(Host& host, const TableMigration& migration) {
  if (HasWordCount(words, migration.wordCount)) return reference_ = words;
  if (host.IsLive() || reference_.empty()) return words;

  EcuTable migrated = migration.upgrade(words, reference_).value_or(reference_);
  words = reference_ = migrated;
  echo_.Write(host, name, migrated);
  return migrated;
}

}  // namespace orv
