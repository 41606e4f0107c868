// Layout rectangles: anchored position over the local position, offsets through the pivot,
// anchors that keep the anchored position, and rectangles from the parent's size.
#include "tests/platform_api/TestSupport.h"
#include "platform_api/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorldOptions;

namespace {

void ExpectNear(Vector2 a, Vector2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

class RectFixture : public ::testing::Test {
 protected:
  RectFixture() : world(TestWorldOptions()) {
    root = world.CreateObject("Root")->AddComponent<RectTransform>();
    root->SetSizeDelta({1080, 2160});  // no parent rect: the size delta is the size
    child = world.CreateObject("Child", &root->GetObject())->AddComponent<RectTransform>();
  }
  World world;
  RectTransform* root;
  RectTransform* child;
};

TEST_F(RectFixture, AnchoredPositionIsThePivotsOffsetFromTheAnchors) {
  EXPECT_EQ(root->GetRect(), (Rect{-540, -1080, 1080, 2160}));
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({0, 0});
  child->SetAnchoredPosition({10, 20});
  // The anchor (0, 0) of the parent lies at its lower-left corner (-540, -1080).
  EXPECT_EQ(child->GetTransform().LocalPosition(), (Vector3{-530, -1060, 0}));
  child->GetTransform().SetLocalPosition({0, 0, 7});
  ExpectNear(child->AnchoredPosition(), {540, 1080});
  EXPECT_EQ(child->AnchoredPosition3D(), (Vector3{540, 1080, 7}));
  // Changing the anchors keeps the anchored position.
  child->SetAnchorMin({0.5f, 0.5f});
  child->SetAnchorMax({0.5f, 0.5f});
  ExpectNear(child->AnchoredPosition(), {540, 1080});
  EXPECT_EQ(child->GetTransform().LocalPosition(), (Vector3{540, 1080, 7}));
}

TEST_F(RectFixture, OffsetsMoveOneCornerThroughThePivot) {
  struct Case {
    Vector2 pivot, sizeDelta, anchored, newOffsetMin, sizeAfter, anchoredAfter;
  };
  const Case cases[] = {
      // Raising the lower edge by 10 shrinks the height by 10 and moves the centre up by 5.
      {{0.5f, 0.5f}, {100, 100}, {0, 0}, {-50, -40}, {100, 90}, {0, 5}},
      // With the pivot at the bottom the whole move goes into the position.
      {{0.5f, 0.0f}, {100, 100}, {0, 0}, {-50, 10}, {100, 90}, {0, 10}},
      {{1.0f, 1.0f}, {200, 50}, {5, 5}, {-175, -25}, {180, 30}, {5, 5}},
  };
  for (const Case& c : cases) {
    child->SetPivot(c.pivot);
    child->SetSizeDelta(c.sizeDelta);
    child->SetAnchoredPosition(c.anchored);
    const Vector2 max = child->OffsetMax();
    child->SetOffsetMin(c.newOffsetMin);
    ExpectNear(child->SizeDelta(), c.sizeAfter);
    ExpectNear(child->AnchoredPosition(), c.anchoredAfter);
    ExpectNear(child->OffsetMin(), c.newOffsetMin);
    ExpectNear(child->OffsetMax(), max);  // the other corner stays
  }
}

TEST_F(RectFixture, StretchedRectanglesFillTheirParent) {
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({1, 1});
  child->SetOffsetMin({0, 0});
  child->SetOffsetMax({0, 0});
  child->SetAnchoredPosition3D({0, 0, 0});
  EXPECT_EQ(child->SizeDelta(), (Vector2{0, 0}));
  EXPECT_EQ(child->GetRect(), (Rect{-540, -1080, 1080, 2160}));
  EXPECT_EQ(child->GetTransform().LocalPosition(), (Vector3{0, 0, 0}));
  // A notch margin: the top edge comes down by 230.
  child->SetOffsetMax({0, -230});
  EXPECT_EQ(child->GetRect().height, 1930);
  ExpectNear(child->AnchoredPosition(), {0, -115});
}

}  // namespace
