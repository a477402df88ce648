#pragma once

#include <cstddef>
#include <string>

#include "host/Encoding.h"

namespace orv {

struct WholeFile {
  enum class Outcome {
    Read,
    TooLong,     // Longer than the caller can use: not read.
    Unreadable,  // The reason of a system error, if any, has been shown to the user.
  };

  Outcome outcome;
  std::string bytes{};
};

// Reads a whole file that others may read but not write meanwhile.
WholeFile ReadWholeFile(const Text& path, std::size_t largest);

}  // namespace orv
