// The engine's random generator: the subtractive generator of Knuth in one exact form, so that
// one seed always yields the same sequence of draws. Each match owns one (Match::random), seeded
// from its description's round 0; every random choice of the engine is one NextDouble of it, in
// the order the choreography makes them.
//
// Rule for every caller: an expression that mixes a draw (a double) with float state is
// evaluated in double and narrowed to float only when it is stored. Narrowing the draw first, or
// evaluating the expression in float, yields other values and so another match.
#pragma once

#include <array>
#include <cstdint>

namespace Tobra {

class Random {
 public:
  explicit Random(int seed = 0);

  // A draw in [0, 1).
  double NextDouble();

 private:
  static constexpr int32_t MBIG = 2147483647;
  static constexpr int32_t MSEED = 161803398;

  std::array<int32_t, 56> SeedArray{};
  int inext = 0;
  int inextp = 0;
};

}  // namespace Tobra
