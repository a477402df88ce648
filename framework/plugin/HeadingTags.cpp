#include "plugin/HeadingTags.h"

#include <algorithm>

#include "ecu/Numbers.h"
#include "ui/Texts.h"

namespace orv {

bool TagHeadings(Host& host, const std::string& object, const char* format, const std::string& numberedBy) {
  constexpr int kForRetagging = -1;
  const auto instance = InstanceNumberOf(numberedBy);
  if (!instance) return false;
  if (auto headings = host.ReadHostHeadingTexts(object, kForRetagging)) {
    std::ranges::fill(*headings, Format(format, static_cast<unsigned>(*instance) + 1));
    host.RewriteHostHeadingTexts(object, *headings);
  }
  return true;
}

}  // namespace orv
