// Seedable random numbers for the platform (not the match engine, which has its own generator).
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(std::uint32_t uSeed = 1) { InitState(uSeed); }
  void InitState(std::uint32_t uSeed) { m_kEngine.seed(uSeed); }

  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform in [min, max], both ends included (the bounds may come in either order).
  float Range(float fMin, float fMax);
  // Uniform in [min, max): the upper bound is excluded; min when max <= min.
  int Range(int iMin, int iMax);

 private:
  std::mt19937 m_kEngine;
};

}  // namespace platform
