#include "ui/Texts.h"

#include <cstdarg>
#include <cstdio>
#include <unordered_map>

#include "host/Libraries.h"

namespace orv {
namespace {

HMODULE resourceModule = nullptr;

// Value texts ask for the same few texts over and over, and each search of the resources costs more than
// the rest of the text. The texts of one module never change, so each is looked up once.
std::unordered_map<TextId, std::string>& NarrowTexts() {
  static std::unordered_map<TextId, std::string> texts;
  return texts;
}

// Formats make a value or a line of a message, never more.
constexpr std::size_t kLongestFormatted = 1024;

}  // namespace

HMODULE ResourceModule() {
  if (!resourceModule) resourceModule = OwnModule();
  return resourceModule;
}

void SetResourceModule(HMODULE module) {
  if (module != resourceModule) NarrowTexts().clear();
  resourceModule = module;
}

Text LoadTextW(TextId id) {
  // Without a buffer, LoadString points into the resource itself.
  const wchar_t* text = nullptr;
  const int length = LoadStringW(ResourceModule(), id, reinterpret_cast<wchar_t*>(&text), 0);
  return length > 0 ? Text(text, length) : Text();
}

std::string LoadTextA(TextId id) {
  const auto [text, isNew] = NarrowTexts().try_emplace(id);
  if (isNew) text->second = Narrow(LoadTextW(id));
  return text->second;
}

std::string Format(const char* format, ...) {
  char text[kLongestFormatted];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(text, std::size(text), format, arguments);
  va_end(arguments);
  return length > 0 ? text : "";
}

Text Format(const wchar_t* format, ...) {
  wchar_t text[kLongestFormatted] = {};
  va_list arguments;
  va_start(arguments, format);
  // A text too long for the buffer is cut short, and its last character stays 0.
  (void)std::vswprintf(text, std::size(text) - 1, format, arguments);
  va_end(arguments);
  return text;
}

Text Substitute(std::wstring_view pattern, std::initializer_list<std::wstring_view> arguments) {
  Text text;
  while (!pattern.empty()) {
    const bool marked = pattern.size() > 1 && pattern[0] == L'%';
    const auto index = marked ? static_cast<std::size_t>(pattern[1] - L'1') : arguments.size();
    const bool isPlaceholder = index < arguments.size();
    text += isPlaceholder ? std::data(arguments)[index] : pattern.substr(0, 1);
    pattern.remove_prefix(isPlaceholder ? 2 : 1);
  }
  return text;
}

Text ToUpper(Text text) {
  CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

Text JoinLines(const std::vector<Text>& lines) {
  Text text;
  for (const Text& line : lines) text.append(line).push_back(L'\n');
  if (!text.empty()) text.pop_back();
  return text;
}

Text JoinTexts(const std::vector<TextId>& ids) {
  std::vector<Text> lines;
  lines.reserve(ids.size());
  for (const TextId id : ids) lines.push_back(LoadTextW(id));
  return JoinLines(lines);
}

std::vector<Text> SplitLines(std::wstring_view text) {
  std::vector<Text> lines;
  for (;;) {
    const auto end = text.find(L'\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::wstring_view::npos) return lines;
    text.remove_prefix(end + 1);
  }
}

}  // namespace orv
