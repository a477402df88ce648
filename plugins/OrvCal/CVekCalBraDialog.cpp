#include "CVekCalBraDialog.h"

#include "resource.h"

namespace orv::cal {

CVekCalBraDialog::CVekCalBraDialog(Text caption, int rpmTarget, Commit commit)
    : CDialog(IDD_REFERENCE, std::move(caption)),
      edit_(*this, IDC_REFERENCE),
      rpmTarget_(rpmTarget),
      commit_(std::move(commit)) {}

void CVekCalBraDialog::OnInitDialog() {
  edit_.SetValue(rpmTarget_);
  Item(IDC_REFERENCE_HELP).SetText(LoadTextW(IDS_REFERENCE_HELP));
  edit_.Focus();
}

void CVekCalBraDialog::OnOK() {
  if (const auto entry = edit_.ReadInt()) {
    rpmTarget_ = *entry;
    EndDialog(IDOK);
  } else if (!IsOpen()) {
    return;  // Closed from outside under the message.
  }
  commit_(rpmTarget_);
}

}  // namespace orv::cal
