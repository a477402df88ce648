#pragma once

#include <optional>
#include <string_view>

#include "host/Encoding.h"

namespace orv {

// Asks the user for a file that exists, in the system's file dialog. `filter` pairs descriptions and
// patterns, each followed by "|", as "Maps (*.map)|*.map||". Nothing when the user cancels.
std::optional<Text> AskFileToOpen(std::wstring_view filter, const Text& title);

}  // namespace orv
