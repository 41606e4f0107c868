// Copies of live objects: tree, names, flags and placement, components that copy themselves,
// and the warning for those that do not.
#include "tests/platform_api/TestSupport.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/physics/Physics.h"
#include "platform_api/render/Camera.h"
#include "platform_api/scene/Instantiate.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorldOptions;

namespace {

// Each axis is checked on its own with an absolute tolerance of 0.0001, because placements pass
// through quaternion and scale arithmetic in float and rarely come back bit-exact.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A component the clone does not know how to copy.
class Plain : public Component {};

// The source tree is built so that each copied property differs from its default. A clone that
// merely made fresh objects and components would fail on the tag, the layer, the flags and the
// sizes alike.
TEST(Instantiate, CopiesTheSubtreeWithFlagsAndComponents) {
  testing_support::ConsoleCapture console;
  World world(TestWorldOptions());
  SceneObject* card = world.CreateObject("Card");
  card->SetTag("Item");
  card->SetLayer(5);
  card->AddComponent<RectTransform>()->SetSizeDelta({40, 60});
  card->AddComponent<Button>()->SetInteractable(false);
  // This listener exists only at run time. The copy must start with no such listeners, while the
  // count on the original stays at one.
  card->GetComponent<Button>()->OnClick().AddListener([] {});
  SceneObject* icon = world.CreateObject("Icon", card);
  // Two separate flags are set on this child: the object is inactive and its Image is disabled.
  // They are read back separately below, so one cannot stand in for the other.
  icon->SetActive(false);
  icon->AddComponent<Image>()->SetEnabled(false);
  icon->AddComponent<BoxCollider>()->size = {2, 3, 4};
  world.CreateObject("Label", card);
  // Plain must leave no trace on the copy except the warning, and the other components of the same
  // object must still be copied.
  card->AddComponent<Plain>();

  // The console capture has to be alive before this call, since the warning is written while the
  // copy is being made.
  SceneObject* copy = Instantiate(*card);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Card(Clone)");
  EXPECT_EQ(copy->Tag(), "Item");
  EXPECT_EQ(copy->Layer(), 5);
  // A fatal check, because the lines after it dereference both children.
  ASSERT_EQ(copy->ChildCount(), 2);
  EXPECT_EQ(copy->GetChild(0)->Name(), "Icon");  // children keep their names
  EXPECT_EQ(copy->GetChild(1)->Name(), "Label");
  EXPECT_FALSE(copy->GetChild(0)->ActiveSelf());
  EXPECT_EQ(copy->GetComponent<RectTransform>()->SizeDelta(), (Vector2{40, 60}));
  EXPECT_FALSE(copy->GetComponent<Button>()->Interactable());
  EXPECT_EQ(copy->GetComponent<Button>()->OnClick().RuntimeListenerCount(), 0u);
  ASSERT_NE(copy->GetChild(0)->GetComponent<Image>(), nullptr);
  EXPECT_FALSE(copy->GetChild(0)->GetComponent<Image>()->IsEnabled());
  EXPECT_EQ(copy->GetChild(0)->GetComponent<BoxCollider>()->size, (Vector3{2, 3, 4}));
  EXPECT_EQ(copy->GetComponent<Plain>(), nullptr);
  // The warning names the component type and the source object, so it reads 'Card' and not
  // 'Card(Clone)'.
  EXPECT_TRUE(console.Contains("Instantiate: Plain on 'Card' is not copied"));
  // The original is untouched.
  EXPECT_EQ(card->ChildCount(), 2);
  EXPECT_EQ(card->GetComponent<Button>()->OnClick().RuntimeListenerCount(), 1u);
}

// The last argument of Instantiate picks what is preserved under the new parent: true keeps the
// world placement of the original, false keeps its local numbers. The parent has both an offset
// and an uneven scale, so the two results differ.
TEST(Instantiate, PlacesTheCopyByWorldOrLocalPlacement) {
  World world(TestWorldOptions());
  SceneObject* original = world.CreateObject("Original");
  original->GetTransform().SetLocalPosition({1, 2, 3});
  original->GetTransform().SetLocalEulerAngles({0, 90, 0});
  original->GetTransform().SetLocalScale({2, 2, 2});
  SceneObject* parent = world.CreateObject("Parent");
  parent->GetTransform().SetLocalPosition({10, 0, 0});
  parent->GetTransform().SetLocalScale({2, 1, 1});

  // To stay at world x = 1 the copy needs a local x of -4.5, because 10 + 2 * -4.5 = 1. Copying
  // the local values unchanged would fail here.
  SceneObject* world_ = Instantiate(*original, parent, true);
  EXPECT_EQ(world_->Parent(), parent);
  ExpectNear(world_->GetTransform().Position(), {1, 2, 3});
  ExpectNear(world_->GetTransform().LossyScale(), {2, 2, 2});

  SceneObject* local = Instantiate(*original, parent, false);
  ExpectNear(local->GetTransform().LocalPosition(), {1, 2, 3});
  ExpectNear(local->GetTransform().LocalScale(), {2, 2, 2});
  // The local x of 1 is scaled by the parent's 2 and then shifted by its 10, which gives 12. On y
  // and z the parent has scale 1 and no offset, so 2 and 3 come through.
  ExpectNear(local->GetTransform().Position(), {12, 2, 3});
  // Both copies hang below the parent and the original stays a root object.
  EXPECT_EQ(parent->ChildCount(), 2);
}

// Reads component fields from JSON and checks them on live objects, including a reference between
// two objects of the template and a layout that depends on the size of the parent.
TEST(TemplateComponents, LayoutCameraCanvasAndColliderFieldsAreRead) {
  World world(TestWorldOptions());
  auto t = ObjectTemplate::FromJson(nlohmann::json::parse(R"({
    "name": "Root",
    "children": [
      {"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 40, "orthographic": true,
                                       "orthographicSize": 7}]},
      {"name": "Canvas", "components": [
        {"type": "RectTransform", "sizeDelta": [1080, 2160]},
        {"type": "Canvas", "renderMode": 1, "worldCamera": {"$object": "Cam"}}],
       "children": [{"name": "Panel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
         "sizeDelta": [0, 200], "anchoredPosition": [0, 10]},
        {"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 2, 2]},
        {"type": "SphereCollider", "radius": 3}]}]}]})"),
                                    "Root");
  // Stops the test if the template was not parsed, because the next line dereferences it.
  ASSERT_TRUE(t);
  SceneObject* root = t->Instantiate(world);
  Camera* cam = root->Find("Cam")->GetComponent<Camera>();
  EXPECT_EQ(cam->fieldOfView, 40);
  EXPECT_TRUE(cam->orthographic);
  EXPECT_EQ(cam->orthographicSize, 7);
  Canvas* canvas = root->Find("Canvas")->GetComponent<Canvas>();
  EXPECT_EQ(canvas->renderMode, CanvasRenderMode::ScreenSpaceCamera);
  // The JSON names the object "Cam", but the canvas ends up with the Camera component on that
  // object.
  EXPECT_EQ(canvas->WorldCamera(), cam);
  auto* panel = root->Find("Canvas/Panel")->GetComponent<RectTransform>();
  // The anchors span the full 1080 width and sizeDelta.x adds 0, so the width is 1080. On y both
  // anchors are 0, so the height is the 200 of sizeDelta alone. The rectangle is measured from the
  // pivot (0.5, 0), hence x = -0.5 * 1080 = -540 and y = 0.
  EXPECT_EQ(panel->GetRect(), (Rect{-540, 0, 1080, 200}));
  EXPECT_EQ(panel->AnchoredPosition(), (Vector2{0, 10}));
  // The bottom edge of the 2160 high canvas lies 1080 below its centre, and the anchored position
  // lifts the panel by 10: -1080 + 10 = -1070.
  EXPECT_EQ(panel->GetTransform().LocalPosition(), (Vector3{0, -1070, 0}));
  EXPECT_EQ(root->Find("Canvas/Panel")->GetComponent<BoxCollider>()->center, (Vector3{0, 1, 0}));
  EXPECT_EQ(root->Find("Canvas/Panel")->GetComponent<SphereCollider>()->radius, 3);
}

}  // namespace
