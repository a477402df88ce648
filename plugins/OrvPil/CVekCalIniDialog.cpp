#include "CVekCalIniDialog.h"

#include <windowsx.h>

#include <numeric>

#include "PilotMachine.h"
#include "resource.h"

namespace orv::pil {
namespace {

constexpr int kStateWidth = 80;
constexpr int kNameWidth = 1000;

bool IsExecuted(const ModuleRecord& record) { return record.configuration & Configuration::kReinitialise; }

}  // namespace

CVekCalIniDialog::CVekCalIniDialog(PilotMachine& machine, Text title, std::size_t actionModule,
                                   const std::vector<std::optional<ModuleRecord>>& records)
    : CDialog(IDD_REINITIALISATION, std::move(title)),
      machine_(machine),
      list_(*this, IDC_REINIT_LIST, machine.host()) {
  for (std::size_t k = 0; k < records.size(); ++k) {
    auto record = records[k];
    if (!record || !(record->configuration & Configuration::kMemorised)) continue;
    if (k == actionModule) initialRow_ = static_cast<int>(listed_.size());
    record->RepairDirectory();
    listed_.push_back({k, *record});
  }

  const auto set = [](bool) { return true; };
  const auto clear = [](bool) { return false; };
  const auto toggle = [](bool executed) { return !executed; };
  OnClick(IDC_YES_ALL, [=, this] { SetRows(AllRows(), set); });
  OnClick(IDC_NO_ALL, [=, this] { SetRows(AllRows(), clear); });
  OnClick(IDC_YES_SELECTED, [=, this] { SetRows(list_.SelectedRows(), set); });
  OnClick(IDC_NO_SELECTED, [=, this] { SetRows(list_.SelectedRows(), clear); });
  OnClick(IDC_TOGGLE_SELECTED, [=, this] { SetRows(list_.SelectedRows(), toggle); });
  OnClick(IDC_YES_ALL_OK, [this] { SetAllAndConfirm(true); });
  OnClick(IDC_NO_ALL_OK, [this] { SetAllAndConfirm(false); });
  OnNotify(IDC_REINIT_LIST, NM_DBLCLK, [this](NMHDR&) {
    const DWORD position = GetMessagePos();
    ToggleAt({GET_X_LPARAM(position), GET_Y_LPARAM(position)});
    return 0;
  });
  SetHelp({{IDC_REINIT_LIST, IDS_HELP_REINIT_LIST},
           {IDC_YES_SELECTED, IDS_HELP_YES_SELECTED},
           {IDC_NO_SELECTED, IDS_HELP_NO_SELECTED},
           {IDC_TOGGLE_SELECTED, IDS_HELP_TOGGLE_SELECTED},
           {IDC_YES_ALL, IDS_HELP_YES_ALL},
           {IDC_NO_ALL, IDS_HELP_NO_ALL},
           {IDOK, IDS_HELP_OK},
           {IDC_YES_ALL_OK, IDS_HELP_YES_ALL_OK},
           {IDC_NO_ALL_OK, IDS_HELP_NO_ALL_OK}},
          IDS_HELP_REINIT);
}

// With no memorising module there is nothing to decide.
void CVekCalIniDialog::OnInitDialog() {
  if (listed_.empty()) return EndDialog(IDCANCEL);
  list_.AddColumn(LoadTextW(IDS_REINIT_COLUMN), kStateWidth);
  list_.AddColumn(LoadTextW(IDS_REINIT_NAME_COLUMN), kNameWidth);
  for (const Listed& each : listed_) {
    const auto caption = machine_.host().ReadHostCaption(machine_.modules()[each.module].pilotVariable);
    list_.AddRow({IsExecuted(each.record) ? LoadTextW(IDS_EXECUTE) : Text(), caption.value_or(Text())});
    if (!IsOpen()) return;
  }
  if (initialRow_) {
    list_.SelectRows(*initialRow_, 1);
    list_.SetFocusedRow(*initialRow_);
  }
  list_.Focus();
}

std::vector<int> CVekCalIniDialog::AllRows() const {
  std::vector<int> rows(listed_.size());
  std::iota(rows.begin(), rows.end(), 0);
  return rows;
}

void CVekCalIniDialog::SetRows(const std::vector<int>& rows, const std::function<bool(bool)>& change) {
  for (const int row : rows) {
    ModuleRecord& record = listed_.at(static_cast<std::size_t>(row)).record;
    const bool executed = change(IsExecuted(record));
    if (executed == IsExecuted(record)) continue;
    record.configuration ^= Configuration::kReinitialise;
    list_.SetCell(row, 0, executed ? LoadTextW(IDS_EXECUTE) : Text());
  }
  list_.Focus();
}

void CVekCalIniDialog::ToggleAt(POINT onScreen) {
  ScreenToClient(list_.hwnd(), &onScreen);
  if (const auto row = list_.RowAt(onScreen)) SetRows({*row}, [](bool executed) { return !executed; });
}

void CVekCalIniDialog::SetAllAndConfirm(bool execute) {
  SetRows(AllRows(), [execute](bool) { return execute; });
  OnOK();
}

}  // namespace orv::pil
