#include "ui/ComboBox.h"

namespace orv {
namespace {

constexpr std::size_t kEntriesWorthHolding = 100;

}  // namespace

ComboBox::ComboBox(CDialog& dialog, int id, std::function<void(int index)> onCommit)
    : Control(dialog, id), onCommit_(std::move(onCommit)) {
  dialog.OnCommand(id, CBN_SELENDOK, [this] { Commit(); });
  dialog.OnCommand(id, CBN_CLOSEUP, [this] { Select(selection_); });
}

void ComboBox::Fill(const std::vector<Text>& entries, int selection) {
  std::vector<const Text*> kept;
  kept.reserve(entries.size());
  for (const Text& entry : entries) kept.push_back(&entry);
  Fill(kept, selection);
}

void ComboBox::Fill(std::span<const Text* const> entries, int selection) {
  constexpr auto kAtTheEnd = static_cast<WPARAM>(-1);
  // Looking the control up costs more than adding an entry to it.
  const HWND list = hwnd();
  if (!list) return void(selection_ = selection);
  std::size_t characters = 0;
  for (const Text* entry : entries) characters += entry->size() + 1;
  // Redrawing is held off only for a list that is shown: turning it on again could show a hidden one. Nor
  // for a short list: turning it on again brings the list's pop-up up to date, which costs more (about a
  // millisecond) than the few entries it spares.
  const bool holdRedraw =
      entries.size() >= kEntriesWorthHolding && (GetWindowLongW(list, GWL_STYLE) & WS_VISIBLE) != 0;
  if (holdRedraw) SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  SendMessageW(list, CB_INITSTORAGE, entries.size(), static_cast<LPARAM>(characters * sizeof(wchar_t)));
  for (const Text* entry : entries)
    SendMessageW(list, CB_INSERTSTRING, kAtTheEnd, reinterpret_cast<LPARAM>(entry->c_str()));
  if (holdRedraw) SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  Select(selection);
  if (holdRedraw) InvalidateRect(list, nullptr, TRUE);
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
