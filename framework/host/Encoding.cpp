#include "host/Encoding.h"

#include <windows.h>

namespace orv {

Text Widen(std::string_view narrow) {
  Text wide(narrow.size(), L'\0');
  const int size = static_cast<int>(narrow.size());
  wide.resize(MultiByteToWideChar(CP_ACP, 0, narrow.data(), size, wide.data(), size));
  return wide;
}

std::string Narrow(std::wstring_view wide) {
  constexpr std::size_t kMostBytesPerCharacter = 3;
  std::string narrow(wide.size() * kMostBytesPerCharacter, '\0');
  narrow.resize(WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), narrow.data(),
                                    static_cast<int>(narrow.size()), nullptr, nullptr));
  return narrow;
}

}  // namespace orv
