#pragma once

// The two clocks of the screen benchmarks: wall time for the first frame and the worst frame,
// the process's CPU time for the steady frames (what costs battery).
#include <chrono>
#include <ctime>

namespace Bench {

inline double WallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace Bench
