#include "ui/WholeFile.h"

#include <windows.h>

#include "host/Libraries.h"
#include "ui/MessageBoxes.h"

namespace orv {
namespace {

using File = Owned<HANDLE, CloseHandle>;

// The file's name and the system's words for what went wrong.
void ShowSystemError(const Text& path, DWORD error) {
  wchar_t* reason = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      error, 0, reinterpret_cast<wchar_t*>(&reason), 0, nullptr);
  Text text = path + L'\n';
  if (length) text.append(reason, length);
  LocalFree(reason);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) text.pop_back();
  ShowMessage(text);
}

}  // namespace

WholeFile ReadWholeFile(const Text& path, std::size_t largest) {
  const HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  const File file(opened == INVALID_HANDLE_VALUE ? nullptr : opened);
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.get(), &size)) {
    ShowSystemError(path, GetLastError());
    return {WholeFile::Outcome::Unreadable};
  }
  if (static_cast<unsigned long long>(size.QuadPart) > largest) return {WholeFile::Outcome::TooLong};

  WholeFile whole{WholeFile::Outcome::Read, std::string(static_cast<std::size_t>(size.QuadPart), '\0')};
  std::size_t filled = 0;
  while (filled < whole.bytes.size()) {
    DWORD read = 0;
    const auto wanted = static_cast<DWORD>(whole.bytes.size() - filled);
    if (!ReadFile(file.get(), whole.bytes.data() + filled, wanted, &read, nullptr)) {
      ShowSystemError(path, GetLastError());
      return {WholeFile::Outcome::Unreadable};
    }
    // A file that shrank while it was read.
    if (read == 0) return {WholeFile::Outcome::Unreadable};
    filled += read;
  }
  return whole;
}

}  // namespace orv
