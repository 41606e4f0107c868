// Transforms and rotations: the Euler convention (z, then x, then y about the fixed axes; +x
// tilts forward down; read-outs in [0, 360)), LookAt, world/local placement and re-parenting.
#include "tests/platform_api/TestSupport.h"
#include "platform_api/math/SmoothDamp.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorldOptions;

namespace {

constexpr float kEps = 1e-4f;

// The tolerance can be widened by the caller, as is done for Euler read-outs and for values that
// only approach their target.
void ExpectNear(Vector3 a, Vector3 b, float eps = kEps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Same rotation (q and -q are one rotation).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
  // For unit quaternions the dot product is the cosine of half the angle between the rotations,
  // and the absolute value makes q and -q equal. The cosine is flat near 1, so a tolerance of
  // 0.00001 lets through a difference of about half a degree.
  EXPECT_NEAR(std::abs(Dot(a, b)), 1.0f, 1e-5f);
}

TEST(Rotation, SingleAxisTurnsFollowTheLeftHandedConvention) {
  // +90 about y turns forward (+z) to the right (+x); +90 about x tilts forward down;
  // +90 about z turns right (+x) to up (+y).
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), {1, 0, 0});
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), {0, -1, 0});
  // 0.5235988 is 30 degrees in radians, so forward becomes about (0, -0.5, 0.866): tilted down,
  // still pointing ahead.
  ExpectNear(Quaternion::Euler(30, 0, 0) * Vector3::Forward(),
             {0, -std::sin(0.5235988f), std::cos(0.5235988f)});
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), {0, 1, 0});
}

// In a quaternion product the rightmost factor acts first, so the z turn stands last in the
// composed expression. Three different non-zero angles are used because a wrong order would go
// unnoticed if only one axis turned.
TEST(Rotation, EulerAppliesZThenXThenY) {
  const Quaternion q = Quaternion::Euler(30, 60, 45);
  const Quaternion composed =
      Quaternion::Euler(0, 60, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 45);
  ExpectSameRotation(q, composed);
  const Vector3 v{0.3f, -1.2f, 2.5f};
  // Step by step on a vector: z first, then x, then y.
  const Vector3 stepwise = Quaternion::Euler(0, 60, 0) *
                           (Quaternion::Euler(30, 0, 0) * (Quaternion::Euler(0, 0, 45) * v));
  ExpectNear(q * v, stepwise);
}

TEST(Rotation, EulerReadOutRoundTripsAndIsNormalised) {
  struct Case {
    Vector3 in;
    Vector3 out;
  };
  // The last row gives one rotation by two sets of angles. Turning forward by 120 about x gives
  // (0, -0.866, -0.5). With (60, 180, 180) the z turn leaves forward alone, the x turn gives (0,
  // -0.866, 0.5) and the y turn flips z, which ends at the same vector.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, 0, 0}, {350, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 450, 0}, {0, 90, 0}},
      {{80, 200, 300}, {80, 200, 300}},
      {{300, 45, 10}, {300, 45, 10}},
      {{0, 0, -30}, {0, 0, 330}},
      // x beyond 90 comes back as the equivalent with x in [-90, 90]
      {{120, 0, 0}, {60, 180, 180}},
  };
  for (const Case& c : cases) {
    const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
    ExpectNear(e, c.out, 2e-3f);
    // The upper bound is exclusive: a full turn must read as 0, never as 360.
    for (float a : {e.x, e.y, e.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    // Compares the rotations as well as the numbers, so the read-out must rebuild the rotation it
    // came from.
    ExpectSameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in));
  }
}

// With x at 90 the z and y turns act about the same vertical line in opposite senses, so only
// their difference remains. Here that is 30 - 20 = 10, and the read-out is (90, 10, 0). The y
// value is covered by the comparison of the rotations.
TEST(Rotation, GimbalLockPutsTheTurnIntoY) {
  const Quaternion q = Quaternion::Euler(90, 30, 20);
  const Vector3 e = q.EulerAngles();
  EXPECT_NEAR(e.x, 90.0f, 1e-2f);
  EXPECT_NEAR(e.z, 0.0f, 1e-2f);
  ExpectSameRotation(Quaternion::Euler(e), q);
}

TEST(Rotation, LookRotationAndFromTo) {
  ExpectNear(Quaternion::LookRotation({1, 0, 0}).EulerAngles(), {0, 90, 0});
  ExpectNear(Quaternion::LookRotation({0, -1, 1}).EulerAngles(), {45, 0, 0});  // looking down
  // Forward and up are parallel here, so the usual construction from two directions has no side
  // axis to work with. Only the forward direction is checked.
  const Quaternion up = Quaternion::LookRotation({0, 1, 0});  // along the up axis: shortest turn
  ExpectNear(up * Vector3::Forward(), {0, 1, 0});
  ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 0, 1}) * Vector3{1, 0, 0}, {0, 0, 1});
  // Opposite vectors have a zero cross product and thus no unique turning axis. Any half turn that
  // carries one onto the other will pass.
  ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3{1, 0, 0}, {-1, 0, 0});
  // A zero direction cannot be normalised, and the expected answer is no rotation.
  ExpectSameRotation(Quaternion::LookRotation({0, 0, 0}), Quaternion::Identity());
  EXPECT_NEAR(Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 70, 0)), 60.0f, 1e-3f);
}

