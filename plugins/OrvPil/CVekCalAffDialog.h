#pragma once

#include "PilotMachine.h"
#include "ui/CColorStatic.h"
#include "ui/ComboBox.h"
#include "ui/Slider.h"

namespace orv::pil {

// Sets the calculation type of one pilot module and how its value starts at ECU switch-on. It works on a
// copy of the record, normalised to what the module may take; nothing is validated here.
class CVekCalAffDialog : public CDialog {
 public:
  // Edits `record`, the module's record as it was admitted.
  CVekCalAffDialog(PilotMachine& machine, std::size_t module, const ModuleRecord& record, Text title);

  // What OK hands on.
  const ModuleRecord& record() const { return record_; }

 private:
  void OnInitDialog() override;
  void OnOK() override;

  const ModuleType* selected() const { return types_.at(static_cast<std::size_t>(selection_)); }
  void ChooseType(int entry);
  void WarnOfFullType(std::size_t count, const ModuleType& type) const;
  void UpdateControls();
  Text Label(const ModuleType* type);
  std::string ValueText(const ModuleType* type) const;
  void Step(int step);
  void Slide(int position);
  void ToggleMemorised();
  void ToggleForced();
  void SetDisplayMode(Word mode);

  Host& host_;
  PilotMachine& machine_;
  std::size_t module_;
  Word allowed_;
  ModuleRecord record_;
  std::vector<const ModuleType*> types_;  // In the order of the list; null for no calculation.
  int selection_ = 0;
  ComboBox type_;
  Slider slider_;
  CColorStatic value_;
};

}  // namespace orv::pil
