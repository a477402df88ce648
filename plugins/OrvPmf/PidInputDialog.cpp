#include "PidInputDialog.h"

#include "resource.h"

namespace orv::pmf {
namespace {

enum { kPressureDifferenceEntry, kEngineSpeedEntry };

}  // namespace

PidInputDialog::PidInputDialog(Host& host, Text title, const char* pressureDifference,
                               const char* engineSpeed, bool onEngineSpeed)
    : CDialog(IDD_SCALE_INPUTS, std::move(title)),
      host_(host),
      candidates_{pressureDifference, engineSpeed},
      initialEntry_(onEngineSpeed ? kEngineSpeedEntry : kPressureDifferenceEntry),
      horizontal_(*this, IDC_HORIZONTAL) {}

bool PidInputDialog::onEngineSpeed() const { return horizontal_.selection() == kEngineSpeedEntry; }

void PidInputDialog::OnInitDialog() {
  Item(IDC_VERTICAL).Enable(false);
  std::vector<Text> entries;
  for (const std::string& name : candidates_)
    entries.push_back(host_.ReadHostCaption(name).value_or(Widen(name)));
  horizontal_.Fill(entries, initialEntry_);
}

}  // namespace orv::pmf
