#include "ui/PopupMenu.h"

#include "host/Libraries.h"
#include "ui/MainWindow.h"

namespace orv {

std::optional<int> TrackPopupMenuAt(HWND owner, POINT screenPosition, const std::vector<MenuEntry>& entries) {
  const Owned<HMENU, DestroyMenu> menu(CreatePopupMenu());
  if (!menu) return std::nullopt;
  for (const MenuEntry& entry : entries) {
    AppendMenuW(menu.get(), MF_STRING, static_cast<UINT_PTR>(entry.command), entry.text.c_str());
  }
  const HWND main = HostMainWindow();
  const int command = TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                     screenPosition.x, screenPosition.y, 0, main ? main : owner, nullptr);
  return command != 0 ? std::optional(command) : std::nullopt;
}

}  // namespace orv
