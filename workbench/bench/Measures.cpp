#include "Measures.h"

#include <cstdio>

namespace orv::sim {

std::string Duration(double seconds) {
  char text[32];
  if (seconds < 1e-6) {
    std::snprintf(text, sizeof text, "%.0f ns", seconds * 1e9);
  } else if (seconds < 1e-3) {
    std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
  } else if (seconds < 1) {
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.2f s", seconds);
  }
  return text;
}

void Print(const Outcome& outcome) {
  if (outcome.limit.empty()) {
    std::printf("  %-52s %s\n", outcome.what.c_str(), outcome.figure.c_str());
  } else {
    std::printf("  %-52s %-30s limit %-10s %s\n", outcome.what.c_str(), outcome.figure.c_str(),
                outcome.limit.c_str(), outcome.passes ? "pass" : "FAIL");
  }
  std::fflush(stdout);
}

}  // namespace orv::sim
