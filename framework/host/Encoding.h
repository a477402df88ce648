#pragma once

#include <string>
#include <string_view>

namespace orv {

// The host's texts are narrow, in the system's ANSI code page; what the user reads is wide.
using Text = std::wstring;

Text Widen(std::string_view narrow);
std::string Narrow(std::wstring_view wide);

}  // namespace orv
