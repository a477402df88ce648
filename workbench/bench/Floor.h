#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

// What opening a dialog with variable lists costs at the least: its lists filled into bare combo boxes by
// the cheapest standard means, and as many host calls that do nothing but answer.
namespace orv::sim {

struct ListShape {
  DWORD style = 0;
  SIZE size{};
  std::vector<std::wstring> entries;
};

struct DialogShape {
  SIZE size{};
  bool visible = false;
  std::vector<ListShape> lists;
  std::size_t hostCalls = 0;
};

// The combo boxes of an open dialog, as they are filled; `hostCalls` stays for the caller.
DialogShape ShapeOf(HWND dialog);

// Seconds to build the same shape from nothing.
double FloorSeconds(const DialogShape& shape);

}  // namespace orv::sim
