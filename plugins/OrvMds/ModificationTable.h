#pragma once

#include <array>
#include <functional>
#include <optional>

#include "dialogs/WordWindow.h"
#include "ecu/Findings.h"
#include "host/Host.h"

namespace orv::mds {

constexpr std::size_t kGroupCount = 3;

// A group of modifications is active while its variable's raw value lies within [minimum, maximum].
struct ModificationGroup {
  bool IsEnabled() const { return variable.IsSet(); }
  bool IsInverted() const { return maximum < minimum; }
  bool FitsIn(ValueRange range) const { return WindowFits(minimum, maximum, range); }
  void Clamp(ValueRange range) { FitWindow(minimum, maximum, range); }

  IdPair variable{};
  Word minimum = 0;
  Word maximum = 0;
};

// The configuration table: the activation variable and window of each group.
class ModificationTable {
 public:
  static std::optional<ModificationTable> From(const EcuTable& table);
  // Three groups that are not enabled.
  static ModificationTable Empty();
  // The directory and any other word stay as they came.
  EcuTable ToTable() const;

  bool hasKnownDirectory() const;

  std::array<ModificationGroup, kGroupCount> groups;

 private:
  explicit ModificationTable(EcuTable words);

  EcuTable words_;
};

// What the host knows of a group's activation variable.
struct Activation {
  bool known = false;
  std::optional<ValueRange> range{};  // Nothing when it cannot be read.
};

struct ModificationCheck {
  // Of the whole table, then of the groups, which are looked at only in a table of a known layout.
  Findings table;
  std::optional<std::array<Findings, kGroupCount>> groups;

  Findings All() const;
};

ModificationCheck CheckModifications(const EcuTable& words, const std::function<Activation(IdPair)>& lookUp);

}  // namespace orv::mds
