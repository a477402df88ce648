#pragma once

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace orv::sim {

// Seconds on the performance counter.
inline double Now() {
  static const double period = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1.0 / static_cast<double>(frequency.QuadPart);
  }();
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  return static_cast<double>(count.QuadPart) * period;
}

inline double SecondsOf(const std::function<void()>& work) {
  const double start = Now();
  work();
  return Now() - start;
}

// The median resists the odd round that the system interrupts.
inline double Median(std::vector<double> samples) {
  std::ranges::sort(samples);
  return samples.empty() ? 0 : samples[samples.size() / 2];
}

// "812 ns", "3.4 ms", "1.20 s".
std::string Duration(double seconds);

// One line of the benchmark: what was measured, the figure, the limit it is held to, and the verdict.
struct Outcome {
  std::string what;
  std::string figure;
  std::string limit;  // Empty for a figure that is only reported.
  bool passes = true;
};

void Print(const Outcome& outcome);

}  // namespace orv::sim