TEST(Rotation, SlerpTakesTheShorterArcWithExactEnds) {
  const Quaternion a = Quaternion::Euler(0, 350, 0);
  const Quaternion b = Quaternion::Euler(0, 10, 0);
  // The ends are compared exactly, not within a tolerance, and values of t outside 0 to 1 must
  // give those same ends.
  EXPECT_EQ(Quaternion::Slerp(a, b, 0.0f), a);
  EXPECT_EQ(Quaternion::Slerp(a, b, 1.0f), b);
  EXPECT_EQ(Quaternion::Slerp(a, b, -2.0f), a);
  EXPECT_EQ(Quaternion::Slerp(a, b, 7.0f), b);
  // 350 -> 10 passes 0, not 180; with b given as -b the arc is the same.
  ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Identity());
  // Negating all four parts keeps the rotation but flips the sign of the dot product with a. If
  // that sign were ignored, the blend would go the long way round. A quarter of the 20 degree arc
  // from 350 must give 355.
  const Quaternion nb{-b.x, -b.y, -b.z, -b.w};
  ExpectSameRotation(Quaternion::Slerp(a, nb, 0.25f), Quaternion::Euler(0, 355, 0));
  // Constant speed along a wide arc; nearly equal rotations stay unit length.
  const Quaternion c = Quaternion::Euler(0, 0, 0);
  const Quaternion d = Quaternion::Euler(0, 160, 0);
  // A quarter of 160 is 40. Blending the parts linearly and normalising would give only about 34.5
  // here, so the wide arc tells the two methods apart.
  EXPECT_NEAR(Angle(c, Quaternion::Slerp(c, d, 0.25f)), 40.0f, 1e-2f);
  // The angle is so small that the sine in the usual slerp formula is almost zero, and dividing by
  // it could spoil the length.
  const Quaternion e = Quaternion::Slerp(c, Quaternion::Euler(0, 0.01f, 0), 0.5f);
  EXPECT_NEAR(Dot(e, e), 1.0f, 1e-6f);
}

TEST(Vector2Angles, SignedAngleIsCounterClockwisePositive) {
  struct Case {
    Vector2 from, to;
    float degrees;
  };
  // The vectors differ in length because only direction may matter. Opposite vectors give +180,
  // not -180, and a zero vector on either side gives 0, not an undefined value.
  for (const Case& c :
       {Case{{1, 0}, {0, 1}, 90}, Case{{1, 0}, {0, -1}, -90}, Case{{0, 2}, {-3, 0}, 90},
        Case{{1, 1}, {1, 1}, 0}, Case{{1, 0}, {-1, 0}, 180}, Case{{1, 0}, {1, std::sqrt(3.0f)}, 60},
        Case{{0, 0}, {1, 0}, 0}, Case{{1, 0}, {0, 0}, 0}}) {
    EXPECT_NEAR(SignedAngle(c.from, c.to), c.degrees, 1e-4f)
        << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
  }
}

class TransformTest : public ::testing::Test {
 protected:
  World world{TestWorldOptions()};
};

TEST_F(TransformTest, WorldPlacementComposesThroughParents) {
  SceneObject* parent = world.CreateObject("parent");
  SceneObject* child = world.CreateObject("child", parent);
  Transform& p = parent->GetTransform();
  Transform& c = child->GetTransform();
  p.SetLocalPosition({10, 0, 0});
  p.SetLocalEulerAngles({0, 90, 0});
  p.SetLocalScale({2, 2, 2});
  c.SetLocalPosition({0, 0, 1});
  // Scale comes first, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), the 90 degree
  // turn makes it (2, 0, 0), and adding (10, 0, 0) gives (12, 0, 0).
  ExpectNear(c.Position(), {12, 0, 0});
  ExpectNear(c.Forward(), {1, 0, 0});
  ExpectNear(c.LossyScale(), {2, 2, 2});
  ExpectNear(c.EulerAngles(), {0, 90, 0});

  c.SetPosition({10, 4, 0});
  // The way back undoes the steps in reverse: (10, 4, 0) minus the parent's position is (0, 4, 0),
  // the turn about y leaves that alone, and dividing by the scale of 2 gives (0, 2, 0).
  ExpectNear(c.LocalPosition(), {0, 2, 0});
  c.SetRotation(Quaternion::Euler(0, 180, 0));
  // The world angle of 180 minus the parent's 90 leaves a local angle of 90.
  ExpectNear(c.LocalEulerAngles(), {0, 90, 0});
  ExpectNear(p.InverseTransformPoint(p.TransformPoint({1, 2, 3})), {1, 2, 3});
  ExpectNear(c.InverseTransformDirection(c.TransformDirection({0, 1, 1})), {0, 1, 1});
}

