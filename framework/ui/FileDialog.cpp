#include "ui/FileDialog.h"

#include <windows.h>

#include <commdlg.h>

#include <algorithm>

namespace orv {

std::optional<Text> AskFileToOpen(std::wstring_view filter, const Text& title) {
  // The dialog wants the pairs separated by NULs, and two at the end.
  std::wstring filters(filter);
  std::ranges::replace(filters, L'|', L'\0');
  filters.push_back(L'\0');
  // Long paths included.
  std::wstring path(0x8000, L'\0');

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrTitle = title.c_str();
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_EXPLORER;
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  path.resize(path.find(L'\0'));
  return path;
}

}  // namespace orv
