// For the benchmarks: milliseconds since a moment.
#pragma once

#include <chrono>

inline double MsSince(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
      .count();
}
