#include "CVekCalCutDialog.h"

#include "resource.h"

namespace orv::mis {
namespace {

constexpr int kCutoffBits = 0x3;
// The entries of the list, by position.
constexpr int kChoices[] = {kNoCutoff, kInjectionCutoff, kIgnitionCutoff, kFullCutoff};
constexpr TextId kChoiceTexts[] = {IDS_NO_CUTOFF, IDS_INJECTION_CUTOFF, IDS_IGNITION_CUTOFF, IDS_FULL_CUTOFF};

}  // namespace

CVekCalCutDialog::CVekCalCutDialog(Text title, int value, Write write)
    : CDialog(IDD_CUTOFF, std::move(title)),
      chosen_(value & kCutoffBits),
      write_(std::move(write)),
      choices_(*this, IDC_CUTOFF, [this](int index) { chosen_ = kChoices[index]; }) {}

void CVekCalCutDialog::OnInitDialog() {
  Item(IDC_CUTOFF_NOTE).SetText(LoadTextW(IDS_CUTOFF_NOTE));
  std::vector<Text> entries;
  for (const TextId text : kChoiceTexts) entries.push_back(LoadTextW(text));
  // Every value of two bits has its entry, which stands at its own position.
  choices_.Fill(entries, chosen_);
}

void CVekCalCutDialog::OnOK() {
  write_(chosen_);
  if (IsOpen()) EndDialog(IDOK);
}

}  // namespace orv::mis
