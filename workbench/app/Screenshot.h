#pragma once

#include <windows.h>

#include <string>

namespace orv::sim {

// Saves the window, frame included, and its owner behind it, as a PNG file.
bool SaveScreenshot(HWND window, const std::wstring& path);

}  // namespace orv::sim
