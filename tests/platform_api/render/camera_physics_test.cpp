// Cameras (main camera, screen rays both ways, post-render order) and physics raycasts against
// boxes and spheres with layers and masks.
#include "tests/platform_api/TestSupport.h"
#include "platform_api/physics/Physics.h"
#include "platform_api/render/Camera.h"
#include "platform_api/render/ImmediateLines.h"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorldOptions;

namespace {

// Compares axis by axis, so a failure shows which coordinate is off. The tolerance suits float
// results at the distances used here.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The pixel positions in the camera tests assume this size: the centre is (400, 300) and the
// aspect ratio 4:3.
WorldOptions Screen800x600() {
  WorldOptions o = TestWorldOptions();
  o.iScreenWidth = 800;
  o.iScreenHeight = 600;
  return o;
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  World world(Screen800x600());
  EXPECT_EQ(Camera::Main(world), nullptr);
  // Has no tag, so it can never be the main camera, even when it is the one enabled camera left.
  // It is still listed by AllCameras.
  Camera* ui = world.CreateObject("UICamera")->AddComponent<Camera>();
  SceneObject* a = world.CreateObject("A");
  a->SetTag("MainCamera");
  Camera* first = a->AddComponent<Camera>();
  SceneObject* b = world.CreateObject("B");
  b->SetTag("MainCamera");
  Camera* second = b->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(world), first);
  a->SetActive(false);
  // An inactive object takes its camera out of the choice just as disabling the camera does, and
  // the next tagged one steps in.
  EXPECT_EQ(Camera::Main(world), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), nullptr);
  a->SetActive(true);
  // The answer is worked out from the current state: once A is active again its camera comes first
  // again. The list below lacks the second camera because it is still disabled.
  EXPECT_EQ(Camera::Main(world), first);
  EXPECT_EQ(Camera::AllCameras(world), (std::vector<Camera*>{ui, first}));
}

TEST(Camera, ScreenRaysGoThroughTheViewAndBack) {
  World world(Screen800x600());
  SceneObject* o = world.CreateObject("Cam");
  o->GetTransform().SetLocalPosition({0, 0, -10});
  Camera* cam = o->AddComponent<Camera>();
  // The screen centre looks straight ahead.
  Ray centre = cam->ScreenPointToRay({400, 300, 0});
  ExpectNear(centre.direction, {0, 0, 1});
  // Rays start on the near clip plane, not at the camera's position. Distances along a ray are
  // therefore shorter than distances from the camera.
  ExpectNear(centre.origin, {0, 0, -10 + cam->nearClipPlane});
  // The top edge is half the field of view up.
  Ray top = cam->ScreenPointToRay({400, 600, 0});
  // The angle is taken in the y-z plane. 30 degrees at the top edge means a vertical field of view
  // of 60.
  EXPECT_NEAR(std::atan2(top.direction.y, top.direction.z) * 180.0f / 3.14159265f, 30.0f, 1e-3f);
  // A world point comes back to its pixel.
  const Vector3 p = cam->ScreenPointToRay({123, 456, 0}).GetPoint(25);
  const Vector3 s = cam->WorldToScreenPoint(p);
  EXPECT_NEAR(s.x, 123, 1e-2f);
  EXPECT_NEAR(s.y, 456, 1e-2f);

  cam->orthographic = true;
  // The orthographic size is half the height of the view: 3 units up and 3 x 4/3 = 4 to the side,
  // which puts the corner pixel at (4, 3).
  cam->orthographicSize = 3;
  Ray ortho = cam->ScreenPointToRay({800, 600, 0});
  ExpectNear(ortho.direction, {0, 0, 1});
  ExpectNear(ortho.origin, {4, 3, -10 + cam->nearClipPlane});  // aspect 4:3
}

