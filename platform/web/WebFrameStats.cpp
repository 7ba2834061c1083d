/*
 * Keeps recent frame timings in three parallel rings and summarises them as JSON. Add writes a
 * paced frame to the same slot of each ring, overwriting the oldest once they are full. Json works
 * on copies, since Quantile reorders what it is given.
 */
#include "platform/web/WebFrameStats.h"

#include <algorithm>
#include <vector>

namespace Platform {

namespace {
double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  // The index is rounded down: for 240 values, q 0.95 gives 227.05, so index 227, and q 1.0 gives
  // the largest value.
  const auto at = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

std::vector<double> Recent(const std::array<double, WebFrameStats::kFrames>& ring, std::size_t count) {
  return {ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(std::min(count, ring.size()))};
}
}  // namespace

void WebFrameStats::Add(double startMs, double workMs, double stepMs, bool resting) {
  ++count_;
  if (resting) {
    ++resting_;
    return;
  }
  const std::size_t slot = paced_ % kFrames;
  work_[slot] = workMs;
  step_[slot] = stepMs;
  // The first frame, and the first after a rest, follow no animation frame of their own.
  interval_[slot] = paced_ > 0 && count_ == lastCount_ + 1 ? startMs - lastStart_ : -1;
  lastStart_ = startMs;
  // A resting frame raises count_ but not this, so the next paced frame sees a gap and stores -1,
  // which Json leaves out.
  lastCount_ = count_;
  ++paced_;
}

std::string WebFrameStats::Json() const {
  const std::vector<double> work = Recent(work_, paced_);
  std::vector<double> intervals = Recent(interval_, paced_);
  std::erase_if(intervals, [](double ms) { return ms < 0; });
  return "{\"frames\":" + std::to_string(count_) + ",\"restingFrames\":" + std::to_string(resting_) +
         ",\"workMedianMs\":" + std::to_string(Quantile(work, 0.5)) +
         ",\"workP95Ms\":" + std::to_string(Quantile(work, 0.95)) +
         ",\"intervalMedianMs\":" + std::to_string(Quantile(intervals, 0.5)) +
         ",\"stepMaxMs\":" + std::to_string(Quantile(Recent(step_, paced_), 1.0)) + "}";
}

}  // namespace Platform
