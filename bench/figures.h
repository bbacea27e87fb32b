#pragma once
// What the benchmarks measure with and report: the process's CPU time and
// the median of a run's samples.

#include <time.h>

#include <algorithm>
#include <vector>

namespace tarn::bench {

// CPU seconds this process has used, on every thread.
inline double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The middle sample (the upper one of an even count); `values` is not empty.
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace tarn::bench
