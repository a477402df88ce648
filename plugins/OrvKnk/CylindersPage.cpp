#include "CylindersPage.h"

#include <algorithm>

#include "Balancing.h"
#include "dialogs/MachineMessages.h"
#include "resource.h"

namespace orv::knk {
namespace {

constexpr char kEngineSpeed[] = "ENGINE_RPMMES_0";
constexpr int kLowestMeasuringRpm = 1000;
constexpr std::uint32_t kFewestSamples = 500;
constexpr Word kSpinSteps[] = {256, 16, 1};

int CoefficientId(std::size_t cylinder) { return IDC_COEFFICIENT + 2 * static_cast<int>(cylinder); }
int LevelId(std::size_t cylinder) { return IDC_LEVEL + 2 * static_cast<int>(cylinder); }
int SpinId(std::size_t cylinder, std::size_t spin) {
  return IDC_COEFFICIENT_SPIN + 3 * static_cast<int>(cylinder) + static_cast<int>(spin);
}

// A Q15 coefficient with six decimals: 0x8100 is 1.007812.
Text CoefficientText(Word coefficient) {
  const auto fraction = static_cast<unsigned>(std::uint64_t{coefficient & 0x7FFFu} * 1000000 >> 15);
  return Format(L"%u.%0.6u", coefficient >> 15, fraction);
}

std::map<int, TextId> HelpTexts() {
  std::map<int, TextId> texts;
  for (int id = IDC_COEFFICIENT; id < IDC_COEFFICIENTS_FRAME; ++id) texts[id] = IDS_HELP_COEFFICIENTS;
  for (int id = IDC_CYLINDER_LABEL; id <= IDC_CYLINDERS_FRAME; ++id) texts[id] = IDS_HELP_COEFFICIENTS;
  texts[IDC_START_STOP] = IDS_HELP_START_STOP;
  texts[IDC_AUTOMATIC] = IDS_HELP_AUTOMATIC;
  texts[IDC_SEND] = IDS_HELP_SEND;
  return texts;
}

}  // namespace

CylindersPage::CylindersPage(KnockEdit& edit) : CDialog(IDD_CYLINDERS), edit_(edit) {
  std::ranges::copy(edit.config.coefficients, sent_.begin());
  for (std::size_t cylinder = 0; cylinder < kMostCylinders; ++cylinder) {
    coefficients_.emplace_back(*this, CoefficientId(cylinder));
    levels_.emplace_back(*this, LevelId(cylinder));
    for (std::size_t spin = 0; spin < std::size(kSpinSteps); ++spin) {
      OnSpin(SpinId(cylinder, spin),
             [this, cylinder, spin](int step) { StepCoefficient(cylinder, step, kSpinSteps[spin]); });
    }
  }
  OnClick(IDC_START_STOP, [this] { StartOrStop(); });
  OnClick(IDC_AUTOMATIC, [this] { CorrectAutomatically(); });
  OnClick(IDC_SEND, [this] { SendCorrection(); });
  SetHelp(HelpTexts());
}

void CylindersPage::Refresh() {
  Item(IDC_START_STOP).SetText(LoadTextW(measuring_ ? IDS_STOP_MEASUREMENT : IDS_START_MEASUREMENT));
  Enable(measuring_);
  for (std::size_t cylinder = 0; cylinder < edit_.usedCylinders(); ++cylinder) {
    if (edit_.detects()) {
      ShowCoefficient(cylinder);
    } else {
      coefficients_[cylinder].SetText({});
      levels_[cylinder].SetText({});
    }
  }
}

// While the levels are measured, the coefficients they are measured with stay as they are.
void CylindersPage::Enable(bool measuring) {
  const bool usable = edit_.detects() && edit_.live;
  Item(IDC_START_STOP).Enable(usable);
  Item(IDC_AUTOMATIC).Enable(usable && !measuring);
  Item(IDC_SEND).Enable(usable && !measuring);
  for (std::size_t cylinder = 0; cylinder < kMostCylinders; ++cylinder) {
    const bool used = cylinder < edit_.usedCylinders() && edit_.detects();
    coefficients_[cylinder].Enable(used);
    levels_[cylinder].Enable(used);
    for (std::size_t spin = 0; spin < std::size(kSpinSteps); ++spin)
      Item(SpinId(cylinder, spin)).Enable(used && !measuring);
  }
}

void CylindersPage::StepCoefficient(std::size_t cylinder, int step, Word size) {
  Word& coefficient = edit_.config.coefficients[cylinder];
  if (step > 0 && coefficient < kHighestCoefficient)
    coefficient = static_cast<Word>(std::min<int>(coefficient + size, kHighestCoefficient));
  if (step < 0 && coefficient > kLowestCoefficient)
    coefficient = static_cast<Word>(std::max<int>(coefficient - size, kLowestCoefficient));
  ShowCoefficient(cylinder);
}

void CylindersPage::ShowCoefficient(std::size_t cylinder) {
  coefficients_[cylinder].SetText(CoefficientText(edit_.config.coefficients[cylinder]));
}

void CylindersPage::StartOrStop() {
  if (measuring_) return Stop();
  if (MayStart()) Start();
}

bool CylindersPage::MayStart() {
  Host& host = edit_.owner.host;
  if (!edit_.detectionConfigured) {
    ShowMachineMessage(host, IDS_NOT_CONFIGURED);
    return false;
  }
  if (!edit_.live || !host.IsConnected()) {
    ShowMachineMessage(host, IDS_NO_COMMUNICATION);
    return false;
  }
  if (host.ReadHostInt(kEngineSpeed).value_or(0) < kLowestMeasuringRpm) {
    ShowMachineMessage(host, IDS_ENGINE_TOO_SLOW);
    return false;
  }
  if (HasUnsentCoefficients()) {
    if (!AskYesNo(host.GetMachineName() + L'\n' + LoadTextW(IDS_CORRECTIONS_NOT_SENT)) || !IsOpen())
      return false;
    for (std::size_t cylinder = 0; cylinder < edit_.usedCylinders(); ++cylinder) {
      edit_.config.coefficients[cylinder] = sent_[cylinder];
      ShowCoefficient(cylinder);
    }
  }
  ShowMachineMessage(host, JoinTexts({IDS_MEASURE_LONGER, IDS_ENGINE_TOO_SLOW}), Icon::Information);
  return IsOpen() && !measuring_;
}

// The levels are asked for before they are counted: one that comes while they are asked for is not.
void CylindersPage::Start() {
  Enable(true);
  samples_ = {};
  Item(IDC_START_STOP).SetText(LoadTextW(IDS_STOP_MEASUREMENT));
  edit_.owner.requestLevels();
  measuring_ = true;
  edit_.pagesUnlocked = false;
}

void CylindersPage::Stop() {
  measuring_ = false;
  edit_.pagesUnlocked = true;
  Item(IDC_START_STOP).SetText(LoadTextW(IDS_START_MEASUREMENT));
  Enable(measuring_);
}

void CylindersPage::StopMeasurement() {
  if (measuring_) Stop();
}

void CylindersPage::AddLevel(std::size_t cylinder, std::uint32_t value) {
  if (!measuring_ || cylinder >= edit_.usedCylinders()) return;
  Samples& samples = samples_[cylinder];
  samples.count += 1;
  samples.sum += static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(value)));
  levels_[cylinder].SetText(std::to_wstring(static_cast<std::int32_t>(samples.sum / samples.count)));
}

