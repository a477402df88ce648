#pragma once

#include <windows.h>

namespace orv {

// The host's main window, which owns ours. Null when the host shows none.
HWND HostMainWindow();

// Keeps a window of ours from being taken for the host's, by this plug-in or by another.
void MarkAsPluginWindow(HWND window);
void UnmarkPluginWindow(HWND window);

}  // namespace orv
