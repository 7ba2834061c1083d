#pragma once

// What one run of a screen benchmark or of the floor program prints, and how the driver reads it
// back: one line "first_ms=<ms> frame_ms=<ms> worst_ms=<ms> drawn=<share>".
#include <cstdio>
#include <optional>
#include <string>

namespace Bench {

struct Report {
  double firstMs = 0;  // from main() to the first presented frame
  double frameMs = 0;  // CPU time per measured frame, mean over the run
  double worstMs = 0;  // the longest measured frame, wall clock
  double drawn = 1;    // the share of measured frames that drew anything
};

inline void Print(const Report& r) {
  std::printf("first_ms=%.3f frame_ms=%.3f worst_ms=%.3f drawn=%.3f\n", r.firstMs, r.frameMs, r.worstMs, r.drawn);
  std::fflush(stdout);
}

inline std::optional<Report> Parse(const std::string& text) {
  Report r;
  const auto at = text.rfind("first_ms=");
  if (at == std::string::npos) return std::nullopt;
  if (std::sscanf(text.c_str() + at, "first_ms=%lf frame_ms=%lf worst_ms=%lf drawn=%lf", &r.firstMs, &r.frameMs,
                  &r.worstMs, &r.drawn) != 4)
    return std::nullopt;
  return r;
}

}  // namespace Bench
