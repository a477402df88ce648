#include "ValueTexts.h"

#include <cmath>
#include <cstdint>

#include "SelfLearning.h"
#include "resource.h"
#include "ui/Texts.h"

namespace orv::apr {
namespace {

constexpr int kDifferenceBias = 0x8000;
constexpr int kLargestDifference = kFullQuality / 2;

// Thousandths of a percent on a logarithmic scale: a quality `distance` short of full shows this much.
unsigned ShownPercentage(int distance) {
  static const double kScale = std::log(601.0);
  const double fraction = 1 - std::log(1 + distance * 600.0 / kFullQuality) / kScale + 0.000005;
  return static_cast<unsigned>(fraction * 100000);
}

}  // namespace

std::string LearningStateText(int value, bool difference) {
  if (difference) {
    // Wraps as the ECU's 32-bit word does.
    const auto unbiased = static_cast<int>(static_cast<unsigned>(value) - unsigned{kDifferenceBias});
    return value == kDifferenceBias ? LoadTextA(IDS_STATE_STABLE) : Format("%+8d", unbiased);
  }
  if (value >= 0 && value <= 3) return LoadTextA(IDS_STATE_OFF + static_cast<unsigned>(value));
  return LoadTextA(IDS_STATE_ERROR);
}

// A difference of e quality units is shown with its sign as the percentage of the quality 2e.
std::string QualityText(int value, bool difference) {
  if (!difference) {
    if (static_cast<unsigned>(value) > kFullQuality) return LoadTextA(IDS_QUALITY_ABOVE);
    const unsigned shown = ShownPercentage(kFullQuality - value);
    return Format("% 4u.%.3u", shown / 1000, shown % 1000);
  }
  const bool raised = value >= kDifferenceBias;
  const std::int64_t size =
      raised ? std::int64_t{value} - kDifferenceBias : kDifferenceBias - std::int64_t{value};
  if (size > kLargestDifference) return LoadTextA(raised ? IDS_QUALITY_ABOVE : IDS_QUALITY_BELOW);
  const unsigned shown = ShownPercentage(2 * (kLargestDifference - static_cast<int>(size)));
  return Format(raised ? "+%.3u.%.3u" : "-%.3u.%.3u", shown / 1000, shown % 1000);
}

}  // namespace orv::apr
