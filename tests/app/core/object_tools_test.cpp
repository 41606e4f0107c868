// Copies of scene objects for the lists and windows (CloneThis, AddChild), the placeholder
// component LoadTemplate and packaged text resources.
#include <gtest/gtest.h>

#include "tests/app/AppWorld.h"
#include "app/core/ExtendUtil.h"
#include "app/core/GameTools.h"
#include "app/files/FileUtils.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Text.h"

namespace app::test {
namespace {

using platform::SceneObject;
using platform::Vector3;

// Builds a parent away from the origin and on layer 5, so that local and world positions differ
// and an inherited layer is visible. The item has a child with text, which shows whether a copy
// takes the whole subtree and its component data.
class ObjectToolsTest : public ::testing::Test {
 protected:
  ObjectToolsTest() {
    parent = w.World().CreateObject("Parent");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->SetLayer(5);
    item = w.World().CreateObject("Item");
    item->GetTransform().SetLocalPosition({1, 2, 3});
    item->GetTransform().SetLocalScale({2, 2, 2});
    w.World().CreateObject("Label", item)->AddComponent<platform::Text>()->SetText("x");
  }
  AppWorld w;
  SceneObject* parent = nullptr;
  SceneObject* item = nullptr;
};

TEST_F(ObjectToolsTest, CloneThisPlacesTheCopyAsEachOverloadSays) {
  EXPECT_EQ(ExtendUtil::CloneThis(nullptr), nullptr);
  EXPECT_EQ(ExtendUtil::CloneThis(nullptr, parent), nullptr);

  SceneObject* loose = ExtendUtil::CloneThis(item);
  EXPECT_EQ(loose->Parent(), nullptr);
  EXPECT_EQ(loose->GetTransform().Position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(loose->Find("Label")->GetComponent<platform::Text>()->GetText(), "x");

  SceneObject* local = ExtendUtil::CloneThis(item, parent);
  EXPECT_EQ(local->Parent(), parent);
  // The local position is kept, not the world one: under a parent at x = 10 the copy stands at x =
  // 11 in the world.
  EXPECT_EQ(local->GetTransform().LocalPosition(), (Vector3{1, 2, 3}));

  // Given a position alone, the overload reads it as a world position: x = 4 less the parent's 10
  // gives a local x of -6.
  SceneObject* world = ExtendUtil::CloneThis(item, parent, Vector3{4, 4, 4});
  EXPECT_EQ(world->GetTransform().Position(), (Vector3{4, 4, 4}));
  EXPECT_EQ(world->GetTransform().LocalPosition(), (Vector3{-6, 4, 4}));

  // With a scale as well, the same position is read as local, so the parent's offset is not
  // subtracted.
  SceneObject* scaled = ExtendUtil::CloneThis(item, parent, Vector3{4, 4, 4}, Vector3{3, 3, 3});
  EXPECT_EQ(scaled->GetTransform().LocalPosition(), (Vector3{4, 4, 4}));
  EXPECT_EQ(scaled->GetTransform().LocalScale(), (Vector3{3, 3, 3}));
}

TEST_F(ObjectToolsTest, AddChildKeepsLocalPlacementAndTakesTheParentsLayer) {
  SceneObject* child = GameTools::AddChild(parent, item);
  EXPECT_EQ(child->Parent(), parent);
  EXPECT_EQ(child->GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
  // The item was never given a layer, so the 5 comes from the parent.
  EXPECT_EQ(child->Layer(), 5);
  EXPECT_EQ(GameTools::AddChild(parent, nullptr), nullptr);
  EXPECT_EQ(GameTools::AddChild(nullptr, item)->Parent(), nullptr);
}

TEST_F(ObjectToolsTest, LoadTemplatePutsItsCopyInItsOwnPlace) {
  // The factory table is reached through static calls and is not tied to one world, so the type is
  // registered only if it is not there yet.
  if (!platform::ComponentFactories::Has("RectTransform")) {
    platform::ComponentFactories::RegisterType<platform::RectTransform>("RectTransform", nullptr);
  }
  auto tmpl = platform::ObjectTemplate::FromJson(nlohmann::json::parse(R"({"name": "Card",
      "components": [{"type": "RectTransform"}], "children": [{"name": "Face"}]})"),
                                                 "Card");
  // The neighbours on both sides fix the expected order: the placeholder has index 1, so its copy
  // must land at 1 and After must stay at 2.
  w.World().CreateObject("Before", parent);
  SceneObject* holder = w.World().CreateObject("Slot3", parent);
  w.World().CreateObject("After", parent);
  holder->GetTransform().SetLocalPosition({7, 8, 0});
  holder->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  holder->GetTransform().SetEulerAngles({0, 0, 90});
  platform::RectTransform* r = holder->AddComponent<platform::RectTransform>();
  r->SetSizeDelta({40, 50});
  r->SetAnchorMin({0, 0});
  r->SetAnchorMax({1, 0});
  r->SetPivot({0, 1});
  holder->AddComponent<LoadTemplate>(tmpl);
  // The frame below destroys the placeholder, so its end is checked through a Ref and the raw
  // holder pointer is not used afterwards.
  platform::Ref<SceneObject> holderRef(holder);
  w.Frame();

  ASSERT_EQ(parent->ChildCount(), 3);
  SceneObject* copy = parent->GetChild(1);
  // The name comes from the placeholder, not from the template's "Card", while the Face child
  // shows that the content is the template's.
  EXPECT_EQ(copy->Name(), "Slot3");
  EXPECT_NE(copy->Find("Face"), nullptr);
  EXPECT_EQ(copy->GetTransform().LocalPosition(), (Vector3{7, 8, 0}));
  EXPECT_EQ(copy->GetTransform().LocalScale(), (Vector3{0.5f, 0.5f, 1}));
  EXPECT_NEAR(copy->GetTransform().EulerAngles().z, 90.0f, 1e-3f);
  const platform::RectTransform* cr = copy->GetComponent<platform::RectTransform>();
  ASSERT_NE(cr, nullptr);
  EXPECT_EQ(cr->SizeDelta(), (platform::Vector2{40, 50}));
  EXPECT_EQ(cr->AnchorMax(), (platform::Vector2{1, 0}));
  EXPECT_EQ(cr->Pivot(), (platform::Vector2{0, 1}));
  EXPECT_EQ(parent->FindChild("After")->SiblingIndex(), 2);
  EXPECT_FALSE(holderRef.IsAlive());  // the placeholder's whole object went
}

TEST(ReadStringByResourceTest, PackagedTextWithoutItsExtension) {
  AppWorld w;
  // The folder name holds a dot too, so an extension may be taken only from the last part of the
  // path. Cutting "lang.v1/zh_cn" at its last dot would leave "lang" and miss the file.
  w.Tmp().Write("data/Resources/Tables/Common/lang.v1/zh_cn.txt", "hello==你好");
  EXPECT_EQ(FileUtils::ReadStringByResource("Tables/Common/lang.v1/zh_cn.txt"), "hello==你好");
  EXPECT_EQ(FileUtils::ReadStringByResource("Tables/Common/lang.v1/zh_cn"), "hello==你好");
  // A file that is not there reads as empty text rather than raising an error.
  EXPECT_EQ(FileUtils::ReadStringByResource("Tables/Common/none.txt"), "");
  EXPECT_EQ(FileUtils::ReadStringByResource("../outside.txt"), "");
}

}  // namespace
}  // namespace app::test
