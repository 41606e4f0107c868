// LuaHelper's object tree, clones, transforms and layout rectangles, screen points on canvases and
// the touch raycast, called from scripts on a phone-like world (800 x 600).
#include <gtest/gtest.h>

#include "tests/app/AppWorld.h"
#include "app/script/LuaHelper.h"
#include "tests/app/script/LuaHelperFixture.h"
#include "platform_api/env/Device.h"
#include "platform_api/physics/Physics.h"
#include "platform_api/render/Camera.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/RectTransform.h"

namespace app::test {
namespace {

// Checks LuaHelper's scene calls from both sides: a script chunk makes the call, then its text
// result or the C++ objects are compared. LuaHelperSceneTest provides a world with a fake device,
// a fixed seed and a known screen size, and SetGlobal() hands scene objects to the scripts under
// the names the chunks use. Input and Destroy() are followed by Frame() before their effect is
// checked. RaycastTest adds a camera and two boxes and resets the static collider record before
// and after each test. ExpectNear() allows 0.001 per component, since positions, angles and scales
// are floats.
void ExpectNear(platform::Vector3 a, platform::Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// Destruction runs from the members to the bases, so the VM in ScriptRunner outlives the world
// whose objects its globals refer to.
class LuaHelperSceneTest : public ::testing::Test, public ScriptRunner {
 protected:
  // The device is declared before the world and therefore exists when Options() passes it on.
  LuaHelperSceneTest() : device(std::make_shared<platform::FakeDevice>()), world(Options(device)) {}

  // The world gets a share of the device while the fixture keeps its own, so a test can change the
  // device after the world is built.
  static platform::WorldOptions Options(std::shared_ptr<platform::FakeDevice> d) {
    platform::WorldOptions o;
    o.device = std::move(d);
    o.randomSeed = 1;
    o.iScreenWidth = 800;
    o.iScreenHeight = 600;
    return o;
  }
  void Frame() { world.Step(1.0 / 30.0); }

  testing_support::ConsoleCapture console;
  std::shared_ptr<platform::FakeDevice> device;
  platform::World world;
};

// Find() takes a bare name or a full path, while FindChild() follows a path from the given object:
// 'Item' is not found from root because it lies under Panel. FindChild() does reach inactive
// objects. FindParent() starts with the object itself and minds upper and lower case. A nil object
// or an index outside 0 to count - 1 gives an empty answer and no error.
TEST_F(LuaHelperSceneTest, ObjectTreeLookups) {
  platform::SceneObject* root = world.CreateObject("UIRoot");
  platform::SceneObject* panel = world.CreateObject("Panel", root);
  world.CreateObject("Item", panel);
  platform::SceneObject* label = world.CreateObject("Label", panel);
  platform::SceneObject* hidden = world.CreateObject("Hidden", label);
  platform::SceneObject* off = world.CreateObject("Off", root);
  off->SetActive(false);
  SetGlobal("root", root);
  SetGlobal("panel", panel);
  SetGlobal("label", label);
  SetGlobal("hidden", hidden);
  RunCases({
      {"return LuaHelper.Find('Label').name", "Label"},
      {"return LuaHelper.Find('UIRoot/Panel/Item').name", "Item"},
      {"return LuaHelper.Find('Off')", "nil"},  // the scene search sees active objects only
      {"return LuaHelper.FindChild(root, 'Panel/Label').name", "Label"},
      {"return LuaHelper.FindChild(root, 'Off').name", "Off"},
      {"return LuaHelper.FindChild(root, 'Item')", "nil"},
      {"return LuaHelper.FindChild(nil, 'Panel')", "nil"},
      {"return LuaHelper.FindParent(label, 'Label') == label", "true"},
      {"return LuaHelper.FindParent(hidden, 'UIRoot') == root", "true"},
      {"return LuaHelper.FindParent(hidden, 'uiroot')", "nil"},
      {"return LuaHelper.FindParent(nil, 'UIRoot')", "nil"},
      {"return LuaHelper.GetChildCount(panel)", "2"},
      {"return LuaHelper.GetChildCount(nil)", "0"},
      {"return LuaHelper.GetChild(panel, 1) == label", "true"},
      {"return LuaHelper.GetChild(panel, 2)", "nil"},
      {"return LuaHelper.GetChild(panel, -1)", "nil"},
      {"return LuaHelper.GetChildName(panel, 0)", "Item"},
      {"return LuaHelper.GetChildName(panel, 5)", "nil"},
      {"return LuaHelper.GetChildName(nil, 0)", "nil"},
      {"return LuaHelper.GetObjActive(hidden)", "true"},
      {"return LuaHelper.GetObjActive(LuaHelper.FindChild(root, 'Off'))", "false"},
      {"return LuaHelper.GetObjActive(nil)", "false"},
  });
  // The script global keeps referring to the object after this, so the call below gets a destroyed
  // object and not nil.
  hidden->Destroy();
  Frame();
  EXPECT_EQ(Exec("return LuaHelper.GetObjActive(hidden)"),
            "false");  // a destroyed object reads as missing
}

// Both clone calls put the copy at local position zero under the parent and keep the rotation.
// They differ in scale: CreatClone() sets it to 1, CreatCloneSaveScale() keeps x and y of the
// original.
TEST_F(LuaHelperSceneTest, ClonesAndDestroys) {
  platform::SceneObject* parent = world.CreateObject("Parent");
  // The offset makes a wrong frame of reference visible: a clone placed at the world origin would
  // have local x = -100, not 0.
  parent->GetTransform().SetLocalPosition({100, 0, 0});
  platform::SceneObject* card = world.CreateObject("Card");
  card->GetTransform().SetLocalPosition({3, 4, 5});
  card->GetTransform().SetLocalEulerAngles({0, 0, 90});
  card->GetTransform().SetLocalScale({2, 3, 4});
  world.CreateObject("Face", card);
  SetGlobal("parent", parent);
  SetGlobal("card", card);
  RunCases({
      {"return LuaHelper.CreatClone(nil, parent)", "nil"},
      {"return LuaHelper.CreatCloneSaveScale(card, nil)", "nil"},
      {"a = LuaHelper.CreatClone(card, parent) return a.name", "Card(Clone)"},
      {"b = LuaHelper.CreatCloneSaveScale(card, parent) return LuaHelper.GetChildName(b, 0)",
       "Face"},
  });
  // Each missing argument has its own message, so the console tells which of the two was nil.
  EXPECT_TRUE(console.Has("kObj is Null!", platform::LogKind::Error));
  EXPECT_TRUE(console.Has("Parent is Null!", platform::LogKind::Error));
  // Two children also show that the calls with a nil argument left nothing behind under the
  // parent.
  ASSERT_EQ(parent->ChildCount(), 2);
  const platform::Transform& a = parent->GetChild(0)->GetTransform();
  ExpectNear(a.LocalPosition(), {0, 0, 0});
  ExpectNear(a.LocalScale(), {1, 1, 1});
  ExpectNear(a.LocalEulerAngles(), {0, 0, 90});  // the world rotation, kept from the original
  const platform::Transform& b = parent->GetChild(1)->GetTransform();
  ExpectNear(b.LocalPosition(), {0, 0, 0});
  // Only x and y survive; z is set to 1, so {2, 3, 4} becomes {2, 3, 1}.
  ExpectNear(b.LocalScale(), {2, 3, 1});
  ExpectNear(b.LocalEulerAngles(), {0, 0, 90});

  Exec(
      "LuaHelper.DestroyAllChildren(parent) LuaHelper.DestroySceneObject(card) "
      "LuaHelper.DestroyAllChildren(nil) LuaHelper.DestroySceneObject(nil)");
  Frame();
  EXPECT_EQ(parent->ChildCount(), 0);
  // The text is "null" and not "nil": the global still holds a reference, but the object behind it
  // is gone.
  EXPECT_EQ(Exec("return card"), "null");
}

// Missing objects are treated in two ways. The position, scale and size setters and SetParent()
// ignore nil, while SetDefaultLocalPos() and GetUIRootCanvas() raise a script error that names the
// function. An object without a layout rectangle is ignored by SetSizeDelta() and
// InitailRectTrans(), but SetParent() refuses it with an error.
TEST_F(LuaHelperSceneTest, TransformsAndLayoutRectangles) {
  platform::SceneObject* canvasObj = world.CreateObject("Canvas");
  // This size is what the box fills after InitailRectTrans(), giving the width of 800 checked
  // below.
  canvasObj->AddComponent<platform::RectTransform>()->SetSizeDelta({800, 600});
  platform::Canvas* canvas = canvasObj->AddComponent<platform::Canvas>();
  platform::SceneObject* box = world.CreateObject("Box", canvasObj);
  auto* rect = box->AddComponent<platform::RectTransform>();
  platform::SceneObject* plain = world.CreateObject("Plain");
  platform::SceneObject* holder = world.CreateObject("Holder");
  // The holder needs a layout rectangle so that it can't be the cause when SetParent() refuses the
  // plain object.
  holder->AddComponent<platform::RectTransform>();
  SetGlobal("box", box);
  SetGlobal("plain", plain);
  SetGlobal("holder", holder);
  RunCases({
      {"LuaHelper.SetLocalPositionVector3(box, 1, 2, 3) LuaHelper.SetLoaclScale(box, 2, 2, 2) "
       "return 1",
       "1"},
      {"LuaHelper.SetLocalPositionVector2(nil, 1, 2) LuaHelper.SetLocalPositionVector3(nil, 1, 2, "
       "3) "
       "LuaHelper.SetLoaclScale(nil, 1, 1, 1) LuaHelper.SetSizeDelta(plain, 5, 5) "
       "LuaHelper.SetSizeDelta(nil, 5, 5) "
       "LuaHelper.InitailRectTrans(plain) LuaHelper.InitailRectTrans(nil) return 1",
       "1"},
      {"LuaHelper.SetDefaultLocalPos(nil)",
       "error: chunk:1: SetDefaultLocalPos: the object is missing"},
      {"LuaHelper.GetUIRootCanvas(nil)", "error: chunk:1: GetUIRootCanvas: the object is missing"},
      {"return LuaHelper.GetUIRootCanvas(box):GetInstanceID()",
       std::to_string(canvas->InstanceId())},
      {"return LuaHelper.GetUIRootCanvas(plain)", "nil"},
      {"LuaHelper.SetParent(plain, holder)",
       "error: chunk:1: SetParent: 'Plain' has no layout rectangle"},
      {"LuaHelper.SetParent(nil, holder) LuaHelper.SetParent(plain, nil) return 1", "1"},
  });
  ExpectNear(box->GetTransform().LocalPosition(), {1, 2, 3});
  ExpectNear(box->GetTransform().LocalScale(), {2, 2, 2});
  // The refused SetParent() left the object where it was, at the top of the scene.
  EXPECT_EQ(plain->Parent(), nullptr);

  Exec("LuaHelper.SetLocalPositionVector2(box, 7, 8)");
  // The two-number form also writes z: it was 3 from the call before and is now 0.
  ExpectNear(box->GetTransform().LocalPosition(), {7, 8, 0});
  Exec("LuaHelper.SetSizeDelta(box, 30, 40)");
  EXPECT_EQ(rect->SizeDelta(), (platform::Vector2{30, 40}));
  // With anchors at (0, 0) and (1, 1) the rectangle spans its parent and the size delta is only
  // what is added to that: 800 * (1 - 0) + 0 = 800. The 30 x 40 set above must therefore go back
  // to zero.
  Exec("LuaHelper.InitailRectTrans(box)");
  EXPECT_EQ(rect->AnchorMin(), (platform::Vector2{0, 0}));
  EXPECT_EQ(rect->AnchorMax(), (platform::Vector2{1, 1}));
  EXPECT_EQ(rect->SizeDelta(), (platform::Vector2{0, 0}));
  EXPECT_EQ(rect->OffsetMin(), (platform::Vector2{0, 0}));
  EXPECT_EQ(rect->OffsetMax(), (platform::Vector2{0, 0}));
  ExpectNear(rect->AnchoredPosition3D(), {0, 0, 0});
  EXPECT_EQ(rect->GetRect().width, 800);  // it fills its parent

  // A position other than zero, so that the reset done by SetParent() can be seen.
  box->GetTransform().SetLocalPosition({5, 5, 5});
  Exec("LuaHelper.SetParent(box, holder)");
  EXPECT_EQ(box->Parent(), holder);
  ExpectNear(box->GetTransform().LocalPosition(), {0, 0, 0});
  Exec("LuaHelper.SetDefaultLocalPos(holder)");
}

// ScreenPointToLocalPos() turns a screen point into the canvas's own coordinates. Where it can't,
// for a nil canvas, one without a layout rectangle or one the ray misses, it answers the screen x
// and y unchanged with z = 0.
TEST_F(LuaHelperSceneTest, ScreenPointsOnCanvases) {
  // An overlay canvas: screen pixels are world units.
  platform::SceneObject* overlayObj = world.CreateObject("Overlay");
  overlayObj->AddComponent<platform::RectTransform>();
  // The canvas origin lies at the screen centre, so the point (500, 350) becomes (500 - 400, 350 -
  // 300) = (100, 50).
  overlayObj->GetTransform().SetLocalPosition({400, 300, 0});
  SetGlobal("overlay", overlayObj->AddComponent<platform::Canvas>());
  // A world-space canvas 10 units in front of a camera at the origin.
  platform::SceneObject* camObj = world.CreateObject("UICamera");
  platform::Camera* camera = camObj->AddComponent<platform::Camera>();
  platform::SceneObject* worldObj = world.CreateObject("WorldCanvas");
  worldObj->AddComponent<platform::RectTransform>();
  // The ray through the screen centre runs along the z axis and meets the canvas plane at (0, 0,
  // 10). Seen from a canvas at x = 1 that is -1, the expected answer.
  worldObj->GetTransform().SetLocalPosition({1, 0, 10});
  auto* seen = worldObj->AddComponent<platform::Canvas>();
  seen->renderMode = platform::CanvasRenderMode::WorldSpace;
  seen->SetWorldCamera(camera);
  SetGlobal("seen", seen);
  // The same canvas behind the camera: the ray never meets it.
  platform::SceneObject* behindObj = world.CreateObject("Behind");
  behindObj->AddComponent<platform::RectTransform>();
  behindObj->GetTransform().SetLocalPosition({0, 0, -10});
  auto* behind = behindObj->AddComponent<platform::Canvas>();
  behind->SetWorldCamera(camera);
  SetGlobal("behind", behind);
  SetGlobal("bare", world.CreateObject("Bare")->AddComponent<platform::Canvas>());
  // Passes through two formatters: snprintf fills the three %s and turns each %% into %, which
  // leaves the %.2f for the script's string.format. The input has z = 9, so a 0.00 in the answer
  // shows that it is not carried over.
  const char* kShow =
      "local p = LuaHelper.ScreenPointToLocalPos(%s, {x = %s, y = %s, z = 9}) "
      "return string.format('%%.2f %%.2f %%.2f', p.x, p.y, p.z)";
  const auto chunk = [kShow](const char* canvas, const char* x, const char* y) {
    char buf[256];
    // Cuts the chunk at 255 characters, so the arguments have to stay short.
    std::snprintf(buf, sizeof buf, kShow, canvas, x, y);
    return std::string(buf);
  };
  RunCases({
      {chunk("overlay", "500", "350"), "100.00 50.00 0.00"},
      {chunk("seen", "400", "300"), "-1.00 0.00 0.00"},
      {chunk("behind", "500", "350"), "500.00 350.00 0.00"},
      {chunk("bare", "12", "34"), "12.00 34.00 0.00"},  // no layout rectangle
      {chunk("nil", "12", "34"), "12.00 34.00 0.00"},
  });
}

// Sets up a line of sight for Raycast(): the camera at z = -10 looks along z, so the screen centre
// (400, 300) meets the ball first and the far box behind it. The two boxes lie on different
// layers, and the collider name in the record tells which layer was searched.
class RaycastTest : public LuaHelperSceneTest {
 protected:
  RaycastTest() {
    // Only layer 8 gets a name here, so 'Ball' is the one layer name the tests can rely on.
    world.GetLayers().SetLayerName(8, "Ball");
    platform::SceneObject* camObj = world.CreateObject("Main");
    camObj->SetTag(platform::Camera::kMainCameraTag);
    camObj->GetTransform().SetLocalPosition({0, 0, -10});
    camObj->AddComponent<platform::Camera>();
    ball = AddBox("Ball", 8, {0, 0, 0});
    far = AddBox("Far", 31, {0, 0, 500});  // straight behind the ball, on layer 31
    *LuaHelper::m_kColliderData = ColliderData{};
  }
  // The record is static and outlives the fixture. This body runs before the base class destroys
  // the world, so the record keeps no collider of a world that is gone.
  ~RaycastTest() override { *LuaHelper::m_kColliderData = ColliderData{}; }

  platform::BoxCollider* AddBox(const char* name, int layer, platform::Vector3 at) {
    platform::SceneObject* o = world.CreateObject(name);
    o->SetLayer(layer);
    o->GetTransform().SetLocalPosition(at);
    return o->AddComponent<platform::BoxCollider>();
  }
  // The record after a raycast from a script: "clicked collider-name".
  std::string Cast(const std::string& layer) {
    // Casts first and then reads the record, so the text can contain values left by an earlier
    // cast. The and/or chain keeps a nil collider from raising an error.
    return Exec("local r = LuaHelper.Raycast('" + layer +
                "', 1) "
                "return tostring(r.Clicked) .. ' ' .. (r.Collider and r.Collider.sceneObject.name "
                "or 'none')");
  }

  // Both boxes belong to the world; the fixture only points to them.
  platform::BoxCollider* ball = nullptr;
  platform::BoxCollider* far = nullptr;
};

TEST_F(RaycastTest, PhoneTouchesSetTheRecord) {
  platform::Input& input = world.GetInput();
  EXPECT_EQ(Cast("Ball"), "false none");  // no touch: the record as it was
  input.BeginTouch(1, {400, 300});
  // Touches are handed to the world between frames, so a step comes before each check.
  Frame();
  EXPECT_EQ(Cast("Ball"), "false Ball");  // a hit, but the touch has not ended
  EXPECT_EQ(Exec("return LuaHelper.IsClicked()"), "false");
  input.EndTouch(1);
  Frame();
  EXPECT_EQ(Cast("Ball"), "true Ball");
  EXPECT_EQ(Exec("return LuaHelper.IsClicked()"), "true");
  EXPECT_EQ(Exec("return LuaHelper.Raycast('Ball', 1) == LuaHelper.Raycast('Water', 1)"),
            "true");  // one record

  Frame();  // the ended touch is gone: a raycast without a touch keeps everything
  EXPECT_EQ(Exec("return LuaHelper.IsClicked()"), "false");
  // Filled by hand so that an untouched record can be recognised: had the next casts cleared it,
  // they would answer "false none".
  LuaHelper::m_kColliderData->Clicked = true;
  LuaHelper::m_kColliderData->SetCollider(ball);
  EXPECT_EQ(Cast("Ball"), "true Ball");
  EXPECT_EQ(Cast("Nothing"), "true Ball");

  // A miss clears Clicked and keeps the collider of the last hit.
  input.BeginTouch(2, {20, 20});
  // Beginning and ending within one frame still counts as an ended touch, and (20, 20) lies well
  // beside the ball.
  input.EndTouch(2);
  Frame();
  EXPECT_EQ(Cast("Ball"), "false Ball");
  // An unknown layer name gives layer 31: the ray passes the ball and hits the far box.
  input.BeginTouch(3, {400, 300});
  input.EndTouch(3);
  Frame();
  EXPECT_EQ(Cast("No Such Layer"), "true Far");
  // The ended touch lasts for the whole frame, so a second cast sees it again, this time with the
  // ball's own layer.
  EXPECT_EQ(Cast("Ball"), "true Ball");
}

TEST_F(RaycastTest, DesktopUsesTheReleasedPrimaryButton) {
  // The world shares this device, so the change turns the following casts into desktop ones.
  device->ePlatform = platform::DevicePlatform::Linux;
  platform::Input& input = world.GetInput();
  input.SetMousePosition({400, 300});
  input.PressMouseButton(0);
  Frame();
  EXPECT_EQ(Cast("Ball"), "false none");  // held, not released
  input.BeginTouch(1, {400, 300});
  input.EndTouch(1);
  input.ReleaseMouseButton(0);
  Frame();
  EXPECT_EQ(Cast("Ball"), "true Ball");
  // A click beside the ball: it clears Clicked but leaves the ball as the last collider, as a
  // missed touch does.
  input.SetMousePosition({10, 10});
  input.PressMouseButton(0);
  input.ReleaseMouseButton(0);
  Frame();
  EXPECT_EQ(Cast("Ball"), "false Ball");
  // Without a main camera nothing can be hit.
  world.Find("Main")->SetActive(false);
  input.SetMousePosition({400, 300});
  input.PressMouseButton(0);
  input.ReleaseMouseButton(0);
  Frame();
  // A miss keeps the last collider, so it is emptied by hand; "none" then proves that this cast
  // hit nothing.
  LuaHelper::m_kColliderData->SetCollider(nullptr);
  EXPECT_EQ(Cast("Ball"), "false none");
}

}  // namespace
}  // namespace app::test