TEST(Camera, ScreenToWorldPointInvertsWorldToScreenPoint) {
  World world(Screen800x600());
  SceneObject* o = world.CreateObject("Cam");
  // Moved and turned about two axes, so a conversion that works only for an unrotated camera at
  // the origin fails.
  o->GetTransform().SetPosition({3, 20, -7});
  o->GetTransform().SetEulerAngles({55, 30, 0});
  Camera* cam = o->AddComponent<Camera>();
  struct Case {
    bool orthographic;
    Vector3 screen;
  };
  // The z of each screen point is the depth wanted. The points include the centre, places near the
  // borders and one depth below 1, and the last case is orthographic.
  for (const Case& c : {Case{false, {400, 300, 10}}, Case{false, {17, 590, 42.5f}},
                        Case{false, {799, 0, 0.5f}}, Case{true, {100, 500, 8}}}) {
    cam->orthographic = c.orthographic;
    const Vector3 world3 = cam->ScreenToWorldPoint(c.screen);
    ExpectNear(cam->WorldToScreenPoint(world3), c.screen, 2e-3f);
    // Depth is measured along the camera's forward axis.
    EXPECT_NEAR(Dot(world3 - o->GetTransform().Position(), o->GetTransform().Forward()), c.screen.z,
                1e-3f);
  }
  // The screen centre lies on the view axis; a perspective corner on the edge of the view.
  cam->orthographic = false;
  ExpectNear(cam->ScreenToWorldPoint({400, 300, 10}),
             o->GetTransform().Position() + o->GetTransform().Forward() * 10.0f);
  const Vector3 corner = cam->ScreenToWorldPoint({800, 600, 1});
  // In the camera's own space the corner at depth 1 is easy to compute: y = tan 30 = 0.577 and x =
  // 0.577 x 800 / 600 = 0.770.
  const Vector3 local = o->GetTransform().InverseTransformPoint(corner);
  EXPECT_NEAR(local.y, std::tan(30.0f * 3.14159265f / 180.0f), 1e-4f);
  EXPECT_NEAR(local.x, local.y * 800.0f / 600.0f, 1e-4f);
}

// Notes the name of the camera it is called for and draws one red line, so a test can compare the
// calls with the recorded lines. The name vector is not owned and must stay alive while frames are
// stepped.
class Recorder : public Component, public IPostRender {
 public:
  explicit Recorder(std::vector<std::string>* p) : m_p(p) {}
  void OnPostRender(Camera& c) override {
    m_p->push_back(c.GetObject().Name());
    ImmediateLines& lines = ImmediateLines::Of(GetWorld());
    lines.Begin();
    lines.SetColor(Color::Red());
    // The push is matched by a pop before End, which is what bMatrixBalanced reports in the
    // record.
    lines.PushMatrix();
    lines.Vertex({0, 0, 0});
    lines.Vertex({1, 1, 1});
    lines.PopMatrix();
    lines.End();
  }

 private:
  std::vector<std::string>* m_p;
};

TEST(Camera, PostRenderRunsAfterEachEnabledCameraEveryFrame) {
  World world(Screen800x600());
  std::vector<std::string> calls;
  SceneObject* a = world.CreateObject("A");
  a->AddComponent<Camera>();
  a->AddComponent<Recorder>(&calls);
  SceneObject* b = world.CreateObject("B");
  b->AddComponent<Camera>();
  b->AddComponent<Recorder>(&calls)->SetEnabled(false);  // a disabled listener is skipped
  // A listener is called for the camera on its own object. This one has no camera beside it and
  // stays silent, although other cameras exist.
  world.CreateObject("NoCamera")->AddComponent<Recorder>(&calls);
  world.Step(1.0 / 30);
  world.Step(1.0 / 30);
  // Two frames with one valid listener give "A" twice; "B" is missing because its Recorder is
  // disabled, though its camera is not.
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "A"}));
  const auto& frame = ImmediateLines::Of(world).Frame();
  ASSERT_EQ(frame.size(), 1u);  // the record holds the last frame only
  EXPECT_EQ(frame[0].strCamera, "A");
  EXPECT_EQ(frame[0].kColor, Color::Red());
  EXPECT_EQ(frame[0].vertices.size(), 2u);
  EXPECT_TRUE(frame[0].bMatrixBalanced);
}

class Thrower : public Component, public IPostRender {
 public:
  void OnPostRender(Camera&) override { throw std::runtime_error("boom"); }
};

TEST(Camera, APostRenderThatThrowsIsLoggedAndTheOthersStillDraw) {
  World world(Screen800x600());
  testing_support::ConsoleCapture console;
  std::vector<std::string> calls;
  SceneObject* a = world.CreateObject("A");
  a->AddComponent<Camera>();
  // Added before the Recorder on the same object, so the "A" in the calls proves that the throw
  // does not stop the listeners after it.
  a->AddComponent<Thrower>();
  a->AddComponent<Recorder>(&calls);
  SceneObject* b = world.CreateObject("B");
  b->AddComponent<Camera>();
  b->AddComponent<Recorder>(&calls);
  world.Step(1.0 / 30);
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(ImmediateLines::Of(world).Frame().size(), 2u);
  ASSERT_EQ(console.lines.size(), 1u);
  EXPECT_EQ(console.lines[0].kind, LogKind::Exception);
  // Looks for a part of the text, leaving open what the message says before it.
  EXPECT_NE(console.lines[0].text.find("OnPostRender threw: boom"), std::string::npos)
      << console.lines[0].text;
}

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() : world(TestWorldOptions()) {}
  // The collider keeps its default size of 1 on each side, so a box at z = 5 has its front at 4.5.
  // It is returned so that a test can resize or disable it.
  BoxCollider* Box(const char* name, Vector3 pos, int layer) {
    SceneObject* o = world.CreateObject(name);
    o->GetTransform().SetLocalPosition(pos);
    o->SetLayer(layer);
    return o->AddComponent<BoxCollider>();
  }
  // Answers "-" on a miss, so hits and misses fit in one table of expected names.
  std::string HitName(const Ray& ray, float max = Physics::kInfinity,
                      std::uint32_t mask = Physics::kAllLayers) {
    auto hit = Physics::Of(world).Raycast(ray, max, mask);
    return hit ? hit->collider->GetObject().Name() : "-";
  }
  World world;
};

