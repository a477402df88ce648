#include "ui/IntegerEdit.h"

#include <cwchar>
#include <utility>

#include "ui/MessageBoxes.h"
#include "ui/resource.h"

namespace orv {

void IntegerEdit::SetValue(std::int64_t value) const { SetText(std::to_wstring(value)); }

std::optional<std::int64_t> IntegerEdit::Peek() const {
  Text text = GetText();
  text.erase(text.find_last_not_of(L" \t") + 1);
  wchar_t* end = nullptr;
  const std::int64_t value = std::wcstoll(text.c_str(), &end, 10);
  if (text.empty() || *end != L'\0') return std::nullopt;
  return value;
}

std::optional<std::int64_t> IntegerEdit::Read() const {
  const auto value = Peek();
  return value ? value : Refuse(LoadTextW(IDS_ENTER_INTEGER));
}

std::optional<std::int64_t> IntegerEdit::ReadUnsigned() const {
  const auto value = Peek();
  return value >= 0 ? value : Refuse(LoadTextW(IDS_ENTER_POSITIVE_INTEGER));
}

std::optional<int> IntegerEdit::ReadBetween(int min, int max) const { return Within(Read(), min, max); }

std::optional<int> IntegerEdit::ReadUnsignedBetween(int min, int max) const {
  return Within(ReadUnsigned(), min, max);
}

std::optional<int> IntegerEdit::Within(std::optional<std::int64_t> value, int min, int max) const {
  if (!value) return std::nullopt;
  if (*value >= min && *value <= max) return static_cast<int>(*value);
  return Refuse(
      Substitute(LoadTextW(IDS_ENTER_INTEGER_BETWEEN), {std::to_wstring(min), std::to_wstring(max)}));
}

std::optional<int> IntegerEdit::ReadInt() const {
  const auto value = Peek();
  if (value && std::in_range<int>(*value)) return static_cast<int>(*value);
  return Refuse(LoadTextW(IDS_ENTER_INTEGER));
}

std::nullopt_t IntegerEdit::Refuse(const Text& reason) const {
  ShowMessage(reason, Icon::Warning);
  if (dialog().IsOpen()) {
    Focus();
    Send(EM_SETSEL, 0, -1);
  }
  return std::nullopt;
}

}  // namespace orv
