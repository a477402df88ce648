#pragma once

#include "PidInputs.h"
#include "plugin/HostTable.h"

namespace orv::pmf {

// A bulk import may bring PID map values without the input that they were tuned for, or the reverse. This
// notes what an import touches and reviews it at the end: where the fuel pressure management is validated
// the user is warned, elsewhere the change is undone as well.
class ImportControl {
 public:
  ImportControl(Host& host, HostTable& config, PerSide<HostTable>& maps)
      : host_(host), config_(config), maps_(maps) {}

  void Begin() { open_ = Touched{}; }
  bool IsOpen() const { return open_.has_value(); }
  void NoteConfigTouched();
  void NoteMapTouched(Side side);
  // Outside an import, the configuration as it is becomes what the next import is compared with.
  void KeepConfig();
  void End(bool validated);

 private:
  struct Touched {
    bool config = false;
    PerSide<bool> maps{};
  };
  struct Warning;

  void ReviewInputs(const Touched& touched, bool validated);
  void ReviewMaps(const Touched& touched, bool validated);
  bool ReviewMap(Side side, bool validated);
  void Warn(const Warning& warning, PerSide<bool> atIssue);

  Host& host_;
  HostTable& config_;
  PerSide<HostTable>& maps_;  // Their copies hold the values last accepted.
  EcuTable keptConfig_;
  std::optional<Touched> open_;
};

}  // namespace orv::pmf