TEST_F(PhysicsFixture, RaycastAnswersTheNearestColliderOnTheMaskedLayers) {
  Box("Near", {0, 0, 5}, 0);
  Box("Far", {0, 0, 10}, 5);
  SceneObject* s = world.CreateObject("Ball");
  s->GetTransform().SetLocalPosition({3, 0, 5});
  s->GetTransform().SetLocalScale({1, 4, 1});  // radius 0.5 x 4 = 2
  s->AddComponent<SphereCollider>();
  const Ray forward({0, 0, 0}, {0, 0, 1});
  struct Case {
    Ray ray;
    float max;
    std::uint32_t mask;
    std::string expected;
  };
  // Bit n of the mask selects layer n, so 1u << 5 looks past Near and finds Far. The maximum
  // distance is inclusive: 4.5 reaches the front of the box and 4.0 does not. A ray that starts
  // inside a box does not hit it. The ray at x = 1.2 misses both boxes and passes 1.8 from the
  // centre of Ball, which it hits only because the largest scale axis makes the radius 2.
  const Case cases[] = {
      {forward, Physics::kInfinity, Physics::kAllLayers, "Near"},
      {forward, Physics::kInfinity, 1u << 5, "Far"},
      {forward, 4.0f, Physics::kAllLayers, "-"},  // the box front is at 4.5
      {forward, 4.5f, Physics::kAllLayers, "Near"},
      {forward, Physics::kInfinity, 1u << 31, "-"},
      {Ray({1.2f, 0, 0}, {0, 0, 1}), Physics::kInfinity, Physics::kAllLayers,
       "Ball"},                                                       // scaled sphere
      {Ray({0, 0, 5}, {0, 0, 1}), Physics::kInfinity, 1u << 0, "-"},  // starting inside
      {Ray({0, 0, 20}, {0, 0, 1}), Physics::kInfinity, Physics::kAllLayers, "-"},  // all behind
  };
  for (const Case& c : cases) EXPECT_EQ(HitName(c.ray, c.max, c.mask), c.expected);
  auto hit = Physics::Of(world).Raycast(forward);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-5f);
  ExpectNear(hit->point, {0, 0, 4.5f});
}

TEST_F(PhysicsFixture, RotatedBoxesAndInactiveColliders) {
  BoxCollider* b = Box("Slab", {0, 0, 10}, 0);
  // 10 wide and centred on x = 0, it reaches from -5 to 5, so the ray at x = 3 hits it.
  b->size = {10, 1, 1};
  const Ray sideways({3, 0, 0}, {0, 0, 1});
  EXPECT_EQ(HitName(sideways), "Slab");
  b->GetTransform().SetLocalEulerAngles({0, 90, 0});  // the long side now runs along z
  // After the turn the box covers x from -0.5 to 0.5 and z from 5 to 15. The ray at x = 3 now
  // passes beside it, and the one at x = 0 meets its end at distance 5.
  EXPECT_EQ(HitName(sideways), "-");
  EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, 0, 1})), "Slab");
  auto hit = Physics::Of(world).Raycast(Ray({0, 0, 0}, {0, 0, 1}));
  EXPECT_NEAR(hit->distance, 5.0f, 1e-4f);
  b->GetObject().SetActive(false);
  EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, 0, 1})), "-");
  // Made active again first, so that the next miss is due to the disabled collider alone. The same
  // is done before the object is destroyed.
  b->GetObject().SetActive(true);
  b->SetEnabled(false);
  EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, 0, 1})), "-");
  b->SetEnabled(true);
  b->GetObject().Destroy();
  // One frame is stepped so that the destruction takes effect; the collider pointer must not be
  // used after it.
  world.Step(1.0 / 30);
  EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, 0, 1})), "-");
}

}  // namespace
