#include "RaceSwitchDialog.h"

#include <utility>

#include "resource.h"

namespace orv::rsw {
namespace {

std::map<int, TextId> HelpTexts() {
  std::map<int, TextId> texts;
  for (int id = IDC_ON_FRAME; id <= IDC_ON_LABEL; ++id) texts[id] = IDS_ON_HELP;
  for (int id = IDC_OFF_FRAME; id <= IDC_OFF_LABEL; ++id) texts[id] = IDS_OFF_HELP;
  return texts;
}

}  // namespace

RaceSwitchDialog::RaceSwitchDialog(Host& host, Text title, std::string input, RaceSwitchLevels levels,
                                   ValueRange range)
    : CDialog(IDD_RACE_SWITCH, std::move(title)),
      host_(host),
      input_(std::move(input)),
      levels_(levels),
      range_(range),
      onValue_(*this, IDC_ON_VALUE),
      offValue_(*this, IDC_OFF_VALUE),
      onSlider_(*this, IDC_ON_SLIDER, IDC_ON_SPIN,
                [this](Word level) { ShowValue(onValue_, levels_.on = level); }),
      offSlider_(*this, IDC_OFF_SLIDER, IDC_OFF_SPIN,
                 [this](Word level) { ShowValue(offValue_, levels_.off = level); }) {
  // The levels are where the sliders show them, even a level that the range no longer holds.
  onSlider_.FollowThumb(*this);
  offSlider_.FollowThumb(*this);
  SetHelp(HelpTexts());
}

void RaceSwitchDialog::OnInitDialog() {
  Item(IDC_NOTE).SetText(LoadTextW(IDS_NOTE));
  const Text caption = host_.ReadHostCaption(input_).value_or(Text());
  Item(IDC_ON_FRAME).SetText(Substitute(LoadTextW(IDS_ON_FRAME), {caption}));
  Item(IDC_OFF_FRAME).SetText(Substitute(LoadTextW(IDS_OFF_FRAME), {caption}));
  onSlider_.Show(levels_.on, range_);
  offSlider_.Show(levels_.off, range_);
  ShowValue(onValue_, levels_.on);
  ShowValue(offValue_, levels_.off);
}

// The texts follow the sliders, which may ask at each move: a refusal is shown once in the dialog's life,
// and the texts are asked silently from then on, and under its box.
void RaceSwitchDialog::ShowValue(const CColorStatic& text, Word level) {
  const bool shows = !std::exchange(refusalShown_, true);
  const auto value =
      shows ? host_.ReadHostValueTextW(input_, level) : host_.ReadHostValueTextQuietly(input_, level);
  if (shows && value) refusalShown_ = false;
  text.SetText(value.value_or(Text()));
}

}  // namespace orv::rsw
