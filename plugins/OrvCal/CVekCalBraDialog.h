#pragma once

#include "ui/IntegerEdit.h"

namespace orv::cal {

// Edits the tick-over speed alone.
class CVekCalBraDialog : public CDialog {
 public:
  // Each OK hands `commit` the speed before it returns: the one typed, or after a bad entry the one held so
  // far, for which the dialog stays open.
  using Commit = std::function<void(int rpmTarget)>;
  CVekCalBraDialog(Text caption, int rpmTarget, Commit commit);

 private:
  void OnInitDialog() override;
  void OnOK() override;

  IntegerEdit edit_;
  int rpmTarget_;
  Commit commit_;
};

}  // namespace orv::cal