bool CylindersPage::HasUnsentCoefficients() const {
  return !std::equal(sent_.begin(), sent_.begin() + static_cast<std::ptrdiff_t>(edit_.usedCylinders()),
                     edit_.config.coefficients.begin());
}

void CylindersPage::CorrectAutomatically() {
  Host& host = edit_.owner.host;
  const std::size_t used = edit_.usedCylinders();
  if (used <= 1) return ShowMachineMessage(host, IDS_ONE_CYLINDER);
  if (std::any_of(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(used),
                  [](const Samples& samples) { return samples.count < kFewestSamples; })) {
    return ShowMachineMessage(host, IDS_MEASURE_LONGER);
  }

  // The measurement is used up, whatever comes of it.
  std::vector<CylinderMeasure> measures;
  for (std::size_t cylinder = 0; cylinder < used; ++cylinder) {
    const Samples samples = std::exchange(samples_[cylinder], {});
    measures.push_back({samples.sum / samples.count, edit_.config.coefficients[cylinder],
                        (edit_.config.sensor2 >> cylinder & 1) != 0});
  }
  Balance balance = BalanceCylinders(measures);
  if (balance.excess > kLargestForcedExcess) return ShowMachineMessage(host, IDS_NOT_USABLE);
  if (balance.excess > 0) {
    const Text question = host.GetMachineName() + L'\n' + LoadTextW(IDS_TOO_DISPARATE);
    if (!AskYesNo(question) || !IsOpen()) return;
  }
  for (std::size_t cylinder = 0; cylinder < used; ++cylinder) {
    const std::uint64_t coefficient =
        std::clamp<std::uint64_t>(balance.coefficients[cylinder], kLowestCoefficient, kHighestCoefficient);
    edit_.config.coefficients[cylinder] = static_cast<Word>(coefficient);
    ShowCoefficient(cylinder);
  }
  ShowMachineMessage(host, IDS_CORRECTIONS_MODIFIED, Icon::Information);
}

// The filter and the channels reach the ECU with the whole configuration only, on OK.
void CylindersPage::SendCorrection() {
  Host& host = edit_.owner.host;
  if (edit_.config.frequency != edit_.initialFrequency || edit_.config.sensor2 != edit_.initialSensor2) {
    return ShowMachineMessage(host, IDS_SEND_CONFIGURATION_FIRST);
  }
  const KnockConfig sending = edit_.config;
  switch (edit_.owner.sendCorrection(sending.ToTable(), HasUnsentCoefficients())) {
    case CorrectionSent::Sent:
      std::ranges::copy(sending.coefficients, sent_.begin());
      return ShowMachineMessage(host, IDS_CORRECTIONS_SENT, Icon::Information);
    case CorrectionSent::NoLink: return ShowMachineMessage(host, IDS_NO_COMMUNICATION);
    case CorrectionSent::Failed: return;
  }
}

}  // namespace orv::knk
