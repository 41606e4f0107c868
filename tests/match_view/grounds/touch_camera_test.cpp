// The grounds' touch camera with touches injected frame by frame: taps on buildings and on
// other objects, the 5-pixel rule, the UI test of the first finger, pans steered by the yaw,
// pinches stopped at 20 and 45, twists around the look point, the area clamp, bad touches.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/app/AppWorld.h"
#include "match_view/grounds/FingerTouchGestures.h"
#include "match_view/grounds/GroundComponents.h"
#include "platform_api/physics/Physics.h"
#include "platform_api/render/Camera.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/GraphicRaycaster.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/RectTransform.h"

namespace matchview::test {
namespace {

using platform::Vector2;
using platform::Vector3;

const float kSqrt3 = std::sqrt(3.0f);

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

float Horizontal(Vector3 a, float x, float z) { return std::hypot(a.x - x, a.z - z); }

// A 1080 x 2160 screen; the camera at height 40 pitched 60 degrees down (its look point 40/sqrt 3
// ahead on the ground); buildings on "targetBuilding", the lawn and a tree on the default layer.
class TouchCameraTest : public ::testing::Test {
 protected:
  TouchCameraTest() {
    World().GetScreen().SetResolution(1080, 2160, true);
    NameGroundLayers(World());
    m_pCamObj = World().CreateObject("Main Camera");
    m_pCamObj->SetTag("MainCamera");
    Pose({0, 40, 0}, 0);
    m_pCam = m_pCamObj->AddComponent<platform::Camera>();
    m_pGestures = m_pCamObj->AddComponent<FingerTouchGestures>();
    m_pGestures->bord[0] = -100;
    m_pGestures->bord[1] = 100;
    m_pGestures->bord[2] = -100;
    m_pGestures->bord[3] = 100;
    m_pGestures->OnTapCb = [this](const std::string& n) { m_kTaps.push_back(n); };
    Box("Lawn", {0, -0.5f, 0}, {400, 1, 400}, 0);
    Box("Stand", {6, 3, 23}, {6, 6, 6}, kTargetBuildingLayer);
    Box("Clubhouse", {-6, 3, 23}, {6, 6, 6}, kTargetBuildingLayer);
    // Between the camera and the clubhouse: a tap on the clubhouse meets the tree first.
    Box("Tree", {-4, 10, 15}, {3, 20, 3}, 0);
    Frame();
  }

