#include "CVekCalKnkDialog.h"

#include "resource.h"
#include "ui/MessageBoxes.h"

namespace orv::knk {
namespace {

enum Page { kConfigurationPage, kChannelsPage, kCylindersPage };

constexpr TextId kPageHelp[] = {IDS_CONFIGURATION_HELP, IDS_CHANNELS_HELP, IDS_CYLINDERS_HELP};

}  // namespace

CVekCalKnkDialog::CVekCalKnkDialog(KnockOwner owner, Text title, const KnockConfig& config, int cylinders,
                                   bool live)
    : ScrollingDialog(IDD_KNOCK, std::move(title)),
      edit_{.owner = std::move(owner), .config = config, .cylinders = cylinders, .live = live},
      configuration_(edit_),
      channels_(edit_),
      cylinders_(edit_),
      tabs_(*this, IDC_TABS) {
  tabs_.OnLeaving([this] { return edit_.pagesUnlocked; });
  tabs_.OnSelected([this](int page) { ShowPage(page); });
}

void CVekCalKnkDialog::OnInitDialog() {
  tabs_.SetTabs(
      {LoadTextW(IDS_CONFIGURATION_TAB), LoadTextW(IDS_CHANNELS_TAB), LoadTextW(IDS_CYLINDERS_TAB)});
  for (CDialog* page : std::initializer_list<CDialog*>{&configuration_, &channels_, &cylinders_}) {
    if (!page->CreatePage(*this)) {
      ShowMessage(LoadTextW(IDS_PAGES_FAILED));
      return EndDialog(IDCANCEL);
    }
    page->PlaceOver(Item(IDC_PLACEMENT));
  }
  ShowPage(kConfigurationPage);
}

void CVekCalKnkDialog::ShowPage(int page) {
  if (page == page_) return;
  page_ = page;
  if (page == kChannelsPage) channels_.Refresh();
  if (page == kCylindersPage) cylinders_.Refresh();
  configuration_.Show(page == kConfigurationPage);
  channels_.Show(page == kChannelsPage);
  cylinders_.Show(page == kCylindersPage);
  Item(IDC_PAGE_HELP).SetText(LoadTextW(kPageHelp[page]));
}

// The report shows what keeps the dialog open. A configuration without a threshold is stored as the default.
void CVekCalKnkDialog::OnOK() {
  if (!edit_.pagesUnlocked) return;
  const Findings findings = CheckKnockRules(edit_.config, edit_.owner.cylinderCount());
  edit_.owner.showFindings(findings);
  if (!findings.empty() || !IsOpen()) return;
  if (edit_.config.threshold() == 0) edit_.config = KnockConfig::Default();
  EndDialog(IDOK);
}

}  // namespace orv::knk
