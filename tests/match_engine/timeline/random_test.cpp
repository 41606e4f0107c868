/*
 * Checks Random's stream of doubles against recorded values, for symmetry in the sign of the seed,
 * and for its range. Each generator is built from one int seed and carries its own state, so a
 * sequence depends on nothing but the seed and the number of draws made so far.
 */
#include <gtest/gtest.h>

#include <climits>

#include "match_engine/timeline/Random.h"

namespace Tobra {
namespace {

TEST(RandomTest, SeedZeroGivesTheKnownSequence) {
  Random r(0);
  EXPECT_NEAR(r.NextDouble(), 0.920463917274244, 1e-15);
  EXPECT_NEAR(r.NextDouble(), 0.2566517648550923, 1e-16);
  // Doubles just below 1 lie about 1.1e-16 apart, so this tolerance accepts only the exact value.
  EXPECT_NEAR(r.NextDouble(), 0.9992869980629938, 1e-16);
}

// Values from an independent reference of the algorithm (first three draws and the 100th).
TEST(RandomTest, DrawsForOtherSeeds) {
  struct Case {
    int seed;
    double first[3];
    double hundredth;
  } cases[] = {
      {0, {0.92046391727424404, 0.25665176485509228, 0.99928699806299381}, 0.72575553866371301},
      {1, {0.36685459100029177, 0.20793473031741322, 0.95341654864764613}, 0.060989383636503192},
      {42, {0.66887221376824757, 0.2105363142725715, 0.072728122618388444}, 0.80557702752089921},
      {11156462,
       {0.50904296688225259, 0.51207946078482991, 0.073461748693819037},
       0.37830836296934095},
      // MSEED itself: the seeding starts from zero.
      {161803398,
       {0.76484775671961147, 0.5279719329103697, 0.41609661905844536},
       0.96695820194061766},
      // The largest seed drives the seeding through wrapping subtractions.
      {INT_MAX,
       {0.92046391727424404, 0.25665176485509228, 0.99928699061241322},
       0.72575553866371301},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    Random r(c.seed);
    for (double expected : c.first) EXPECT_EQ(r.NextDouble(), expected);
    // Three draws are already made; i runs from 4 to 99, which is 96 more, so the next one is the
    // 100th.
    for (int i = 4; i < 100; ++i) r.NextDouble();
    EXPECT_EQ(r.NextDouble(), c.hundredth);
  }
}

TEST(RandomTest, SeedSignDoesNotMatterAndTheMostNegativeSeedCountsAsTheLargest) {
  // INT_MIN has no positive int counterpart, so it is paired with INT_MAX instead of its own
  // negation.
  const std::pair<int, int> same[] = {{-1, 1}, {-42, 42}, {-INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
  for (const auto& [a, b] : same) {
    SCOPED_TRACE(a);
    Random ra(a);
    Random rb(b);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(ra.NextDouble(), rb.NextDouble());
  }
}

TEST(RandomTest, DrawsStayInTheUnitInterval) {
  for (int seed : {0, 7, INT_MIN, INT_MAX, -123456789}) {
    Random r(seed);
    for (int i = 0; i < 10000; ++i) {
      const double d = r.NextDouble();
      ASSERT_GE(d, 0.0);
      ASSERT_LT(d, 1.0);
    }
  }
}

}  // namespace
}  // namespace Tobra
