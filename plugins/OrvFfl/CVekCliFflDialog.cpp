#include "CVekCliFflDialog.h"

#include "resource.h"

namespace orv::ffl {

CVekCliFflDialog::CVekCliFflDialog(Host& host, Text title, const FuelTable& table,
                                   std::function<void()> resetNow)
    : CDialog(IDD_VIEW, std::move(title)), host_(host), table_(table), resetNow_(std::move(resetNow)) {
  OnClick(IDC_VIEW_RESET_NOW, [this] {
    Item(IDC_VIEW_RESET_NOW).Enable(false);
    resetNow_();
  });
}

void CVekCliFflDialog::OnInitDialog() {
  Item(IDC_VIEW_NOTE).SetText(LoadTextW(IDS_VIEW_NOTE));
  if (!host_.IsLive()) Item(IDC_VIEW_RESET_NOW).Enable(false);
  if (table_.injectorFlow == 0) {
    ShowChoice(IDC_NOT_CALCULATED, IDC_CALCULATED);
    for (const int id : {IDC_NO_EXTERNAL_RESET, IDC_EXTERNAL_RESET}) Item(id).Enable(false);
    return;
  }
  ShowChoice(IDC_CALCULATED, IDC_NOT_CALCULATED);
  if (table_.HasResetVariable()) {
    ShowChoice(IDC_EXTERNAL_RESET, IDC_NO_EXTERNAL_RESET);
  } else {
    ShowChoice(IDC_NO_EXTERNAL_RESET, IDC_EXTERNAL_RESET);
  }
}

void CVekCliFflDialog::ShowChoice(int chosen, int other) {
  Item(chosen).SetChecked(true);
  Item(other).Enable(false);
}

void CVekCliFflDialog::OnResetDone() { Item(IDC_VIEW_RESET_NOW).Enable(true); }

}  // namespace orv::ffl
