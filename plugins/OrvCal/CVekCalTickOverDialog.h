#pragma once

#include "CalibrationDialog.h"
#include "Procedure.h"
#include "host/Host.h"
#include "ui/CColorStatic.h"
#include "ui/IntegerEdit.h"
#include "ui/ProgressBar.h"

namespace orv::cal {

struct TickOverSetting {
  int rpmTarget;
  int cutoffOffset;    // In rpm above the target.
  int positionTarget;  // In thousandths of the travel; below it the engine is ticking over.
};

// What tells the ECU that the driver has let go: the pedal or the throttle.
struct TickOverSource {
  const char* positionVariable;
  TextId caption, presentLabel, targetLabel, recordLabel, frame, help;
};

// Edits the tick-over setting. Record finds the highest position that the source shows in five seconds.
class CVekCalTickOverDialog : public CalibrationDialog {
 public:
  // OK hands the setting to `commit` while the dialog is still up.
  using Commit = std::function<void(const TickOverSetting&)>;
  CVekCalTickOverDialog(Host& host, const TickOverSource& source, const TickOverSetting& setting,
                        Commit commit);

  void ShowPresentValue(int position) override;

 private:
  struct Recording {
    Milliseconds start;
    int highest = 0;
  };

  void OnInitDialog() override;
  void OnOK() override;
  void OnHostTick() override;
  void OnRecord();
  Milliseconds Now() const;

  Host& host_;
  TickOverSource source_;
  TickOverSetting setting_;
  Commit commit_;
  int presentPosition_;
  std::optional<Recording> recording_;

  IntegerEdit rpmTarget_;
  IntegerEdit cutoffOffset_;
  IntegerEdit positionTarget_;
  CColorStatic present_;
  ProgressBar progress_;
};

}  // namespace orv::cal
