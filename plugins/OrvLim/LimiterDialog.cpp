#include "LimiterDialog.h"

#include <algorithm>

#include "resource.h"
#include "ui/MessageBoxes.h"
#include "ui/resource.h"

namespace orv::lim {
namespace {

struct ModeEntry {
  Word mode;
  TextId text;
};

// In the list's order. An entry is offered when the ECU accepts all of its bits.
constexpr ModeEntry kModes[] = {
    {LimiterMode::kIgnitionCut, IDS_IGNITION_ONLY},
    {LimiterMode::kInjectionCut, IDS_INJECTION_ONLY},
    {LimiterMode::kInjectionCut | LimiterMode::kIgnitionCut, IDS_IGNITION_AND_INJECTION},
    {LimiterMode::kIgnitionCut | LimiterMode::kOneAfterTheOther, IDS_IGNITION_THEN_INJECTION},
    {LimiterMode::kInjectionCut | LimiterMode::kOneAfterTheOther, IDS_INJECTION_THEN_IGNITION},
};

constexpr int kSettingEdits[kSettingCount] = {IDC_RACE_LIMIT,   IDC_LAUNCH_LIMIT, IDC_LAUNCH_TIME,
                                              IDC_LAUNCH_DECAY, IDC_REINIT_LIMIT, IDC_REINIT_WAIT,
                                              IDC_HYSTERESIS};

constexpr std::int64_t kLargestSetting = 0xFFFF;

// A mode that the ECU would not take becomes ignition only.
Word AcceptedMode(Word mode, Word allowedModes) {
  const Word accepted = mode & allowedModes;
  return IsValidMode(accepted) ? accepted : LimiterMode::kIgnitionCut;
}

std::map<int, TextId> HelpTexts() {
  std::map<int, TextId> texts;
  const auto add = [&](int first, int last, TextId text) {
    for (int id = first; id <= last; ++id) texts[id] = text;
  };
  add(IDC_MODE_FRAME, IDC_MODE_LABEL, IDS_MODE_HELP);
  add(IDC_LIMITS_FRAME, IDC_LAUNCH_LIMIT_LABEL, IDS_LAUNCH_HELP);
  add(IDC_LEAVE_FRAME, IDC_LAUNCH_DECAY, IDS_LEAVE_HELP);
  add(IDC_ENTER_BACK_FRAME, IDC_REINIT_WAIT, IDS_ENTER_BACK_HELP);
  add(IDC_HYSTERESIS, IDC_HYSTERESIS_LABEL, IDS_HYSTERESIS_HELP);
  texts[IDC_HYSTERESIS_FRAME] = IDS_HYSTERESIS_HELP;
  return texts;
}

}  // namespace

LimiterDialog::LimiterDialog(Text title, Word allowedModes, const LimiterTable& table)
    : CDialog(IDD_LIMITER, std::move(title)), mode_(*this, IDC_MODE), edited_(table) {
  edited_.mode = AcceptedMode(table.mode, allowedModes);
  for (const ModeEntry& entry : kModes) {
    if ((entry.mode & allowedModes) != entry.mode) continue;
    // A mode that is not offered shows the first one that is.
    if (entry.mode == edited_.mode) initialEntry_ = static_cast<int>(offered_.size());
    offered_.push_back(entry.mode);
  }
  for (const int id : kSettingEdits) settings_.emplace_back(*this, id);
  SetHelp(HelpTexts());
}

void LimiterDialog::OnInitDialog() {
  Item(IDC_NOTE).SetText(LoadTextW(IDS_CUTOFF_NOTE));
  std::vector<Text> entries;
  for (const Word mode : offered_) {
    entries.push_back(LoadTextW(std::ranges::find(kModes, mode, &ModeEntry::mode)->text));
  }
  mode_.Fill(entries, initialEntry_);
  for (std::size_t setting = 0; setting < kSettingCount; ++setting) {
    settings_[setting].SetValue(edited_.settings[setting]);
  }
  mode_.Focus();
}

void LimiterDialog::OnOK() {
  // Each edit must hold an int, and no sign: a negative one would be stored as a large word.
  std::array<int, kSettingCount> values{};
  for (std::size_t setting = 0; setting < kSettingCount; ++setting) {
    const IntegerEdit& edit = settings_[setting];
    const auto value = edit.ReadInt();
    if (!value) return;
    if (*value < 0) return void(edit.Refuse(LoadTextW(IDS_ENTER_POSITIVE_INTEGER)));
    values[setting] = *value;
  }
  for (std::size_t setting = 0; setting < kSettingCount; ++setting) {
    if (values[setting] <= kLargestSetting) continue;
    ShowMessage(LoadTextW(IDS_VALUE_TOO_LARGE));
    if (IsOpen()) settings_[setting].Focus();
    return;
  }
  const int entry = mode_.selection();
  if (entry >= 0 && entry < std::ssize(offered_)) edited_.mode = offered_[static_cast<std::size_t>(entry)];
  for (std::size_t setting = 0; setting < kSettingCount; ++setting) {
    edited_.settings[setting] = static_cast<Word>(values[setting]);
  }
  EndDialog(IDOK);
}

}  // namespace orv::lim
