#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "host/Encoding.h"

namespace orv {

struct MenuEntry {
  int command;
  Text text;
};

// Shows a pop-up menu at `screenPosition` and waits for the user. Gives the chosen entry's command, or
// nothing when the menu was dismissed.
std::optional<int> TrackPopupMenuAt(HWND owner, POINT screenPosition, const std::vector<MenuEntry>& entries);

}  // namespace orv
