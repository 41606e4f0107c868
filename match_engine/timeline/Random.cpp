#include "match_engine/timeline/Random.h"

#include <limits>

namespace Tobra {

namespace {
// Two's-complement subtraction that wraps instead of overflowing, as the algorithm relies on.
int32_t WrappingSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
}  // namespace

Random::Random(int seed) {
  // The magnitude of the most negative seed does not exist in 32 bits; it counts as the largest.
  const int32_t s = seed == std::numeric_limits<int32_t>::min() ? MBIG : (seed < 0 ? -seed : seed);
  int32_t mj = MSEED - s;
  SeedArray[55] = mj;
  int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    const int ii = (21 * i) % 55;
    SeedArray[ii] = mk;
    mk = WrappingSub(mj, mk);
    if (mk < 0) mk += MBIG;
    mj = SeedArray[ii];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      SeedArray[i] = WrappingSub(SeedArray[i], SeedArray[1 + (i + 30) % 55]);
      if (SeedArray[i] < 0) SeedArray[i] += MBIG;
    }
  }
  inext = 0;
  inextp = 31;
}

double Random::NextDouble() {
  if (++inext >= 56) inext = 1;
  if (++inextp >= 56) inextp = 1;
  int32_t r = WrappingSub(SeedArray[inext], SeedArray[inextp]);
  if (r < 0) r += MBIG;
  SeedArray[inext] = r;
  return r * (1.0 / MBIG);
}

}  // namespace Tobra
