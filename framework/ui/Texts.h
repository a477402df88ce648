#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ecu/TextId.h"
#include "host/Encoding.h"

namespace orv {

// Where texts, dialogs and pictures come from: the plug-in itself, or its satellite.
HMODULE ResourceModule();
void SetResourceModule(HMODULE module);

// Empty for an id that the string table lacks.
Text LoadTextW(TextId id);
std::string LoadTextA(TextId id);

// As printf. In a wide format, "%ls" takes a wide text.
std::string Format(const char* format, ...);
Text Format(const wchar_t* format, ...);

// Replaces %1 to %9.
Text Substitute(std::wstring_view pattern, std::initializer_list<std::wstring_view> arguments);

Text ToUpper(Text text);
Text JoinLines(const std::vector<Text>& lines);
Text JoinTexts(const std::vector<TextId>& ids);  // One line each.
std::vector<Text> SplitLines(std::wstring_view text);

}  // namespace orv
