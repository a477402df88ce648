#pragma once

#include "dialogs/VariablePicker.h"

namespace orv::pid {

// Chooses the variable that a regulator loops on, or none, which switches the regulator off.
class CVekCalPidDialog : public CDialog {
 public:
  CVekCalPidDialog(Host& host, Text title, const VariableFilter& filter, VariableId target);

  VariableId target() const { return target_.id(); }

 private:
  void OnInitDialog() override;

  Host& host_;
  VariableFilter filter_;
  VariablePicker target_;
};

}  // namespace orv::pid
