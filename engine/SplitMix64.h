#pragma once

#include <cstdint>
#include <limits>

namespace ProjectTesselle {

// A tiny random bit generator for draws that make a fresh generator each time. The standard
// engines are either costly to seed (mt19937) or give a first output linear in the seed
// (minstd_rand), so neighbouring seeds would pick neighbouring cells; this one mixes every seed.
class SplitMix64 {
 public:
  using result_type = std::uint64_t;

  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

  // The whole state: a generator made from it draws what this one would draw next.
  std::uint64_t State() const { return state_; }

  result_type operator()() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_;
};

}  // namespace ProjectTesselle