  platform::World& World() { return m_w.World(); }
  platform::Input& In() { return World().GetInput(); }
  void Frame() { m_w.Frame(); }
  platform::Transform& Cam() { return m_pCamObj->GetTransform(); }
  void Pose(Vector3 pos, float yaw) {
    Cam().SetPosition(pos);
    Cam().SetEulerAngles({60, yaw, 0});
  }
  // Re-poses the camera and lets the gestures take the new look point.
  void Repose(Vector3 pos, float yaw) {
    Pose(pos, yaw);
    m_pGestures->SetEnabled(false);
    m_pGestures->SetEnabled(true);
  }
  void Box(const char* name, Vector3 centre, Vector3 size, int layer) {
    platform::SceneObject* o = World().CreateObject(name);
    o->GetTransform().SetPosition(centre);
    o->SetLayer(layer);
    o->AddComponent<platform::BoxCollider>()->size = size;
  }
  Vector2 ScreenOf(Vector3 p) {
    const Vector3 s = m_pCam->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  Vector2 Centre() const { return {540, 1080}; }

  app::test::AppWorld m_w;
  platform::SceneObject* m_pCamObj = nullptr;
  platform::Camera* m_pCam = nullptr;
  FingerTouchGestures* m_pGestures = nullptr;
  std::vector<std::string> m_kTaps;
};

TEST_F(TouchCameraTest, TheLookPointIsWhereTheCentreRayMeetsTheGround) {
  EXPECT_NEAR(m_pGestures->LookX(), 0.0f, 1e-4f);
  EXPECT_NEAR(m_pGestures->LookZ(), 40.0f / kSqrt3, 1e-3f);
  EXPECT_NEAR(m_pGestures->moveFactoreByHeight, 40.0f / 45.0f, 1e-6f);
  Repose({5, 30, -2}, 90);
  EXPECT_NEAR(m_pGestures->LookX(), 5 + 30.0f / kSqrt3, 1e-3f);
  EXPECT_NEAR(m_pGestures->LookZ(), -2.0f, 1e-3f);
}

// A finger at a world point's pixel, moved by the deltas (one per frame), then lifted.
struct TapCase {
  const char* name;
  Vector3 target;
  std::vector<Vector2> moves;
  bool bCancel;
  std::vector<std::string> taps;
  bool bPans;
};

TEST_F(TouchCameraTest, TapsReportBuildingsAndTheFivePixelRuleSeparatesTapsFromPans) {
  const std::vector<TapCase> cases = {
      {"moves of at most 5 px, lifted over a building",
       {6, 3, 20},
       {{5, 0}, {0, 5}, {-3, -4}},
       false,
       {"Stand"},
       false},
      {"a cancelled finger taps too", {6, 3, 20}, {}, true, {"Stand"}, false},
      {"one 6-pixel move never taps", {6, 3, 20}, {{6, 0}, {-6, 0}, {0, 1}}, false, {}, true},
      {"the lawn reports nothing", {0, 0, 10}, {}, false, {}, false},
      {"a tree in front of a building reports nothing", {-6, 3, 23}, {}, false, {}, false},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    Repose({0, 40, 0}, 0);
    m_kTaps.clear();
    Vector2 p = ScreenOf(c.target);
    In().BeginTouch(0, p);
    Frame();
    EXPECT_EQ(m_pGestures->State(), FingerTouchGestures::TouchState::oneDown);
    for (Vector2 d : c.moves) {
      p += d;
      In().MoveTouch(0, p);
      Frame();
    }
    if (c.bCancel) {
      In().CancelTouch(0);
    } else {
      In().EndTouch(0);
    }
    Frame();
    Frame();
    EXPECT_EQ(m_kTaps, c.taps);
    EXPECT_EQ(m_pGestures->State(), FingerTouchGestures::TouchState::none);
    EXPECT_EQ(Cam().Position() == (Vector3{0, 40, 0}), !c.bPans);
  }
}

TEST_F(TouchCameraTest, AFirstFingerOverUIDoesNothingNotEvenTheClamp) {
  platform::SceneObject* canvas = World().CreateObject("Canvas");
  canvas->AddComponent<platform::Canvas>();
  auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
  scaler->referenceResolution = {1080, 2160};
  scaler->Apply();
  canvas->AddComponent<platform::GraphicRaycaster>();
  platform::SceneObject* panel = World().CreateObject("Panel", canvas);
  auto* rect = panel->AddComponent<platform::RectTransform>();
  rect->SetSizeDelta({1080, 400});
  rect->SetAnchoredPosition({0, -880});  // the bottom of the screen
  panel->AddComponent<platform::Image>();
  m_pGestures->bord[0] = 10;  // the camera's x of 0 is outside the area

  Vector2 p{540, 100};
  In().BeginTouch(0, p);
  Frame();
  for (int i = 0; i < 3; ++i) {
    p += Vector2{0, 30};
    In().MoveTouch(0, p);
    Frame();
  }
  In().EndTouch(0);
  Frame();
  EXPECT_EQ(Cam().Position(), (Vector3{0, 40, 0}));
  EXPECT_TRUE(m_kTaps.empty());
  Frame();  // no finger: the clamp applies again
  EXPECT_NEAR(Cam().Position().x, 10.1f, 1e-5f);
}

TEST_F(TouchCameraTest, PansFollowTheFingerAlongTheCameraYawWhateverThePitch) {
  struct Case {
    float yaw;
    Vector2 drag;  // after the first move that starts the pan
    Vector3 shift;
  };
  // Dragging right moves the camera left of its view; up moves it back. 100 px = 2 units.
  for (const Case& c :
       {Case{0, {100, 0}, {-2, 0, 0}}, Case{0, {0, 100}, {0, 0, -2}}, Case{90, {100, 0}, {0, 0, 2}},
        Case{90, {0, 100}, {-2, 0, 0}}, Case{180, {50, 0}, {1, 0, 0}}}) {
    SCOPED_TRACE(c.yaw);
    Repose({0, 40, 0}, c.yaw);
    const float lookX = m_pGestures->LookX();
    const float lookZ = m_pGestures->LookZ();
    Vector2 p = Centre();
    In().BeginTouch(0, p);
    Frame();
    p += Vector2{10, 0};
    In().MoveTouch(0, p);
    Frame();
    EXPECT_EQ(m_pGestures->State(), FingerTouchGestures::TouchState::moving);
    ExpectNear(Cam().Position(), {0, 40, 0});  // the pan counts from here
    p += c.drag * 0.5f;
    In().MoveTouch(0, p);
    Frame();
    p += c.drag * 0.5f;
    In().MoveTouch(0, p);
    Frame();
    ExpectNear(Cam().Position(), Vector3{0, 40, 0} + c.shift);
    EXPECT_NEAR(m_pGestures->LookX(), lookX + c.shift.x, 1e-3f);
    EXPECT_NEAR(m_pGestures->LookZ(), lookZ + c.shift.z, 1e-3f);
    In().EndTouch(0);
    Frame();
    Frame();
  }
  EXPECT_TRUE(m_kTaps.empty());
}

TEST_F(TouchCameraTest, PinchingMovesTheHeightWeakerLowAndStopsAt20And45) {
  const float lookZ = m_pGestures->LookZ();
  Vector2 left = Centre() - Vector2{100, 0};
  Vector2 right = Centre() + Vector2{100, 0};
  In().BeginTouch(0, left);
  In().BeginTouch(1, right);
  Frame();
  // |b|^2 - |a|^2 = 250^2 - 200^2 = 22500; x 0.5 x (40 / 45) / 10000 = 1.
  right += Vector2{50, 0};
  In().MoveTouch(1, right);
  Frame();
  EXPECT_EQ(m_pGestures->State(), FingerTouchGestures::TouchState::scale);
  EXPECT_NEAR(Cam().Position().y, 39.0f, 1e-3f);
  EXPECT_NEAR(Horizontal(Cam().Position(), 0, lookZ), 39.0f / kSqrt3, 1e-3f);
  EXPECT_NEAR(m_pGestures->LookZ(), lookZ, 1e-3f);
  EXPECT_NEAR(m_pGestures->moveFactoreByHeight, 39.0f / 45.0f, 1e-5f);

  // Spread wide: the camera comes down and stops at 20.
  In().MoveTouch(0, {10, 1080});
  In().MoveTouch(1, {1070, 1080});
  Frame();
  EXPECT_EQ(Cam().Position().y, 20.0f);
  // At 20 the same change of 22500 lifts it half as far as at 40.
  In().MoveTouch(1, {10 + std::sqrt(1060.0f * 1060.0f - 22500.0f), 1080});
  Frame();
  EXPECT_NEAR(Cam().Position().y, 20.5f, 1e-3f);
  // Pinch in: up to 45 and no further.
  In().MoveTouch(1, {30, 1080});
  Frame();
  EXPECT_EQ(Cam().Position().y, 45.0f);
  EXPECT_NEAR(Horizontal(Cam().Position(), 0, lookZ), 45.0f / kSqrt3, 1e-3f);
}

TEST_F(TouchCameraTest, TwistingOrbitsAroundTheLookPointAtHeightOverRootThree) {
  const float lookZ = m_pGestures->LookZ();
  In().BeginTouch(0, Centre() - Vector2{100, 0});
  In().BeginTouch(1, Centre() + Vector2{100, 0});
  Frame();
  // A quarter turn counter-clockwise: from the camera's place at -90 degrees (south of the look
  // point) to -180 degrees (west of it).
  In().MoveTouch(0, Centre() - Vector2{0, 100});
  In().MoveTouch(1, Centre() + Vector2{0, 100});
  Frame();
  ExpectNear(Cam().Position(), {-40.0f / kSqrt3, 40, lookZ});
  ExpectNear(Cam().Forward(), Vector3{40.0f / kSqrt3, -40, 0}.Normalized());
  EXPECT_NEAR(m_pGestures->LookX(), 0.0f, 1e-3f);
  EXPECT_NEAR(m_pGestures->LookZ(), lookZ, 1e-3f);
  // Further small twists keep the distance and the look point.
  for (int i = 1; i <= 8; ++i) {
    const float t = 1.5707964f + 0.2f * static_cast<float>(i);
    In().MoveTouch(0, Centre() - Vector2{100 * std::cos(t), 100 * std::sin(t)});
    In().MoveTouch(1, Centre() + Vector2{100 * std::cos(t), 100 * std::sin(t)});
    Frame();
    EXPECT_NEAR(Horizontal(Cam().Position(), 0, lookZ), 40.0f / kSqrt3, 1e-3f);
    EXPECT_NEAR(Cam().Position().y, 40.0f, 1e-3f);
  }
  EXPECT_NEAR(m_pGestures->LookX(), 0.0f, 1e-2f);
  EXPECT_NEAR(m_pGestures->LookZ(), lookZ, 1e-2f);
}

TEST_F(TouchCameraTest, TwoFingersMovingTogetherLeaveTheCameraWhereItIsAtEveryYaw) {
  // At yaw 0 and 180 the camera and the look point share their x: the orbit angle must still
  // keep the camera on its own side.
  for (float yaw : {0.0f, 180.0f, 90.0f, 37.0f}) {
    SCOPED_TRACE(yaw);
    Repose({3, 30, -4}, yaw);
    const Vector3 before = Cam().Position();
    In().BeginTouch(0, Centre() - Vector2{100, 0});
    In().BeginTouch(1, Centre() + Vector2{100, 0});
    Frame();
    In().MoveTouch(0, Centre() - Vector2{70, 0});
    In().MoveTouch(1, Centre() + Vector2{130, 0});
    Frame();
    ExpectNear(Cam().Position(), before);
    EXPECT_LT(platform::Angle(Cam().Rotation(), platform::Quaternion::Euler(60, yaw, 0)), 1e-2f);
    In().EndTouch(0);
    In().EndTouch(1);
    Frame();
    Frame();
  }
}

TEST_F(TouchCameraTest, TheAreaClampPutsTheCameraJustInsideTheShiftedBorders) {
  m_pGestures->bord[0] = -10;
  m_pGestures->bord[1] = 10;
  m_pGestures->bord[2] = -20;
  m_pGestures->bord[3] = 20;
  m_pGestures->XX = 5;
  m_pGestures->YY = -3;  // x in [-5, 15], z in [-23, 17]
  struct Case {
    Vector3 from, to;
  };
  for (const Case& c : {Case{{-6, 40, 0}, {-4.9f, 40, 0}}, Case{{16, 40, 0}, {14.9f, 40, 0}},
                        Case{{0, 40, -24}, {0, 40, -22.9f}}, Case{{0, 40, 18}, {0, 40, 16.9f}},
                        Case{{-50, 40, 50}, {-4.9f, 40, 16.9f}}, Case{{-5, 40, 17}, {-5, 40, 17}},
                        Case{{1, 40, 2}, {1, 40, 2}}}) {
    Cam().SetPosition(c.from);
    Frame();
    ExpectNear(Cam().Position(), c.to, 1e-5f);
  }
}

TEST_F(TouchCameraTest, TouchesWithNonFiniteValuesAreIgnoredForTheirFrame) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Vector2 p = Centre();
  In().BeginTouch(0, p);
  Frame();
  In().MoveTouch(0, p + Vector2{20, 0});
  Frame();
  In().MoveTouch(0, p + Vector2{40, 0});
  Frame();
  const Vector3 before = Cam().Position();
  In().MoveTouch(0, {nan, 0});
  Frame();
  In().MoveTouch(0, {std::numeric_limits<float>::infinity(), 5});
  Frame();
  ExpectNear(Cam().Position(), before, 0.0f);
  In().MoveTouch(0, p + Vector2{40, 0});
  Frame();  // the delta from a non-finite position is non-finite too
  In().MoveTouch(0, p + Vector2{90, 0});
  Frame();
  ExpectNear(Cam().Position(), before - Vector3{1, 0, 0});
  EXPECT_TRUE(std::isfinite(m_pGestures->LookX()));
}

}  // namespace
}  // namespace matchview::test
