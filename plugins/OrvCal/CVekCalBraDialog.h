#pragma once

#include "ui/IntegerEdit.h"

namespace orv::cal {

// Edits the tick-over speed alone.
class CVekCalBraDialog : public CDialog {
 public:
  // `onBadEntry` follows each OK that is refused.
  CVekCalBraDialog(Text caption, int rpmTarget, Handler onBadEntry);

  int rpmTarget() const { return rpmTarget_; }

 private:
  void OnInitDialog() override;
  void OnOK() override;

  IntegerEdit edit_;
  int rpmTarget_;
  Handler onBadEntry_;
};

}  // namespace orv::cal
