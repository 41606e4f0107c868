// Camera moves with the real tween engine (callback once at the end, none after a stop, a new
// move replacing a running one from the current pose), UI pinned to world objects and points
// through known cameras, and the HUD stack ordered by depth.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/app/AppWorld.h"
#include "match_view/grounds/Follow3DObject.h"
#include "match_view/grounds/HUDSorter.h"
#include "match_view/grounds/MovingCamera.h"
#include "match_view/grounds/World2ScreenMoving.h"
#include "platform_api/math/Quaternion.h"
#include "platform_api/render/Camera.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/RectTransform.h"

namespace matchview::test {
namespace {

using platform::Quaternion;
using platform::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class MovingCameraTest : public ::testing::Test {
 protected:
  MovingCameraTest() {
    m_pObj = m_w.World().CreateObject("Main Camera");
    m_pObj->GetTransform().SetPosition({0, 40, 0});
    m_pObj->GetTransform().SetEulerAngles({60, 0, 0});
    m_pMove = m_pObj->AddComponent<MovingCamera>();
    m_w.Frame();
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(std::lround(s / 0.25)); ++i) m_w.World().Step(0.25);
  }
  platform::Transform& T() { return m_pObj->GetTransform(); }

  app::test::AppWorld m_w;
  platform::SceneObject* m_pObj = nullptr;
  MovingCamera* m_pMove = nullptr;
};

TEST_F(MovingCameraTest, AMoveReachesThePoseAndCallsBackOnceAtTheEnd) {
  int calls = 0;
  m_pMove->targetPos = {10, 30, -20};
  m_pMove->targetRotation = {45, 350, 0};
  m_pMove->Speed = 1.0f;
  m_pMove->CompleteCb = [&] { ++calls; };
  m_pMove->MoveTo();
  Seconds(0.5);
  EXPECT_EQ(calls, 0);
  // The default ease: past the middle at half time.
  EXPECT_GT(T().Position().x, 5.0f);
  EXPECT_LT(T().Position().x, 10.0f);
  Seconds(0.5);
  EXPECT_EQ(calls, 1);
  ExpectNear(T().Position(), {10, 30, -20}, 1e-5f);
  EXPECT_LT(platform::Angle(T().Rotation(), Quaternion::Euler(45, 350, 0)), 1e-2f);
  EXPECT_FALSE(m_pMove->CompleteCb);
  Seconds(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(MovingCameraTest, StopTweenEndsTheMoveWithoutTheCallback) {
  int calls = 0;
  m_pMove->targetPos = {10, 40, 0};
  m_pMove->CompleteCb = [&] { ++calls; };
  m_pMove->MoveTo();
  Seconds(0.5);
  const Vector3 where = T().Position();
  m_pMove->StopTween();
  Seconds(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(T().Position(), where);
  EXPECT_FALSE(m_pMove->CompleteCb);
}

TEST_F(MovingCameraTest, ANewMoveReplacesARunningOneFromTheCurrentPose) {
  std::vector<std::string> calls;
  m_pMove->targetPos = {10, 40, 0};
  m_pMove->targetRotation = {60, 90, 0};
  m_pMove->CompleteCb = [&] { calls.push_back("first"); };
  m_pMove->MoveTo();
  Seconds(0.5);
  const Vector3 mid = T().Position();
  const Quaternion midRot = T().Rotation();
  m_pMove->targetPos = {0, 20, 10};
  m_pMove->targetRotation = {30, 0, 0};
  m_pMove->CompleteCb = [&] { calls.push_back("second"); };
  m_pMove->MoveTo();
  EXPECT_TRUE(calls.empty());  // the killed move calls nothing
  // The new move starts where the old one stood.
  m_w.World().Step(0.0);
  ExpectNear(T().Position(), mid, 1e-4f);
  EXPECT_LT(platform::Angle(T().Rotation(), midRot), 1e-2f);
  Seconds(0.75);
  EXPECT_TRUE(calls.empty());  // the old move would have ended by now
  Seconds(0.25);
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
  ExpectNear(T().Position(), {0, 20, 10}, 1e-5f);
  Seconds(1);
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

// A 1080 x 2160 screen; the main camera at the origin looking along +z (60-degree view).
class WorldUiTest : public ::testing::Test {
 protected:
  WorldUiTest() {
    m_w.World().GetScreen().SetResolution(1080, 2160, true);
    m_pMain = MakeCamera("Main Camera", "MainCamera", {0, 0, 0});
    platform::SceneObject* ui = m_w.World().CreateObject("UI Camera");
    ui->SetTag(Follow3DObject::kUICameraTag);
    ui->GetTransform().SetPosition({100, 0, 0});
    m_pUi = ui->AddComponent<platform::Camera>();
    m_pUi->orthographic = true;
    m_pUi->orthographicSize = 10;
  }
  platform::Camera* MakeCamera(const char* name, const char* tag, Vector3 pos) {
    platform::SceneObject* o = m_w.World().CreateObject(name);
    o->SetTag(tag);
    o->GetTransform().SetPosition(pos);
    return o->AddComponent<platform::Camera>();
  }

  app::test::AppWorld m_w;
  platform::Camera* m_pMain = nullptr;
  platform::Camera* m_pUi = nullptr;
};

TEST_F(WorldUiTest, Follow3DObjectPutsTheElementWhereTheUICameraSeesTheTarget) {
  platform::SceneObject* target = m_w.World().CreateObject("Player");
  target->GetTransform().SetPosition({2, 0, 10});
  platform::SceneObject* label = m_w.World().CreateObject("Label");
  auto* follow = label->AddComponent<Follow3DObject>();
  m_w.Frame();
  EXPECT_EQ(label->GetTransform().Position(), Vector3::Zero());  // no target yet
  follow->SetTarget(target);
  m_w.Frame();
  // (2, 1, 10): tan 30 = 0.57735, so x = (1 + 2 / (10 x 0.57735 x 0.5)) x 540, y likewise.
  ExpectNear(follow->m_ScreenPos, {914.12f, 1267.06f, 10}, 0.05f);
  const Vector3 seen = m_pUi->WorldToScreenPoint(label->GetTransform().Position());
  EXPECT_NEAR(seen.x, 914.12f, 0.05f);
  EXPECT_NEAR(seen.y, 1267.06f, 0.05f);
  // The orthographic UI camera: 10 units above its centre at the top edge.
  EXPECT_NEAR(label->GetTransform().Position().y, (1267.06f / 1080.0f - 1.0f) * 10.0f, 1e-3f);

  // The target moves: the element follows in the same frame.
  target->GetTransform().SetPosition({0, -1, 10});
  m_w.Frame();
  EXPECT_NEAR(follow->m_ScreenPos.x, 540.0f, 1e-2f);
  EXPECT_NEAR(follow->m_ScreenPos.y, 1080.0f, 1e-2f);
  ExpectNear(label->GetTransform().Position(), {100, 0, 10});

  // A deactivated main camera is not used; the next main camera takes over.
  m_pMain->GetObject().SetActive(false);
  MakeCamera("Other Camera", "MainCamera", {0, 0, 5});
  target->GetTransform().SetPosition({0, 4, 10});
  m_w.Frame();
  EXPECT_NEAR(follow->m_ScreenPos.z, 5.0f, 1e-4f);
  // Without a main camera the element stays where it was.
  const Vector3 kept = label->GetTransform().Position();
  m_w.World().Find("Other Camera")->SetActive(false);
  target->GetTransform().SetPosition({3, 3, 3});
  m_w.Frame();
  EXPECT_EQ(label->GetTransform().Position(), kept);
  // A destroyed target: nothing moves either, with a main camera back.
  target->Destroy();
  m_w.Frame();
  EXPECT_EQ(follow->Target(), nullptr);
  m_pMain->GetObject().SetActive(true);
  m_w.Frame();
  EXPECT_EQ(label->GetTransform().Position(), kept);
}

TEST_F(WorldUiTest, World2ScreenMovingShowsTheElementAtTheWatchedPointOnTheUIRoot) {
  // The UI root under the application's root object: an overlay canvas over the whole screen.
  platform::SceneObject* uiRoot = m_w.World().CreateObject("UIRoot", m_w.Root());
  uiRoot->AddComponent<platform::Canvas>();
  auto* scaler = uiRoot->AddComponent<platform::CanvasScaler>();
  scaler->referenceResolution = {1080, 2160};
  scaler->Apply();
  platform::SceneObject* marker = m_w.World().CreateObject("Marker", uiRoot);
  marker->AddComponent<platform::RectTransform>();
  auto* pin = marker->AddComponent<World2ScreenMoving>();
  EXPECT_EQ(marker->GetTransform().LocalScale(), Vector3::Zero());
  m_w.Frame();
  EXPECT_EQ(pin->canvas.Get(), uiRoot->GetComponent<platform::Canvas>());
  EXPECT_EQ(marker->GetTransform().LocalScale(), Vector3::Zero());  // no camera yet

  pin->SetWorldObj(m_pMain, {2, 1, 10});
  m_w.Frame();
  EXPECT_EQ(marker->GetTransform().LocalScale(), Vector3::One());
  // In the root rectangle's space, centred on the screen.
  ExpectNear(marker->GetTransform().LocalPosition(), {914.12f - 540, 1267.06f - 1080, 0}, 0.05f);
  // Disabled and enabled again: hidden until the next placement.
  pin->SetEnabled(false);
  pin->SetEnabled(true);
  EXPECT_EQ(marker->GetTransform().LocalScale(), Vector3::Zero());
  m_w.Frame();
  EXPECT_EQ(marker->GetTransform().LocalScale(), Vector3::One());
}

TEST(HUDSorterTest, ChildrenAreOrderedByAscendingWorldDepthEqualDepthsKeepingTheirOrder) {
  app::test::AppWorld w;
  platform::SceneObject* hud = w.World().CreateObject("HUD");
  hud->GetTransform().SetPosition({0, 0, 100});
  hud->AddComponent<HUDSorter>();
  const std::vector<std::pair<const char*, float>> children = {
      {"a", 3}, {"b", -1}, {"c", 3}, {"d", 0}, {"e", 3}};
  for (const auto& [name, z] : children)
    w.World().CreateObject(name, hud)->GetTransform().SetLocalPosition({0, 0, z});
  auto order = [&] {
    std::string out;
    for (int i = 0; i < hud->ChildCount(); ++i) out += hud->GetChild(i)->Name();
    return out;
  };
  w.Frame();
  EXPECT_EQ(order(), "bdace");
  // Depths change: the next frame restacks.
  hud->FindChild("e")->GetTransform().SetLocalPosition({0, 0, -5});
  hud->FindChild("b")->GetTransform().SetLocalPosition({0, 0, 4});
  w.Frame();
  EXPECT_EQ(order(), "edacb");
}

}  // namespace
}  // namespace matchview::test
