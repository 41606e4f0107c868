/*
 * Pins down the float arithmetic of the vector class and the math helpers on small hand-worked
 * inputs. Arithmetic operators return new vectors, while Normalize, Zero and SetX write into the
 * vector they are called on, so the order of lines matters within a test. Exact comparison is used
 * where the expected value goes through the same rounding as the tested code, and a tolerance
 * where it may not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "match_engine/math/CVector3.h"
#include "match_engine/math/MathUtil.h"

namespace Tobra {
namespace {

void ExpectVec(const CVector3& v, float x, float y, float z) {
  EXPECT_EQ(v.X(), x);
  EXPECT_EQ(v.Y(), y);
  EXPECT_EQ(v.Z(), z);
}

TEST(CVector3Test, ArithmeticLeavesOperandsUnchanged) {
  const CVector3 u(1, 2, 3);
  const CVector3 w(0.5f, -4, 2);
  ExpectVec(-u, -1, -2, -3);
  ExpectVec(u + w, 1.5f, -2, 5);
  ExpectVec(u - w, 0.5f, 6, 1);
  ExpectVec(u * 2, 2, 4, 6);
  ExpectVec(2 * u, 2, 4, 6);
  // The product of two vectors is the dot product, here -1.5; the cross product on the next line
  // is (16, -0.5, -5).
  EXPECT_EQ(u * w, 0.5f - 8 + 6);
  ExpectVec(u.CorssProduct(w), 2 * 2 - 3 * -4, 3 * 0.5f - 1 * 2, 1 * -4 - 2 * 0.5f);
  ExpectVec(u, 1, 2, 3);
  ExpectVec(w, 0.5f, -4, 2);
}

// Division multiplies by a factor k that is capped for tiny divisors. From 0.0002 up k is the true
// reciprocal, but at 0.0001 and below it is 999.99994, even for a small negative divisor, so the
// sign is dropped there.
TEST(CVector3Test, DivisionNeverProducesInfinity) {
  const CVector3 v(1, -2, 4);
  struct Case {
    float divisor;
    float k;
  } cases[] = {
      {0.0f, 999.99994f},      {-0.0f, 999.99994f},   {0.00005f, 999.99994f},
      {-0.00005f, 999.99994f}, {0.0001f, 999.99994f}, {0.0002f, 1.0f / 0.0002f},
      {4.0f, 0.25f},           {-0.5f, -2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.divisor);
    ExpectVec(v / c.divisor, 1 * c.k, -2 * c.k, 4 * c.k);
  }
  EXPECT_EQ(999.99994f, std::nextafter(1000.0f, 0.0f));
  EXPECT_EQ((v / 0.0002f).X(), 5000.0f);
}

TEST(CVector3Test, LengthsAndDistances) {
  const CVector3 v(3, 4, 12);
  EXPECT_EQ(v.VectorMag(), 13.0f);
  EXPECT_EQ(v.VectorMag2(), 169.0f);
  const CVector3 w(0, 0, 12);
  EXPECT_EQ(v.Distance(w), 5.0f);
  EXPECT_EQ(v.Distance2(w), 25.0f);
}

TEST(CVector3Test, NormalizeChangesTheVectorItself) {
  CVector3 zero;
  // Normalize returns the vector itself, and a zero vector stays zero instead of turning into NaN.
  EXPECT_EQ(&zero.Normalize(), &zero);
  ExpectVec(zero, 0, 0, 0);

  CVector3 v(3, 4, 0);
  v.Normalize();
  // The length 5 enters as a reciprocal rounded to float, so the product may miss 0.6f by a last
  // bit.
  ExpectVec(v, 3 * static_cast<float>(1.0 / 5.0), 4 * static_cast<float>(1.0 / 5.0), 0);
  EXPECT_FLOAT_EQ(v.X(), 0.6f);
  EXPECT_FLOAT_EQ(v.Y(), 0.8f);

  CVector3 tall(1, 2, 7);
  ExpectVec(tall.Complanation(), 1, 2, 0);
  tall.Zero();
  ExpectVec(tall, 0, 0, 0);
}

TEST(CVector3Test, RotationIsCounterClockwiseAboutTheVerticalAxis) {
  const CVector3 v(1, 0, 5);
  const CVector3 r = v.Rotate(std::numbers::pi_v<float> / 2);
  // The float nearest to pi / 2 is not exact, so its cosine is tiny but not zero.
  EXPECT_NEAR(r.X(), 0, 1e-7);
  EXPECT_EQ(r.Y(), 1);
  EXPECT_EQ(r.Z(), 5);

  const CVector3 d = v.RotateByDegree(90);
  EXPECT_EQ(d.X(), r.X());
  EXPECT_EQ(d.Y(), r.Y());
  const CVector3 back = CVector3(0, 2, 0).RotateByDegree(-90);
  EXPECT_FLOAT_EQ(back.X(), 2);
  EXPECT_NEAR(back.Y(), 0, 1e-6);
}

TEST(CVector3Test, EqualityIsIdentityAndCloneIsACopy) {
  CVector3 a(1, 2, 3);
  CVector3 b(1, 2, 3);
  EXPECT_TRUE(a.Equals(a));
  EXPECT_FALSE(a.Equals(b));
  CVector3 c = a.Clone();
  c.SetX(9);
  EXPECT_EQ(a.X(), 1);
  EXPECT_FALSE(a.Equals(c));
}

TEST(CVector3Test, TextForm) {
  EXPECT_EQ(CVector3(1, -2.5f, 0.3333333f).ToString(), "X:1,Y:-2.5,Z:0.3333333");
  EXPECT_EQ(CVector3().ToString(), "X:0,Y:0,Z:0");
}

TEST(MathUtilTest, AcosClampsItsArgument) {
  EXPECT_EQ(MathUtil::Acos(1.0000001f), 0.0f);
  EXPECT_EQ(MathUtil::Acos(-2.0f), std::numbers::pi_v<float>);
  EXPECT_EQ(MathUtil::Acos(0.5f), static_cast<float>(std::acos(0.5)));
}

// The direction is an in-out argument: (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8), so ten
// units from (1, 1, 1) ends at (1, 7, 9).
TEST(MathUtilTest, PointDistanceFromNormalisesItsDirection) {
  CVector3 dir(0, 3, 4);
  const CVector3 p = MathUtil::PointDistanceFrom(CVector3(1, 1, 1), dir, 10);
  EXPECT_FLOAT_EQ(dir.VectorMag(), 1.0f);
  EXPECT_FLOAT_EQ(p.X(), 1);
  EXPECT_FLOAT_EQ(p.Y(), 7);
  EXPECT_FLOAT_EQ(p.Z(), 9);
}

TEST(MathUtilTest, PointDistanceFromLineIgnoresHeight) {
  // The line y = 2 along x; the point lies 3 metres off it, whatever its height.
  EXPECT_EQ(
      MathUtil::PointDistanceFromLine(CVector3(0, 2, 0), CVector3(5, 0, 9), CVector3(7, 5, 40)),
      3.0f);
  // A diagonal line through the origin.
  EXPECT_FLOAT_EQ(
      MathUtil::PointDistanceFromLine(CVector3(0, 0, 0), CVector3(1, 1, 0), CVector3(1, 0, 0)),
      std::sqrt(0.5f));
}

}  // namespace
}  // namespace Tobra
