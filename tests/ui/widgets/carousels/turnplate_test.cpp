// The turnplate: start states with 5 and 4 items, the snap after a drag, the linear tween and its
// whole-unit correction, the non-loop drag ends and cap, arrows with their wrap and hiding, clicks
// on side and front items, the drag surface passing taps to buttons, the menus' item looks, and a
// carousel without items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform_api/scene/Instantiate.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Slider.h"
#include "platform_api/ui/Toggle.h"
#include "tests/ui/widgets/carousels/CarouselTestSupport.h"
#include "ui/widgets/carousels/Turnplate.h"
#include "ui/widgets/carousels/TurnplateInput.h"

namespace ui {
namespace {

using platform::SceneObject;
using testing_support::ScreenAt;

class TurnplateTest : public test::CarouselWorld {
 protected:
  void SetUp() override {
    root = Load("turnplate.json");
    ASSERT_TRUE(root);
    plate = root->GetComponent<Turnplate>();
    ASSERT_TRUE(plate);
  }
  // A fresh carousel for the next case.
  void Reload() {
    root->Destroy();
    Frame();
    SetUp();
  }
  SceneObject* ItemObject(int i) { return root->Find("Items/Item" + std::to_string(i)); }
  MyTurnplateItem* Item(int i) { return ItemObject(i)->GetComponent<MyTurnplateItem>(); }
  float X(int i) {
    return ItemObject(i)->GetComponent<platform::RectTransform>()->AnchoredPosition().x;
  }
  float Bar() { return root->Find("Bar")->GetComponent<platform::Scrollbar>()->Value(); }
  bool Shown(const char* path) { return root->Find(path)->ActiveSelf(); }
  std::vector<bool> TabsShown() {
    std::vector<bool> r;
    for (int i = 0; i < 5; ++i) r.push_back(Shown(("Tabs/T" + std::to_string(i)).c_str()));
    return r;
  }
  // The toggles switched on, e.g. "00100".
  std::string TabsOn() {
    std::string r;
    for (int i = 0; i < 5; ++i) r += Tab(i)->IsOn() ? '1' : '0';
    return r;
  }
  platform::Toggle* Tab(int i) {
    return root->Find("Tabs/T" + std::to_string(i))->GetComponent<platform::Toggle>();
  }
  void ClearTabs() {
    for (int i = 0; i < 5; ++i) Tab(i)->SetIsOn(false);
  }
  // Puts the carousel at v without a tween.
  void Place(float v) {
    plate->curHorizontalValue = plate->originHorizontalValue = v;
    plate->UpdateTurnplate(v);
  }
  void RecordPages() {
    plate->OnItemChanged = [this](int i) { pages.push_back(i); };
  }
  void Settle() {
    for (int i = 0; i < 100 && plate->enableLerpTween; ++i) Frame();
    ASSERT_FALSE(plate->enableLerpTween);
    EXPECT_TRUE(plate->canChangeItem);
  }
  void Click(const char* path) { root->Find(path)->GetComponent<platform::Button>()->Click(); }

