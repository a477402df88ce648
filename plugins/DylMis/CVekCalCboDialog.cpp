#include "CVekCalCboDialog.h"

#include <algorithm>

#include "resource.h"
#include "ui/MessageBoxes.h"

namespace orv::mis {

CVekCalCboDialog::CVekCalCboDialog(Text title, const CoilTables& ecu, const IgnitionSetup& ignition,
                                   Apply apply)
    : CDialog(IDD_COIL, std::move(title)),
      ignition_(ignition),
      initial_(InitialTimes(ecu.map, ecu.times, ignition)),
      cylinders_(ignition.cylinders),
      apply_(std::move(apply)),
      times_{IntegerEdit(*this, IDC_TIME_8V), IntegerEdit(*this, IDC_TIME_10V),
             IntegerEdit(*this, IDC_TIME_12V), IntegerEdit(*this, IDC_TIME_14V),
             IntegerEdit(*this, IDC_TIME_16V)},
      cylindersEdit_(*this, IDC_CYLINDERS),
      distributed_(*this, IDC_DISTRIBUTED),
      twinSpark_(*this, IDC_TWIN_SPARK),
      fullStatic_(*this, IDC_FULL_STATIC) {
  // The times and their limits, or else the ignition.
  SetHelp({{IDOK, IDS_TIMES_HELP},
           {IDC_TIME_8V, IDS_TIMES_HELP},
           {IDC_TIME_10V, IDS_TIMES_HELP},
           {IDC_TIME_12V, IDS_TIMES_HELP},
           {IDC_TIME_14V, IDS_TIMES_HELP},
           {IDC_TIME_16V, IDS_TIMES_HELP},
           {IDC_TIME_8V_LABEL, IDS_TIMES_HELP},
           {IDC_TIME_10V_LABEL, IDS_TIMES_HELP},
           {IDC_TIME_12V_LABEL, IDS_TIMES_HELP},
           {IDC_TIME_14V_LABEL, IDS_TIMES_HELP},
           {IDC_TIME_16V_LABEL, IDS_TIMES_HELP},
           {IDC_TIMES_FRAME, IDS_TIMES_HELP}},
          IDS_IGNITION_HELP);
}

void CVekCalCboDialog::OnInitDialog() {
  for (std::size_t i = 0; i < times_.size(); ++i) times_[i].SetValue(initial_[i]);
  cylindersEdit_.SetValue(cylinders_);
  // With no ignition known, the user must choose one or the calculation takes a full static one.
  if (ignition_.type != Ignition::Unknown) {
    distributed_.SetChecked(ignition_.type == Ignition::Distributed);
    twinSpark_.SetChecked(ignition_.type == Ignition::TwinSpark);
    fullStatic_.SetChecked(ignition_.type == Ignition::FullStatic);
  }
  times_.front().Focus();
}

void CVekCalCboDialog::OnOK() {
  const auto times = ReadTimes();
  const auto cycle = times ? ReadCycle() : std::nullopt;
  if (!cycle) return;
  if (std::ranges::adjacent_find(*times, std::less_equal{}) != times->end() &&
      !AskYesNo(LoadTextW(IDS_NOT_DECREASING))) {
    return;
  }
  if (IsOpen() && apply_({BuildCoilLoadMap(*cycle, *times), CoilTimeTable(*times)})) EndDialog(IDOK);
}

std::optional<CoilTimes> CVekCalCboDialog::ReadTimes() const {
  CoilTimes times{};
  for (std::size_t i = 0; i < times.size(); ++i) {
    const auto time = times_[i].ReadUnsignedBetween(0, kLongestCoilTime);
    if (!time) return std::nullopt;
    times[i] = static_cast<unsigned>(*time);
  }
  return times;
}

// A distributed ignition shares the cycle between the cylinders, so it needs one at least.
std::optional<std::uint32_t> CVekCalCboDialog::ReadCycle() const {
  const int fewest = distributed_.IsChecked() ? 1 : 0;
  const auto cylinders = cylindersEdit_.ReadUnsignedBetween(fewest, kMostCylinders);
  return cylinders ? CycleConstant(CheckedIgnition(static_cast<unsigned>(*cylinders))) : std::nullopt;
}

IgnitionSetup CVekCalCboDialog::CheckedIgnition(unsigned cylinders) const {
  if (distributed_.IsChecked()) return {Ignition::Distributed, cylinders};
  if (twinSpark_.IsChecked()) return {Ignition::TwinSpark};
  return {Ignition::FullStatic};
}

}  // namespace orv::mis
