#pragma once

#include <functional>

#include "CalibrationDialog.h"
#include "Travel.h"
#include "host/Host.h"
#include "ui/CColorStatic.h"

namespace orv::cal {

// The potentiometer that a dialog calibrates.
struct Subject {
  Host& host;
  Text caption;
  // The variable that stands in for the tension, and lends it its display format.
  std::optional<std::string> linkedVariable;
};

struct TravelLayout {
  int dialog;
  int present;
  int minimum;
  int maximum;
};

// What Validate can answer.
struct TravelMessages {
  TextId notMeasured;
  TextId tooShort;
  TextId imprecise;
};

// A dialog that finds the two ends of a potentiometer's travel, by whatever means.
class TravelDialog : public CalibrationDialog {
 public:
  using Commit = std::function<void(const Travel&)>;

  void ShowPresentValue(int value) final;
  // What OK does with the validated travel, while the dialog is still up.
  void OnValidated(Commit commit) { commit_ = std::move(commit); }

 protected:
  TravelDialog(const Subject& subject, const TravelLayout& layout, const TravelMessages& messages);

  virtual Travel travel() const = 0;
  virtual Travel CalibrationPoints() const { return travel(); }
  void OnOK() override;

  Host& host() const { return subject_.host; }
  bool IsRawTension() const { return !subject_.linkedVariable; }
  Tension presentTension() const { return presentTension_; }
  void ShowMinimumValue() { ShowTension(minimum_, travel().minimum); }
  void ShowMaximumValue() { ShowTension(maximum_, travel().maximum); }
  void ClearValues() const;

 private:
  void ShowTension(const Control& field, Tension tension) const;
  Text TensionText(int tension) const;

  Subject subject_;
  TravelMessages messages_;
  CColorStatic present_;
  CColorStatic minimum_;
  CColorStatic maximum_;
  Tension presentTension_ = kNoTension;
  Commit commit_;
};

}  // namespace orv::cal
