#include "platform/web/WebFrameStats.h"

#include <algorithm>
#include <vector>

namespace Platform {

namespace {
double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  const auto at = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

std::vector<double> Recent(const std::array<double, WebFrameStats::kFrames>& ring, std::size_t count) {
  return {ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(std::min(count, ring.size()))};
}
}  // namespace

void WebFrameStats::Add(double startMs, double workMs, double stepMs) {
  const std::size_t slot = count_ % kFrames;
  work_[slot] = workMs;
  step_[slot] = stepMs;
  interval_[slot] = count_ > 0 ? startMs - lastStart_ : 0;
  lastStart_ = startMs;
  ++count_;
}

std::string WebFrameStats::Json() const {
  const std::vector<double> work = Recent(work_, count_);
  std::vector<double> intervals = Recent(interval_, count_);
  if (count_ <= kFrames && !intervals.empty()) intervals.erase(intervals.begin());  // the first has none
  return "{\"frames\":" + std::to_string(count_) + ",\"workMedianMs\":" + std::to_string(Quantile(work, 0.5)) +
         ",\"workP95Ms\":" + std::to_string(Quantile(work, 0.95)) +
         ",\"intervalMedianMs\":" + std::to_string(Quantile(intervals, 0.5)) +
         ",\"stepMaxMs\":" + std::to_string(Quantile(Recent(step_, count_), 1.0)) + "}";
}

}  // namespace Platform
