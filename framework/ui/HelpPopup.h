#pragma once

#include <windows.h>

#include "host/Encoding.h"

namespace orv {

// Shows `text` in an HTML Help pop-up; nothing appears on a system without the HTML Help control.
void ShowHelpPopup(HWND dialog, POINT screenPosition, const Text& text);

}  // namespace orv
