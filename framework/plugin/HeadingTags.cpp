#include "plugin/HeadingTags.h"

#include <algorithm>

#include "ui/Texts.h"

namespace orv {

void HeadingTagger::Tag(const std::string& object, std::int32_t instance) {
  constexpr int kForRetagging = -1;
  if (auto read = host_.ReadHostHeadingTexts(object, kForRetagging)) headings_ = std::move(*read);
  std::ranges::fill(headings_, Format(format_, static_cast<unsigned>(instance) + 1));
  host_.RewriteHostHeadingTexts(object, headings_);
}

}  // namespace orv
