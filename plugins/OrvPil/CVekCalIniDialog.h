#pragma once

#include "ModuleRecord.h"
#include "dialogs/GridList.h"

namespace orv::pil {

class PilotMachine;

// Decides, for each module whose value is memorised at ECU switch-off, whether the ECU starts it once more
// from its record's value at the next switch-on.
class CVekCalIniDialog : public CDialog {
 public:
  struct Listed {
    std::size_t module;
    ModuleRecord record;
  };

  // `records` holds each module's record as it was admitted.
  CVekCalIniDialog(PilotMachine& machine, Text title, std::size_t actionModule,
                   const std::vector<std::optional<ModuleRecord>>& records);

  // The memorising modules, in module order, as the user left them.
  const std::vector<Listed>& listed() const { return listed_; }

 private:
  void OnInitDialog() override;

  void SetRows(const std::vector<int>& rows, const std::function<bool(bool)>& change);
  std::vector<int> AllRows() const;
  void ToggleAt(POINT onScreen);
  void SetAllAndConfirm(bool execute);

  PilotMachine& machine_;
  std::vector<Listed> listed_;
  std::optional<int> initialRow_;
  GridList list_;
};

}  // namespace orv::pil
