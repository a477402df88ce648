#include "ConfigurationPage.h"

#include <algorithm>
#include <cmath>

#include "resource.h"

namespace orv::knk {
namespace {

constexpr int kLatestCentidegrees = 1500;
constexpr int kLowestHz = 1000;
constexpr int kHighestHz = 20000;
constexpr int kSmallestDiameter = 300;  // Tenths of a millimetre.
constexpr int kLargestDiameter = 5700;
// Hz times 65536 / 32000, in the ECU's own rounding.
constexpr std::uint32_t kFrequencyPerHz = 134218;

constexpr int kActivatedControls[] = {
    IDC_FREQUENCY,   IDC_FREQUENCY_SPIN_1000, IDC_FREQUENCY_SPIN_100, IDC_FREQUENCY_SPIN_10,
    IDC_ANGLE,       IDC_ANGLE_SPIN_100,      IDC_ANGLE_SPIN_10,      IDC_CALCULATE,
    IDC_MAXIMUM_MAP, IDC_ADVANCE_MAP};

std::map<int, TextId> HelpTexts() {
  std::map<int, TextId> texts;
  const auto range = [&](int first, int last, TextId text) {
    for (int id = first; id <= last; ++id) texts[id] = text;
  };
  range(IDC_THRESHOLD_FRAME, IDC_THRESHOLD_LABEL, IDS_HELP_THRESHOLD);
  range(IDC_FREQUENCY_FRAME, IDC_FREQUENCY_LABEL, IDS_HELP_FREQUENCY);
  range(IDC_ANGLE_FRAME, IDC_ANGLE_LABEL, IDS_HELP_ANGLE);
  range(IDC_REACTION_FRAME, IDC_ADVANCE_MAP, IDS_HELP_REACTION);
  return texts;
}

}  // namespace

ConfigurationPage::ConfigurationPage(KnockEdit& edit)
    : CDialog(IDD_CONFIGURATION),
      edit_(edit),
      threshold_(*this, IDC_THRESHOLD),
      frequency_(*this, IDC_FREQUENCY),
      angle_(*this, IDC_ANGLE) {
  OnSpin(IDC_THRESHOLD_SPIN, [this](int step) { StepThreshold(step); });
  OnSpin(IDC_ANGLE_SPIN_100, [this](int step) { StepAngle(step, 100); });
  OnSpin(IDC_ANGLE_SPIN_10, [this](int step) { StepAngle(step, 10); });
  OnSpin(IDC_FREQUENCY_SPIN_1000, [this](int step) { StepFrequency(step, 1000); });
  OnSpin(IDC_FREQUENCY_SPIN_100, [this](int step) { StepFrequency(step, 100); });
  OnSpin(IDC_FREQUENCY_SPIN_10, [this](int step) { StepFrequency(step, 10); });
  OnClick(IDC_MAXIMUM_MAP, [this] {
    edit_.config.detection &= ~KnockConfig::kReactionBit;
    Refresh();
  });
  OnClick(IDC_ADVANCE_MAP, [this] {
    edit_.config.detection |= KnockConfig::kReactionBit;
    Refresh();
  });
  OnClick(IDC_CALCULATE, [this] { CalculateFrequency(); });
  SetHelp(HelpTexts());
}

void ConfigurationPage::OnInitDialog() { Refresh(); }

void ConfigurationPage::Refresh() {
  const bool detects = edit_.detects();
  for (const int id : kActivatedControls) Item(id).Enable(detects);
  ShowThreshold();
  if (detects) {
    ShowAngle();
    ShowFrequency();
  } else {
    angle_.SetText({});
    frequency_.SetText({});
  }
  Item(IDC_MAXIMUM_MAP).SetChecked(detects && !edit_.config.reactsWithAdvanceMap());
  Item(IDC_ADVANCE_MAP).SetChecked(detects && edit_.config.reactsWithAdvanceMap());
}

// At 1 the reaction goes too: it means nothing without a detection.
void ConfigurationPage::StepThreshold(int step) {
  Word& detection = edit_.config.detection;
  const int threshold = edit_.config.threshold();
  const Word reaction = detection & KnockConfig::kReactionBit;
  if (step > 0 && threshold < kHighestThreshold) detection = static_cast<Word>(reaction | (threshold + 1));
  if (step < 0 && threshold == 1) detection = 0;
  if (step < 0 && threshold > 1) detection = static_cast<Word>(reaction | (threshold - 1));
  Refresh();
}

void ConfigurationPage::StepAngle(int step, int centidegrees) {
  Word& angle = edit_.config.windowStart;
  const int shown = WindowStartToCentidegrees(angle);
  if (step > 0 && angle < kLatestWindowStart) {
    const int raised = std::min(shown + centidegrees, kLatestCentidegrees);
    angle = std::min(CentidegreesToWindowStart(raised), kLatestWindowStart);
  }
  if (step < 0 && angle != 0) angle = CentidegreesToWindowStart(std::max(shown - centidegrees, 0));
  ShowAngle();
}

void ConfigurationPage::StepFrequency(int step, int hz) {
  Word& frequency = edit_.config.frequency;
  const int shown = FrequencyToHz(frequency);
  if (step > 0 && frequency < kHighestFrequency) {
    const int raised = shown + hz > kHighestHz - 1 ? kHighestHz : shown + hz;
    frequency = std::min(HzToFrequency(raised), kHighestFrequency);
  }
  if (step < 0 && frequency > kLowestFrequency) {
    frequency = std::max(HzToFrequency(std::max(shown - hz, kLowestHz)), kLowestFrequency);
  }
  ShowFrequency();
}

void ConfigurationPage::CalculateFrequency() {
  CClcFrq calculator(edit_.owner.host.GetMachineName() + L' ' + LoadTextW(IDS_CALCULATOR_TITLE));
  if (!calculator.DoModal() || !IsOpen()) return;
  const std::uint32_t frequency = static_cast<std::uint32_t>(calculator.hz()) * kFrequencyPerHz >> 16;
  edit_.config.frequency =
      static_cast<Word>(std::clamp<std::uint32_t>(frequency, kLowestFrequency, kHighestFrequency));
  ShowFrequency();
}

void ConfigurationPage::ShowThreshold() {
  const int threshold = edit_.config.threshold();
  threshold_.SetText(threshold ? std::to_wstring(threshold) : LoadTextW(IDS_NOT_ACTIVATED));
}

void ConfigurationPage::ShowAngle() {
  const int centidegrees = WindowStartToCentidegrees(edit_.config.windowStart);
  angle_.SetText(Format(L"%u.%0.2u", centidegrees / 100, centidegrees % 100));
}

void ConfigurationPage::ShowFrequency() {
  const int hz = FrequencyToHz(edit_.config.frequency);
  frequency_.SetText(Format(L"%u.%0.3u", hz / 1000, hz % 1000));
}

CClcFrq::CClcFrq(Text title)
    : CDialog(IDD_FREQUENCY_CALCULATOR, std::move(title)), shown_(*this, IDC_DIAMETER) {
  OnSpin(IDC_DIAMETER_SPIN_100, [this](int step) { StepDiameter(step, 100); });
  OnSpin(IDC_DIAMETER_SPIN_10, [this](int step) { StepDiameter(step, 10); });
  OnSpin(IDC_DIAMETER_SPIN_1, [this](int step) { StepDiameter(step, 1); });
}

void CClcFrq::OnInitDialog() { ShowDiameter(); }

// A knock rings the cylinder at a frequency that falls as the bore widens.
void CClcFrq::OnOK() {
  constexpr double kRingingFactor = 180000.0;
  constexpr double kPiPerTenth = 0.31416;  // The diameter is in tenths of a millimetre.
  hz_ = 10 * static_cast<int>(std::trunc(kRingingFactor / (diameter_ * kPiPerTenth)));
  EndDialog(IDOK);
}

void CClcFrq::StepDiameter(int step, int tenths) {
  if (step > 0 && diameter_ < kLargestDiameter) diameter_ = std::min(diameter_ + tenths, kLargestDiameter);
  if (step < 0 && diameter_ > kSmallestDiameter) diameter_ = std::max(diameter_ - tenths, kSmallestDiameter);
  ShowDiameter();
}

void CClcFrq::ShowDiameter() { shown_.SetText(Format(L"%u.%0.1u", diameter_ / 10, diameter_ % 10)); }

}  // namespace orv::knk
