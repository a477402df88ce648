#include "SpeedConfiguration.h"

#include "resource.h"
#include "ui/Texts.h"

namespace orv::vit {
namespace {

constexpr ScaleInputTexts kInputTexts[] = {
    {IDS_MINIMUM_VERTICAL_UNKNOWN, IDS_MINIMUM_HORIZONTAL_UNKNOWN},
    {IDS_MAXIMUM_VERTICAL_UNKNOWN, IDS_MAXIMUM_HORIZONTAL_UNKNOWN},
};

constexpr int kDifferenceBias = 0x8000;

enum Special { kNever = 1, kDisabled = 2 };
constexpr int kNeverValue = 0xFFFF;
constexpr int kDisabledValue = 0;

std::string FormatTime(int value, bool difference, int specials) {
  if (difference) {
    // At least three digits after the sign, so that two of them become hundredths.
    std::string text = Format("%+7.3lld", static_cast<long long>(value) - kDifferenceBias);
    return text.insert(text.size() - 2, ".");
  }
  if ((specials & kNever) && value == kNeverValue) return LoadTextA(IDS_NEVER);
  if ((specials & kDisabled) && value == kDisabledValue) return LoadTextA(IDS_DISABLED);
  const auto hundredths = static_cast<unsigned>(value);
  return Format("%5u.%.2u", hundredths / 100, hundredths % 100);
}

}  // namespace

Findings CheckConfiguration(const EcuTable& words, const InputTest& accepts) {
  return CheckMapInputsTable<SpeedConfigRecord>(words, {IDS_UNKNOWN_TABLE, IDS_UNKNOWN_STRUCTURE},
                                                kInputTexts, accepts);
}

std::string FormatErrorTime(int value, bool difference) { return FormatTime(value, difference, kNever); }
std::string FormatModeTime(int value, bool difference) { return FormatTime(value, difference, kDisabled); }
std::string FormatTimeout(int value, bool difference) {
  return FormatTime(value, difference, kNever | kDisabled);
}

}  // namespace orv::vit
