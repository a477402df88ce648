#pragma once

#include "CanBus.h"
#include "DialogInput.h"
#include "ui/ComboBox.h"

namespace orv::can {

// Lets a user without full rights choose the bus type, and only on a bus that carries no frame of his own.
class RestrictedDialog : public CDialog {
 public:
  RestrictedDialog(const CanBus& bus, const DialogInput& input);

  const EcuTable& table() const { return table_; }

 private:
  void OnInitDialog() override;
  void OnOK() override;
  void FillTypes();

  const CanBus& bus_;
  CanBusHeader header_;
  bool consistent_;
  EcuTable table_;
  bool editable_ = false;
  std::vector<Word> types_;  // Of the list's entries.
  ComboBox typeList_;
};

}  // namespace orv::can
