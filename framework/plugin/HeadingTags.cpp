#include "plugin/HeadingTags.h"

#include <algorithm>

#include "ecu/Numbers.h"
#include "ui/Texts.h"

namespace orv {

bool TagHeadings(Host& host, const std::string& object, const char* format, const std::string& numberedBy) {
  const auto instance = InstanceNumberOf(numberedBy);
  if (instance) TagHeadings(host, object, format, *instance);
  return instance.has_value();
}

void TagHeadings(Host& host, const std::string& object, const char* format, std::int32_t instance) {
  constexpr int kForRetagging = -1;
  if (auto headings = host.ReadHostHeadingTexts(object, kForRetagging)) {
    std::ranges::fill(*headings, Format(format, static_cast<unsigned>(instance) + 1));
    host.RewriteHostHeadingTexts(object, *headings);
  }
}

}  // namespace orv
