#pragma once

#include "host/Host.h"

namespace orv {

// Numbers the headings of one object after another as the user counts the instances: the format "(MD%u) "
// and instance 10 give "(MD11) ". Each object's texts are read first; when that read fails, the object is
// tagged as many times as the object before it was.
class HeadingTagger {
 public:
  HeadingTagger(Host& host, const char* format) : host_(host), format_(format) {}

  void Tag(const std::string& object, std::int32_t instance);

 private:
  Host& host_;
  const char* format_;
  Names headings_;
};

}  // namespace orv