TEST_F(TransformTest, ReparentKeepingWorldPlacement) {
  SceneObject* from = world.CreateObject("from");
  SceneObject* to = world.CreateObject("to");
  SceneObject* item = world.CreateObject("item", from);
  from->GetTransform().SetPosition({5, 0, 0});
  to->GetTransform().SetPosition({0, 0, 10});
  to->GetTransform().SetEulerAngles({0, 90, 0});
  to->GetTransform().SetLocalScale({2, 1, 1});
  item->GetTransform().SetLocalPosition({1, 2, 3});
  item->GetTransform().SetLocalEulerAngles({0, 30, 0});
  // Position and rotation are taken before the move, since both must come out the same under a
  // parent with another position, rotation and scale.
  const Vector3 pos = item->GetTransform().Position();
  const Quaternion rot = item->GetTransform().Rotation();

  ASSERT_TRUE(item->SetParent(to, true));
  ExpectNear(item->GetTransform().Position(), pos);
  ExpectSameRotation(item->GetTransform().Rotation(), rot);
  ExpectNear(item->GetTransform().LossyScale(), {1, 1, 1});
  // Under a parent turned by 90, a world angle of 30 needs a local one of 30 - 90 = -60, which
  // reads as 300.
  ExpectNear(item->GetTransform().LocalEulerAngles(), {0, 300, 0});

  ASSERT_TRUE(item->SetParent(nullptr, true));
  // A root object has no parent to apply, so its local position is the world position recorded at
  // the start, (6, 2, 3).
  ExpectNear(item->GetTransform().LocalPosition(), pos);
}

TEST_F(TransformTest, ReparentKeepingLocalValues) {
  SceneObject* from = world.CreateObject("from");
  SceneObject* to = world.CreateObject("to");
  SceneObject* item = world.CreateObject("item", from);
  to->GetTransform().SetPosition({0, 0, 10});
  to->GetTransform().SetEulerAngles({0, 90, 0});
  item->GetTransform().SetLocalPosition({1, 2, 3});

  ASSERT_TRUE(item->SetParent(to, false));
  ExpectNear(item->GetTransform().LocalPosition(), {1, 2, 3});
  // Turning (1, 2, 3) by 90 about y gives (3, 2, -1), and adding the new parent's (0, 0, 10) gives
  // (3, 2, 9).
  ExpectNear(item->GetTransform().Position(), {3, 2, 9});  // rotated by the new parent
}

TEST_F(TransformTest, LookAtTurnsForwardTowardTheTarget) {
  SceneObject* cam = world.CreateObject("cam");
  SceneObject* target = world.CreateObject("target");
  cam->GetTransform().SetPosition({0, 10, 0});
  target->GetTransform().SetPosition({0, 0, 10});
  cam->GetTransform().LookAt(target->GetTransform());
  // The way from (0, 10, 0) to (0, 0, 10) is (0, -10, 10), so the object looks down at 45 degrees.
  ExpectNear(cam->GetTransform().Forward(), Vector3{0, -1, 1}.Normalized());
  ExpectNear(cam->GetTransform().EulerAngles(), {45, 0, 0});
  EXPECT_GT(cam->GetTransform().Up().y, 0.0f);  // +y stays up
  const Quaternion before = cam->GetTransform().Rotation();
  // Looking at its own position gives a zero direction. The rotation must stay exactly as it was
  // and not fall back to identity.
  cam->GetTransform().LookAt(cam->GetTransform().Position());  // no direction: unchanged
  EXPECT_EQ(cam->GetTransform().Rotation(), before);
}

TEST(SmoothDampTest, ApproachesWithoutOvershoot) {
  // The velocity is passed by reference and carried from call to call, so one variable belongs to
  // one running motion. It is set back to zero before each new motion below.
  float v = 0.0f;
  float x = 0.0f;
  float prev = x;
  // 200 steps of 1/60 second are about 3.3 seconds, roughly eleven times the smoothing time of
  // 0.3. That is long enough to settle, and no step may go backwards or pass the target.
  for (int i = 0; i < 200; ++i) {
    x = SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
    EXPECT_LE(x, 10.0f);
    EXPECT_GE(x, prev);
    prev = x;
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
  // Large steps would overshoot without the clamp to the target.
  v = 0.0f;
  // One step of 5 seconds is fifty times the smoothing time, so the target is as good as reached
  // in a single call.
  EXPECT_LE(SmoothDamp(0.0f, 1.0f, v, 0.1f, 5.0f), 1.0f);
  // The speed limit caps the change per step.
  v = 0.0f;
  // The target is 100 away, but with a speed limit of 5 and a step of 0.1 the value must move by
  // less than 1.
  EXPECT_LT(SmoothDamp(0.0f, 100.0f, v, 1.0f, 0.1f, 5.0f), 1.0f);

  Vector3 vel{};
  Vector3 p{};
  // The vector form keeps one velocity vector for all axes. Its 300 steps of 1/30 second make 10
  // seconds, fifty times the smoothing time.
  for (int i = 0; i < 300; ++i) p = SmoothDamp(p, Vector3{3, 0, 4}, vel, 0.2f, 1.0f / 30.0f);
  ExpectNear(p, {3, 0, 4}, 1e-3f);
}

}  // namespace
