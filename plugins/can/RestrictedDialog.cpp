#include "RestrictedDialog.h"

#include <algorithm>

#include "CanIds.h"
#include "CanTypes.h"
#include "ui/MessageBoxes.h"

namespace orv::can {
namespace {

// The words of a table without directory and masks: size, 0, mask type, 0, CAN type.
constexpr std::size_t kDirectoryCount = 1;
constexpr std::size_t kMaskCount = 3;
constexpr std::size_t kCanType = 4;

}  // namespace

RestrictedDialog::RestrictedDialog(const CanBus& bus, const DialogInput& input)
    : CDialog(bus.restrictedDialog, input.title),
      bus_(bus),
      header_(input.header),
      consistent_(input.state == CheckState::Consistent),
      table_(consistent_ ? input.table : DefaultFrameTable(input.header)),
      typeList_(*this, IDC_RESTRICTED_TYPE) {
  const bool isBare = table_.size() > kCanType && table_[kDirectoryCount] == 0 && table_[kMaskCount] == 0;
  editable_ =
      isBare && (table_[kCanType] == 0 || std::ranges::count(bus.protocolTypes, table_[kCanType]) > 0);
  const TextId help = editable_ ? IDS_HELP_RESTRICTED : IDS_HELP_RESTRICTED_REFUSAL;
  SetHelp({{IDC_RESTRICTED_FRAME, help}, {IDC_RESTRICTED_TYPE, help}, {IDC_RESTRICTED_TYPE_LABEL, help}});
}

void RestrictedDialog::OnInitDialog() {
  Item(IDC_RESTRICTED_NOTE).SetText(LoadTextW(editable_ ? IDS_RESTRICTED_NOTE : IDS_RESTRICTED_REFUSAL));
  FillTypes();
  if (!consistent_) ShowMessage(title() + L'\n' + LoadTextW(IDS_CANCELED), Icon::Warning);
}

void RestrictedDialog::FillTypes() {
  types_.clear();
  if (!editable_) {
    types_.push_back(0);
    typeList_.Fill({Text()}, 0);
    typeList_.Enable(false);
    return;
  }
  types_.push_back(0);
  for (const Word type : bus_.protocolTypes) {
    if (header_.allowedTypes & type) types_.push_back(type);
  }
  std::vector<Text> entries;
  for (const Word type : types_) entries.push_back(LoadTextW(NameOfType(type)));
  const auto current = std::ranges::find(types_, table_[kCanType]);
  typeList_.Fill(entries, current == types_.end() ? 0 : static_cast<int>(current - types_.begin()));
}

void RestrictedDialog::OnOK() {
  if (editable_ && typeList_.selection() >= 0) {
    table_[kCanType] = types_[static_cast<std::size_t>(typeList_.selection())];
  }
  EndDialog(IDOK);
}

}  // namespace orv::can