  SceneObject* root = nullptr;
  Turnplate* plate = nullptr;
  std::vector<int> pages;
};

TEST_F(TurnplateTest, StartStatesOfFiveAndFourItems) {
  struct Case {
    int count;
    std::vector<float> offsets;
    float value;
    float bar;
    std::vector<int> realIndexes;
    std::vector<bool> tabs;
  };
  const Case cases[] = {
      {5, {-0.4f, -0.2f, 0, 0.2f, 0.4f}, 0.5f, 0.4f, {0, 1, 2, 1, 0}, {1, 1, 1, 1, 1}},
      {4, {-0.25f, 0, 0.25f, 0.5f}, 0.25f, 0.65f, {0, 1, 2, 1}, {1, 1, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // The first frame starts the carousel with its five authored items; the scroll view starts
    // after it and takes its bar from its content, so the states are read after a new start.
    Frame();
    if (c.count == 4) {
      plate->SetItems({ItemObject(0), ItemObject(1), ItemObject(2), ItemObject(3)}, 50);
      EXPECT_EQ(plate->totalWidth, 200);
    } else {
      plate->Reset();
    }
    ASSERT_EQ(plate->ItemCount(), c.count);
    EXPECT_NEAR(plate->dFactor, 1.0f / static_cast<float>(c.count), 1e-6);
    EXPECT_EQ(plate->mCenterIndex, 2);
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(Item(i)->CurveOffSetIndex(), i);
      EXPECT_NEAR(Item(i)->CenterOffSet(), c.offsets[i], 1e-6) << i;
      EXPECT_EQ(Item(i)->RealIndex(), c.realIndexes[i]) << i;
      EXPECT_EQ(Item(i)->IsCenter(), i == 2) << i;
    }
    EXPECT_NEAR(plate->curHorizontalValue, c.value, 1e-6);
    EXPECT_EQ(plate->curCenterItem.Get(), Item(2));
    EXPECT_EQ(plate->changeIndex, 2);
    EXPECT_NEAR(Bar(), c.bar, 1e-6);
    // The middle item sits at the curves' middle, in front and drawn last.
    EXPECT_NEAR(X(2), 0, 1e-4);
    EXPECT_NEAR(ItemObject(2)->GetTransform().LocalPosition().y, 50, 1e-4);
    EXPECT_NEAR(ItemObject(2)->GetTransform().LocalScale().x, 1, 1e-5);
    EXPECT_NEAR(Item(2)->Depth(), 10, 1e-4);
    EXPECT_EQ(ItemObject(2)->SiblingIndex(), c.count - 1);
    EXPECT_EQ(TabsShown(), c.tabs);
    EXPECT_EQ(TabsOn(), "00100");
    EXPECT_TRUE(Shown("Left"));
    EXPECT_TRUE(Shown("Right"));
    EXPECT_FALSE(plate->enableLerpTween);
    Reload();
  }
}

TEST_F(TurnplateTest, ReleaseSnapsTheNearestItemToTheMiddle) {
  struct Case {
    int count;
    float value;   // where the drag left the carousel
    float target;  // the snap's end value
    int page;      // the nearest item's list index
  };
  const Case cases[] = {
      {5, 0.56f, 0.5f, 2},    // back to the middle item
      {5, 0.68f, 0.7f, 1},    // on to its left neighbour
      {5, 1.31f, 1.3f, 3},    // a lap further
      {5, -0.15f, -0.1f, 0},  // below zero the middle is at -0.5
      {4, 0.03f, 0.0f, 3},    // the middle item's offset is 0.5: the value rounds
      {4, 0.27f, 0.25f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Frame();
    if (c.count == 4)
      plate->SetItems({ItemObject(0), ItemObject(1), ItemObject(2), ItemObject(3)}, 50);
    RecordPages();
    Place(c.value);
    plate->OnDragEnd();
    EXPECT_NEAR(plate->originHorizontalValue, c.value, 1e-6);
    EXPECT_NEAR(plate->curHorizontalValue, c.target, 1e-5);
    EXPECT_TRUE(plate->enableLerpTween);
    EXPECT_FALSE(plate->canChangeItem);
    EXPECT_EQ(plate->changeIndex, c.page);
    EXPECT_EQ(pages, c.page == 2 ? std::vector<int>{} : std::vector<int>{c.page});
    Settle();
    EXPECT_EQ(plate->curCenterItem.Get(), Item(c.page));
    EXPECT_NEAR(X(c.page), 0, 1e-3);
    Reload();
    pages.clear();
  }
}

TEST_F(TurnplateTest, WithoutAChangeFunctionASnapLeavesThePage) {
  Frame();
  ClearTabs();
  Place(0.68f);
  plate->OnDragEnd();
  Settle();
  EXPECT_EQ(plate->curCenterItem.Get(), Item(1));
  EXPECT_EQ(plate->changeIndex, 2);
  EXPECT_EQ(TabsOn(), "00000");
}

TEST_F(TurnplateTest, TweenIsALinearLerpOverFrameTimeWithAWholeUnitCorrection) {
  Frame();
  plate->LerpTweenToTarget(0.5f, 0.7f, true);
  EXPECT_TRUE(plate->canChangeItem) << "the tween call itself leaves item changes alone";
  Frame(6);  // 0.1 s of 0.2 s
  EXPECT_NEAR(plate->mCurrentDuration, 0.1f, 1e-5);
  // Item 1 sits at value - 0.2 on a curve with x = u * 200 - 100.
  EXPECT_NEAR(X(1), (0.6f - 0.2f) * 200 - 100, 1e-2);
  EXPECT_TRUE(plate->enableLerpTween);
  Frame(7);
  EXPECT_FALSE(plate->enableLerpTween);
  EXPECT_TRUE(plate->canChangeItem);
  EXPECT_NEAR(X(1), 0, 1e-3);
  EXPECT_NEAR(Bar(), 0.8f * (1 - (0.7f * 1.25f - 0.125f)), 1e-6);

  // A target far from an origin close to a whole value is replaced by that whole value.
  plate->LerpTweenToTarget(0.95f, -0.1f, true);
  Frame();
  EXPECT_EQ(plate->curHorizontalValue, 1.0f);
  Frame(13);
  EXPECT_FALSE(plate->enableLerpTween);
  // Nearer than 0.7: the target stays.
  plate->LerpTweenToTarget(0.95f, 0.3f, true);
  Frame(13);
  EXPECT_NEAR(plate->curHorizontalValue, 0.3f, 1e-6);
  EXPECT_EQ(plate->curCenterItem.Get(), Item(3));
}

TEST_F(TurnplateTest, NonLoopDragsStopAtTheEndsAndMoveAtMostPointZeroSix) {
  plate->isLoop = false;
  plate->startIndex = 0;
  // Ends that hold: an item beyond the ends stays on its side.
  for (platform::AnimationCurve* c :
       {&plate->XpositionCurve, &plate->YpositionCurve, &plate->ScaleCurve, &plate->DepthCurve})
    c->preWrapMode = c->postWrapMode = platform::WrapMode::Clamp;
  Frame();
  RecordPages();
  ASSERT_EQ(plate->curCenterItem.Get(), Item(0));
  EXPECT_NEAR(plate->curHorizontalValue, 0.9f, 1e-6);
  EXPECT_FALSE(Shown("Left"));
  EXPECT_TRUE(Shown("Right"));

  plate->OnDragMove({25, 0});  // rightward with the first item in front
  EXPECT_NEAR(plate->curHorizontalValue, 0.9f, 1e-6);
  plate->OnDragMove({-500, 0});
  EXPECT_NEAR(plate->curHorizontalValue, 0.84f, 1e-6);
  plate->OnDragMove({-10, 3});
  EXPECT_NEAR(plate->curHorizontalValue, 0.825f, 1e-6);
  plate->OnDragMove({0, 50});
  EXPECT_NEAR(plate->curHorizontalValue, 0.825f, 1e-6);
  plate->OnDragEnd();
  Settle();
  EXPECT_NEAR(plate->curHorizontalValue, 0.9f, 1e-5);
  EXPECT_TRUE(pages.empty());

  plate->SetHorizontalTargetItemIndex(Item(4));
  Settle();
  ASSERT_EQ(plate->curCenterItem.Get(), Item(4));
  EXPECT_NEAR(plate->curHorizontalValue, 0.1f, 1e-5);
  plate->OnDragMove({-25, 0});  // leftward with the last item in front
  EXPECT_NEAR(plate->curHorizontalValue, 0.1f, 1e-5);
  plate->OnDragMove({100, 0});
  EXPECT_NEAR(plate->curHorizontalValue, 0.16f, 1e-5);
  // Arrows stop at the ends.
  Settle();
  plate->OnBtnRightClick();
  EXPECT_TRUE(plate->canChangeItem);
}

TEST_F(TurnplateTest, ArrowsWrapInLoopModeAndHideAtTheListEnds) {
  Frame();
  RecordPages();
  ClearTabs();
  Click("Right");
  EXPECT_FALSE(plate->canChangeItem);
  Click("Right");  // ignored while the tween runs
  Settle();
  EXPECT_EQ(plate->curCenterItem.Get(), Item(3));
  Click("Right");
  Settle();
  EXPECT_EQ(plate->curCenterItem.Get(), Item(4));
  EXPECT_EQ(pages, (std::vector<int>{3, 4}));
  EXPECT_FALSE(Shown("Right"));
  EXPECT_TRUE(Shown("Left"));
  EXPECT_EQ(TabsOn(), "00011");

  plate->OnBtnRightClick();  // the hidden arrow's step wraps to the first item
  Settle();
  EXPECT_EQ(plate->curCenterItem.Get(), Item(0));
  EXPECT_NEAR(X(0), 0, 1e-3);
  EXPECT_NEAR(plate->curHorizontalValue, -0.1f, 1e-5);
  EXPECT_FALSE(Shown("Left"));
  EXPECT_TRUE(Shown("Right"));
  plate->OnBtnLeftClick();
  Settle();
  EXPECT_EQ(plate->curCenterItem.Get(), Item(4));
  EXPECT_EQ(pages, (std::vector<int>{3, 4, 0, 4}));

  // Without a change function arrows turn but the page, tab bar and arrows stay.
  plate->OnItemChanged = nullptr;
  ClearTabs();
  Click("Left");
  Settle();
  EXPECT_EQ(plate->curCenterItem.Get(), Item(3));
  EXPECT_EQ(plate->changeIndex, 4);
  EXPECT_EQ(TabsOn(), "00000");
  EXPECT_FALSE(Shown("Right"));
}

TEST_F(TurnplateTest, SideClickTurnsWithoutAReportFrontClickReportsTheType) {
  Frame();
  std::vector<int> clicks;
  plate->onItemClick = [&](int type) { clicks.push_back(type); };
  Tap(ScreenAt(X(3), 70));
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(plate->canChangeItem);
  EXPECT_NEAR(plate->curHorizontalValue, 0.3f, 1e-5);
  // A side item's click during the tween starts no turn.
  Item(1)->OnClickTurnItem();
  EXPECT_NEAR(plate->curHorizontalValue, 0.3f, 1e-5);
  Settle();
  EXPECT_EQ(plate->curCenterItem.Get(), Item(3));

  Tap(ScreenAt(0, 50));
  EXPECT_EQ(clicks, std::vector<int>{103});
  EXPECT_FALSE(plate->enableLerpTween) << "the front item starts no tween";

  // Without clickToCenter a side click does nothing; with NeedToClick off the click is dropped.
  Item(4)->clickToCenter = false;
  Tap(ScreenAt(X(4), 70));
  EXPECT_TRUE(plate->canChangeItem);
  ItemObject(3)->GetComponent<TurnItemEvent>()->NeedToClick = false;
  Tap(ScreenAt(0, 50));
  EXPECT_EQ(clicks, std::vector<int>{103});
}

TEST_F(TurnplateTest, ItemDragsRunTheEntriesAndMoveTheCarousel) {
  Frame();
  auto* ev = ItemObject(2)->GetComponent<TurnItemEvent>();
  std::vector<std::string> entries;
  for (auto id : {platform::EventTriggerType::BeginDrag, platform::EventTriggerType::Drag,
                  platform::EventTriggerType::EndDrag, platform::EventTriggerType::PointerClick}) {
    platform::EventTrigger::Entry& e = ev->triggers.emplace_back();
    e.eventID = id;
    e.callback.AddListener(
        [&entries, id](platform::BaseEventData&) { entries.push_back(std::to_string(int(id))); });
  }
  std::vector<int> clicks;
  plate->onItemClick = [&](int type) { clicks.push_back(type); };
  ev->SetMoveMul(2);
  platform::PointerEventData data;
  ev->OnBeginDrag(data);
  EXPECT_FALSE(ev->isCanClick);
  data.delta = {10, 7};
  ev->OnDrag(data);
  EXPECT_NEAR(plate->curHorizontalValue, 0.5f + 10 * 0.6f * 2 * 0.0015f, 1e-6);
  ev->OnPointerClick(data);
  EXPECT_TRUE(clicks.empty()) << "no click while dragging";
  ev->OnEndDrag(data);
  EXPECT_TRUE(ev->isCanClick);
  EXPECT_TRUE(plate->enableLerpTween);
  EXPECT_EQ(entries, (std::vector<std::string>{"13", "5", "4", "14"}));

  // The same drag through touches on the item (the item follows, so the finger stays on it).
  Settle();
  const float before = plate->curHorizontalValue;
  Begin(0, ScreenAt(0, 50));
  for (int i = 1; i <= 4; ++i) Move(0, ScreenAt(5.0f * i, 50));
  // The drag moves by what passed after the drag threshold, at most the whole 20 px.
  EXPECT_GT(plate->curHorizontalValue, before);
  EXPECT_LE(plate->curHorizontalValue - before, 20 * 0.6f * 2 * 0.0015f + 1e-6f);
  End(0);
  EXPECT_TRUE(plate->enableLerpTween);
  Settle();
  EXPECT_NEAR(plate->curHorizontalValue, 0.5f, 1e-5);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(TurnplateTest, DragSurfaceMovesTheCarouselAndPassesTapsToButtonsUnderIt) {
  Frame();
  auto* surface = root->Find("Surface")->GetComponent<ScrollViewControl>();
  ASSERT_EQ(surface->turnplateScrollView.Get(), plate);
  std::vector<std::string> journal;
  SceneObject* under = root->Find("Under");
  under->GetComponent<platform::Button>()->OnClick().AddListener(
      [&] { journal.push_back("button"); });
  auto* trigger = under->AddComponent<platform::EventTrigger>();
  const std::pair<platform::EventTriggerType, const char*> kinds[] = {
      {platform::EventTriggerType::PointerDown, "down"},
      {platform::EventTriggerType::PointerUp, "up"},
      {platform::EventTriggerType::Submit, "submit"},
      {platform::EventTriggerType::PointerClick, "click"}};
  for (const auto& [id, name] : kinds) {
    platform::EventTrigger::Entry& e = trigger->triggers.emplace_back();
    e.eventID = id;
    e.callback.AddListener(
        [&journal, n = name](platform::BaseEventData&) { journal.push_back(n); });
  }
  // The plain image beside it has no button and gets nothing.
  Tap(ScreenAt(250, -150));
  EXPECT_EQ(journal, (std::vector<std::string>{"down", "up", "submit", "button", "click"}));

  journal.clear();
  surface->SetMoveMul(2);
  platform::PointerEventData data;
  data.position = ScreenAt(250, -150);
  surface->OnBeginDrag(data);
  data.delta = {200, 0};
  surface->OnDrag(data);
  EXPECT_NEAR(plate->curHorizontalValue, 0.5f + 200 * 0.25f * 2 * 0.0015f, 1e-6);
  surface->OnPointerUp(data);
  surface->OnPointerClick(data);
  EXPECT_TRUE(journal.empty()) << "nothing passes during a drag";
  surface->OnEndDrag(data);
  EXPECT_FALSE(surface->isDrag);
  EXPECT_TRUE(plate->enableLerpTween);
  Settle();
  EXPECT_EQ(plate->curCenterItem.Get(), Item(1));
}

TEST_F(TurnplateTest, MenuItemsReportWhileInFrontAndShowTheirLook) {
  Frame();
  auto white = platform::Color::White();
  auto grey = platform::Color(0.5f, 0.5f, 0.5f, 1);
  auto colour = [&](int i) {
    return ItemObject(i)->GetComponent<platform::RawImage>()->GetColor();
  };
  auto alpha = [&](int i) { return ItemObject(i)->GetComponent<platform::CanvasGroup>()->alpha; };
  auto light = [&](int i) { return ItemObject(i)->Find("Light")->ActiveSelf(); };
  EXPECT_EQ(colour(2), white);
  EXPECT_EQ(alpha(2), 1.0f);
  EXPECT_TRUE(light(2));
  EXPECT_EQ(colour(0), grey);
  EXPECT_EQ(alpha(0), 0.6f);
  EXPECT_FALSE(light(0));
  // Item 4 has a grey look: its image keeps its colour and the look shows behind.
  EXPECT_EQ(colour(4), white);
  EXPECT_FALSE(light(4));
  EXPECT_TRUE(ItemObject(4)->Find("Gray")->ActiveSelf());
  // An inactive item shows the grey look in front and its light behind.
  Item(4)->isActive = false;
  Place(0.1f);
  ASSERT_EQ(plate->curCenterItem.Get(), Item(4));
  EXPECT_FALSE(light(4));
  EXPECT_TRUE(ItemObject(4)->Find("Gray")->ActiveSelf());
  EXPECT_EQ(alpha(4), 1.0f);
  Place(0.5f);
  EXPECT_TRUE(light(4));
  EXPECT_FALSE(ItemObject(4)->Find("Gray")->ActiveSelf());
  EXPECT_EQ(alpha(4), 0.6f);
}

TEST_F(TurnplateTest, CopiesKeepTheirOwnItemsAndParts) {
  SceneObject* copy = platform::Instantiate(*root, canvasObject);
  Frame();
  auto* c = copy->GetComponent<Turnplate>();
  ASSERT_EQ(c->ItemCount(), 5);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(&c->ItemAt(i)->GetObject(), copy->Find("Items/Item" + std::to_string(i))) << i;
  EXPECT_EQ(c->curCenterItem.Get()->type, 102);
  EXPECT_EQ(c->XpositionCurve, plate->XpositionCurve);
  auto* item4 = copy->Find("Items/Item4")->GetComponent<MyTurnplateItem>();
  EXPECT_EQ(item4->gray.Get(), copy->Find("Items/Item4/Gray"));
  EXPECT_EQ(copy->Find("Surface")->GetComponent<ScrollViewControl>()->turnplateScrollView.Get(), c);
  EXPECT_EQ(item4->plate.Get(), c);
  // Another carousel's item is not jumped to.
  plate->JumpToItem(item4);
  EXPECT_TRUE(plate->canChangeItem);
  EXPECT_EQ(plate->curCenterItem.Get(), Item(2));
}

TEST_F(TurnplateTest, ACarouselWithoutItemsDoesNothing) {
  SceneObject* o = world.CreateObject("Empty", canvasObject);
  auto* empty = o->AddComponent<Turnplate>();
  std::vector<int> reports;
  empty->OnItemChanged = [&](int i) { reports.push_back(i); };
  Frame(2);
  empty->OnDragMove({30, 0});
  empty->OnDragEnd();
  empty->OnBtnLeftClick();
  empty->OnBtnRightClick();
  empty->JumpToItem(Item(1));
  empty->UpdateTurnplate(0.3f);
  Frame(2);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(empty->curHorizontalValue, 0.5f);
  EXPECT_EQ(empty->changeIndex, -1);
  EXPECT_EQ(empty->curCenterItem.Get(), nullptr);

  // An empty array leaves a filled carousel as it was.
  Frame();
  plate->SetItems({root->Find("Plain0"), nullptr}, 100);
  EXPECT_EQ(plate->ItemCount(), 5);
  EXPECT_EQ(plate->totalWidth, 200);
}

}  // namespace
}  // namespace ui
