#pragma once

#include "RaceSwitchLevels.h"
#include "dialogs/WordSlider.h"
#include "ui/CColorStatic.h"

namespace orv::rsw {

// Sets the two levels of the race switch, each with a slider to come near and a spin to be exact.
class RaceSwitchDialog : public CDialog {
 public:
  // `range` is the part of the input's measurement range that a level can hold, and holds `levels`.
  RaceSwitchDialog(Host& host, Text title, std::string input, RaceSwitchLevels levels, ValueRange range);

  const RaceSwitchLevels& levels() const { return levels_; }

 private:
  void OnInitDialog() override;
  void ShowValue(const CColorStatic& text, Word level);

  Host& host_;
  std::string input_;
  RaceSwitchLevels levels_;
  ValueRange range_;
  CColorStatic onValue_;
  CColorStatic offValue_;
  WordSlider onSlider_;
  WordSlider offSlider_;
  bool refusalShown_ = false;  // Of a value text.
};

}  // namespace orv::rsw
