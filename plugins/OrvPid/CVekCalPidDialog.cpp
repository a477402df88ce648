#include "CVekCalPidDialog.h"

#include "resource.h"

namespace orv::pid {

CVekCalPidDialog::CVekCalPidDialog(Host& host, Text title, const VariableFilter& filter, VariableId target)
    : CDialog(IDD_PID, std::move(title)),
      host_(host),
      filter_(filter),
      target_(*this, IDC_TARGET, host, IDS_NO_DATA, {}, {.looksUpNoData = true}) {
  target_.Name(target);
}

void CVekCalPidDialog::OnInitDialog() {
  Item(IDC_NOTE).SetText(LoadTextW(IDS_PID_NOTE));
  target_.Fill(BuildCandidateList(host_, filter_), filter_);
}

}  // namespace orv::pid
