#include "ui/ComboBox.h"

namespace orv {

ComboBox::ComboBox(CDialog& dialog, int id, std::function<void(int index)> onCommit)
    : Control(dialog, id), onCommit_(std::move(onCommit)) {
  dialog.OnCommand(id, CBN_SELENDOK, [this] { Commit(); });
  dialog.OnCommand(id, CBN_CLOSEUP, [this] { Select(selection_); });
}

void ComboBox::Fill(const std::vector<Text>& entries, int selection) {
  constexpr auto kAtTheEnd = static_cast<WPARAM>(-1);
  Send(CB_RESETCONTENT);
  Send(CB_INITSTORAGE, entries.size());
  for (const Text& entry : entries) Send(CB_INSERTSTRING, kAtTheEnd, entry.c_str());
  Select(selection);
}

void ComboBox::Select(int index) {
  selection_ = index;
  Send(CB_SETCURSEL, static_cast<WPARAM>(index));
}

void ComboBox::Commit() {
  const auto chosen = static_cast<int>(Send(CB_GETCURSEL));
  if (chosen < 0) return;
  selection_ = chosen;
  if (onCommit_) onCommit_(chosen);
}

}  // namespace orv
