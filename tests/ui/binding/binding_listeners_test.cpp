// The listener components driven by injected touches: the listener's handlers and its two-finger
// click guard, the drag listener's gate, pass-on to a "Scroll View", copy and reparenting, the
// two-finger begin, switching the handlers off and on; the point-click forwarding, the custom
// dropdown, the chat bar, the hit test, the animation-event receivers, and a recycled card.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/app/assets/AssetFixture.h"
#include "app/cache/SceneObjectPool.h"
#include "tests/platform_api/TestSupport.h"
#include "platform_api/anim/AnimationEvents.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "tests/platform_api/script/ScriptTestSupport.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/RectTransformUtility.h"
#include "platform_api/ui/ScrollRect.h"
#include "platform_api/ui/Slider.h"
#include "platform_api/ui/Text.h"
#include "tests/ui/TouchFixture.h"
#include "ui/binding/AnimEvent.h"
#include "ui/binding/BindingFactories.h"
#include "ui/binding/ChatBarValueCtr.h"
#include "ui/binding/ClickIsOverUI.h"
#include "ui/binding/CustomDropdown.h"
#include "ui/binding/DragEventListener.h"
#include "ui/binding/DragHelper.h"
#include "ui/binding/PointClickEvent.h"

namespace ui {
namespace {

using platform::BaseEventData;
using platform::RectTransform;
using platform::SceneObject;
using platform::Vector2;
using testing_support::ScreenAt;

using Journal = std::vector<std::string>;

// A point `length` pixels from p in the direction `degrees` from up (clockwise).
Vector2 Toward(Vector2 p, float degrees, float length) {
  // Sine goes to x and cosine to y, so 0 points up and 90 to the right: 30 pixels at 90 degrees
  // add about (30, 0). Negative angles lean to the left.
  const float r = degrees * 3.14159265f / 180.0f;
  return {p.x + std::sin(r) * length, p.y + std::cos(r) * length};
}

// Joins the touch fixture with a test case and a journal. Handlers made by Note append
// "object:what" as they run, so comparing the journal checks which handlers ran, how often and in
// what order.
class ListenerTest : public testing_support::TouchFixture, public ::testing::Test {
 protected:
  EventTriggerListener::VoidDelegate Note(const char* what) {
    // The handler keeps the bare pointer, so the text must outlive it; the string literals passed
    // in this document do.
    return [this, what](SceneObject* go, BaseEventData&) {
      journal.push_back(go->Name() + ":" + what);
    };
  }
  // Emptying the journal while reading it makes each check cover just what happened since the last
  // one.
  Journal Take() { return std::exchange(journal, {}); }
  Journal journal;
};

TEST_F(ListenerTest, GetFindsOrAddsAndAClickNeedsASingleFinger) {
  SceneObject* a = &Box("A", nullptr, 0, 0, 200, 200)->GetObject();
  EventTriggerListener* l = EventTriggerListener::Get(a);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(EventTriggerListener::Get(a), l);
  EXPECT_EQ(EventTriggerListener::Get(nullptr), nullptr);
  SceneObject* b = world.CreateObject("B");
  // The drag listener is itself an EventTriggerListener, so the lookup for the plain type finds
  // it. The reverse does not hold: object A has a plain listener and still gets a drag listener
  // added.
  DragEventListener* d = DragEventListener::Get(b);
  EXPECT_EQ(EventTriggerListener::Get(b), d) << "a drag listener counts";
  // A plain listener then a drag listener: the object carries both.
  EXPECT_NE(DragEventListener::Get(a), nullptr);
  EXPECT_EQ(a->GetComponents<EventTriggerListener>().size(), 2u);

  // The drag listener beside this one gets no handlers, so each event shows up once in the
  // journal.
  l->onClick = Note("click");
  l->onDown = Note("down");
  l->onUp = Note("up");
  l->onEnter = Note("enter");
  l->onExit = Note("exit");
  Tap(ScreenAt(0, 0));
  // A finger has no place before it lands or after it lifts, so enter and exit enclose the tap,
  // and the exit comes after the click.
  EXPECT_EQ(Take(), (Journal{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));

  // A second finger down elsewhere: down and up still run, the click does not.
  Begin(1, ScreenAt(0, 800));
  // Finger 1 rests far outside A's 200 by 200 box. It sends A nothing, yet its being down is
  // enough to hold back the click.
  Tap(ScreenAt(0, 0));
  EXPECT_EQ(Take(), (Journal{"A:enter", "A:down", "A:up", "A:exit"}));
  // With the other finger lifted the next tap clicks again, so the guard leaves nothing behind.
  End(1);
  Tap(ScreenAt(0, 0));
  EXPECT_EQ(Take(), (Journal{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST(DragGateTest, AngleFromUpAndTheGateBounds) {
  // With the value 15 the horizontal gate takes angles within 15 degrees of 90: 76 and 104 pass,
  // 74 and 106 do not. The vertical gate refuses 80 and takes 10 and 150.
  const struct {
    float degrees;
    DragHelper::AngleTyep type;
    float value;
    bool passes;
  } cases[] = {
      {90, DragHelper::AngleTyep::Horizontal, 15, true},
      {76, DragHelper::AngleTyep::Horizontal, 15, true},
      {104, DragHelper::AngleTyep::Horizontal, 15, true},
      {74, DragHelper::AngleTyep::Horizontal, 15, false},
      {106, DragHelper::AngleTyep::Horizontal, 15, false},
      {0, DragHelper::AngleTyep::Horizontal, 15, false},
      {180, DragHelper::AngleTyep::Horizontal, 15, false},
      {-80, DragHelper::AngleTyep::Horizontal, 15, true},  // to the left: 80 from up as well
      {80, DragHelper::AngleTyep::Vertical, 15, false},
      {10, DragHelper::AngleTyep::Vertical, 15, true},
      {150, DragHelper::AngleTyep::Vertical, 15, true},
      {170, DragHelper::AngleTyep::Horizontal, 100, true},  // a wide gate reaches 270 - 100
  };
  platform::World world(testing_support::TestWorldOptions());
  DragHelper* h = world.CreateObject("Card")->AddComponent<DragHelper>();
  for (const auto& c : cases) {
    h->needAngle = true;
    h->angleType = c.type;
    h->angleValue = c.value;
    platform::PointerEventData d;
    d.delta = Toward({0, 0}, c.degrees, 20);
    // The angle is measured without a sign, so a move at -80 reads as 80 and left and right are
    // treated alike.
    EXPECT_NEAR(DragHelper::AngleFromUp(d.delta), std::fabs(c.degrees), 1e-3f);
    EXPECT_EQ(h->ConditionToDrag(d), c.passes) << c.degrees << " " << c.value;
    EXPECT_EQ(h->CheckAngleToDrag(d), c.passes);
  }
  // A fresh event has a zero delta, for which the angle is defined as 0, the same as straight up.
  platform::PointerEventData still;
  EXPECT_EQ(DragHelper::AngleFromUp(still.delta), 0.0f);
  h->angleType = DragHelper::AngleTyep::Vertical;
  h->angleValue = 15;
  EXPECT_TRUE(h->ConditionToDrag(still)) << "no movement counts as vertical";
  // The horizontal gate would refuse the angle 0, so the pass below can come only from needAngle
  // being off.
  h->needAngle = false;
  h->angleType = DragHelper::AngleTyep::Horizontal;
  EXPECT_TRUE(h->ConditionToDrag(still)) << "gate off";
}

// A horizontal list "Scroll View" holding a card with a drag listener and a gate.
class DragListTest : public ListenerTest {
 protected:
  DragListTest() {
    // The listener is never handed this object. A test below expects it in svobj, and the object's
    // name is part of that arrangement.
    view = Box("Scroll View", nullptr, 0, 0, 800, 400);
    content = Rect("Content", &view->GetObject(), 0, 0, 2000, 400)->GetComponent<RectTransform>();
    scroll = view->GetObject().AddComponent<platform::ScrollRect>();
    scroll->SetContent(content);
    // Sideways movement without limits or inertia makes the content's x a direct measure of how
    // much drag reached the scroll view.
    scroll->vertical = false;
    scroll->movementType = platform::MovementType::Unrestricted;
    scroll->inertia = false;
    // The fixture does not pass this object to the listener or the helper either, so the name must
    // stay as it is.
    dragParent = Rect("dragParent", nullptr, 0, 0, 1080, 2160);
    // A sibling on each side puts the card at index 1, so a copy placed first or last would be
    // noticed.
    Box("Left", &content->GetObject(), -300, 0, 150, 150);
    card = &Box("Card", &content->GetObject(), 0, 0, 150, 150)->GetObject();
    Box("Right", &content->GetObject(), 300, 0, 150, 150);
    listener = DragEventListener::Get(card);
    helper = card->AddComponent<DragHelper>();
    // The angle type and value keep their defaults, which let a swipe at 80 degrees pass. A test
    // that wants a refusal changes the type.
    helper->needAngle = true;
    listener->onBeginDrag = Note("begin");
    listener->onDrag = Note("drag");
    listener->onEndDrag = Note("end");
    // This handler takes an extra flag, so Note cannot make it; the flag is written into the
    // journal with the name.
    listener->onNotDrag = [this](SceneObject* go, BaseEventData&, bool canClick) {
      journal.push_back(go->Name() + ":notdrag " + (canClick ? "true" : "false"));
    };
    Frame();
  }
  // Down on the card, then moves of 30 px at `degrees` from up.
  void SwipeCard(float degrees, int moves = 4, int finger = 0) {
    Vector2 p = ScreenAt(0, 0);
    Begin(finger, p);
    for (int i = 0; i < moves; ++i) {
      // At 80 degrees each move adds about 29.5 pixels to x, so four moves carry the finger about
      // 118 pixels to the right.
      p = Toward(p, degrees, 30);
      Move(finger, p);
    }
    // The finger is still down here. The caller looks at the state in mid-drag and then lifts it
    // with End; `last` tells where it is.
    last = p;
  }

  platform::Image* view;
  RectTransform* content;
  platform::ScrollRect* scroll;
  SceneObject* dragParent;
  SceneObject* card;
  DragEventListener* listener;
  DragHelper* helper;
  Vector2 last{};
};

TEST_F(DragListTest, RefusedSwipeReportsTwiceAndScrollsTheList) {
  // The vertical gate refuses 80 degrees, so the begin, drag and end handlers must stay silent in
  // this test.
  helper->angleType = DragHelper::AngleTyep::Vertical;
  const float x0 = content->AnchoredPosition().x;
  SwipeCard(80);
  // Four moves give a single report: the refusal is told once, at the begin, and not again for
  // each move.
  EXPECT_EQ(Take(), (Journal{"Card:notdrag false"}));
  EXPECT_EQ(listener->svobj.Get(), &view->GetObject());
  // isDrag tells that a drag is under way and canDrag whether the listener handles it itself, so a
  // refused swipe has the first without the second.
  EXPECT_TRUE(listener->isDrag);
  EXPECT_FALSE(listener->canDrag);
  EXPECT_GT(content->AnchoredPosition().x - x0, 80.0f) << "the list follows the finger";
  EXPECT_EQ(card->Parent(), &content->GetObject());
  End(0);
  // The second report comes as the finger lifts, now with true, and this is also where isDrag is
  // cleared.
  EXPECT_EQ(Take(), (Journal{"Card:notdrag true"}));
  EXPECT_FALSE(listener->isDrag);
  const float x1 = content->AnchoredPosition().x;
  // With inertia off the content has no motion of its own, so staying put for three frames fits a
  // drag that was properly ended.
  Frame(3);
  EXPECT_EQ(content->AnchoredPosition().x, x1) << "the scroll view's drag ended";
}

TEST_F(DragListTest, PassedSwipeLeavesAHalfTransparentCopyAndFollowsTheFinger) {
  helper->needClone = true;
  // The scale is changed beforehand so that the reset to 1 at the end of the drag can be seen.
  card->GetTransform().SetLocalScale({1.2f, 1.2f, 1});
  // The index is read before the swipe, because the card leaves the list during it and the copy
  // must take over this place.
  const int index = card->SiblingIndex();
  const float x0 = content->AnchoredPosition().x;
  SwipeCard(80);
  // The begin and the first drag fall on the same move, so four moves give one begin and four
  // drags.
  EXPECT_EQ(Take(), (Journal{"Card:begin", "Card:drag", "Card:drag", "Card:drag", "Card:drag"}));
  EXPECT_EQ(card->Parent(), dragParent);
  SceneObject* copy = helper->mClone.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), &content->GetObject());
  EXPECT_EQ(copy->SiblingIndex(), index);
  ASSERT_NE(copy->GetComponent<platform::CanvasGroup>(), nullptr);
  EXPECT_FLOAT_EQ(copy->GetComponent<platform::CanvasGroup>()->alpha, 0.5f);
  // The listener handles this swipe itself, so the scroll view must get no part of it.
  EXPECT_EQ(content->AnchoredPosition().x, x0) << "the list stays";
  // The card's pivot is under the finger.
  Vector2 local;
  ASSERT_TRUE(platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *card->GetComponent<RectTransform>(), last, nullptr, local));
  // Local coordinates are measured from the pivot, so (0, 0) means the pivot lies at the finger's
  // last position.
  EXPECT_NEAR(local.x, 0, 0.01f);
  EXPECT_NEAR(local.y, 0, 0.01f);

  End(0);
  EXPECT_EQ(Take(), (Journal{"Card:end"}));
  EXPECT_EQ(helper->mClone.Get(), nullptr);
  // Left and Right remain. The card itself does not return to the list; it stays under dragParent.
  EXPECT_EQ(content->GetObject().ChildCount(), 2) << "the copy is gone";
  EXPECT_EQ(card->GetTransform().LocalScale(), (platform::Vector3{1, 1, 1}));
  EXPECT_EQ(card->Parent(), dragParent) << "placing it is the script's business";
}

TEST_F(DragListTest, BeginWithASecondFingerDownIsNeitherHandledNorPassedOn) {
  const float x0 = content->AnchoredPosition().x;
  const platform::Vector3 at = card->GetTransform().Position();
  // Finger 1 lands above the list, which is 400 high, and stays down until after the checks.
  // Finger 0 therefore begins its drag as the second one.
  Begin(1, ScreenAt(0, 900));
  SwipeCard(80);
  End(0);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(listener->onlySinglePointer);
  EXPECT_EQ(content->AnchoredPosition().x, x0);
  EXPECT_EQ(card->GetTransform().Position(), at);
}

TEST_F(DragListTest, ClearDelegateSilencesEverythingUntilReverted) {
  // This silences the pass-on as well as the handlers: the list does not move even though the
  // scroll view is still there.
  listener->ClearDelegate();
  const float x0 = content->AnchoredPosition().x;
  SwipeCard(80);
  End(0);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(content->AnchoredPosition().x, x0) << "nothing passed on";
  listener->RevertDelegate();
  // Neither the card nor the list moved in the first swipe, so the same starting point still hits
  // the card. The full journal shows that the handlers were kept, not lost.
  SwipeCard(80);
  End(0);
  EXPECT_EQ(Take(), (Journal{"Card:begin", "Card:drag", "Card:drag", "Card:drag", "Card:drag",
                             "Card:end"}));
}

TEST_F(DragListTest, WithoutOwnBeginAndDragHandlersTheDragIsPassedOn) {
  listener->onBeginDrag = nullptr;
  listener->onDrag = nullptr;
  // The gate is switched off so that the pass-on can be due only to the missing handlers and not
  // to the angle.
  helper->needAngle = false;
  const float x0 = content->AnchoredPosition().x;
  SwipeCard(90);
  EXPECT_GT(content->AnchoredPosition().x - x0, 80.0f);
  End(0);
  // The end handler runs: canDrag was still true from the start.
  EXPECT_EQ(Take(), (Journal{"Card:end"}));
}

TEST_F(DragListTest, WithoutADragParentTheObjectStaysAndAWarningIsLogged) {
  // A frame runs after Destroy so that the object is gone before the swipe begins.
  dragParent->Destroy();
  Frame();
  // Capturing starts after the removal, so the warning found below must come from the swipe.
  testing_support::ConsoleCapture console;
  SwipeCard(90);
  End(0);
  EXPECT_EQ(card->Parent(), &content->GetObject());
  EXPECT_TRUE(console.Contains("dragParent"));
}

TEST_F(ListenerTest, PointClickEventCallsItsHandlersAndDrivesItsScrollbar) {
  platform::Image* barImg = Box("Bar", nullptr, 0, -600, 600, 60);
  auto* bar = barImg->GetObject().AddComponent<platform::Scrollbar>();
  platform::SceneObject* handle = Rect("Handle", &barImg->GetObject(), 0, 0, 60, 60);
  handle->AddComponent<platform::Image>();
  bar->SetHandleRect(handle->GetComponent<RectTransform>());
  bar->SetSize(0.2f);
  bar->SetValue(0);
  Frame();
  SceneObject* strip = &Box("Strip", nullptr, 0, 0, 600, 200)->GetObject();
  auto* p = strip->AddComponent<PointClickEvent>();
  int press = 0, up = 0, click = 0, begin = 0, drag = 0, end = 0;
  p->onPress = [&] { ++press; };
  p->onUp = [&] { ++up; };
  p->onClick = [&] { ++click; };
  p->onBeginDragEvent = [&] { ++begin; };
  p->onDragEvent = [&] { ++drag; };
  p->onEndDragEvent = [&] { ++end; };
  Tap(ScreenAt(0, 0));
  // The order in both lists is press, up, click, begin, drag, end. A tap raises the first three
  // and starts no drag.
  EXPECT_EQ((std::vector<int>{press, up, click, begin, drag, end}),
            (std::vector<int>{1, 1, 1, 0, 0, 0}));
  Swipe(ScreenAt(0, 0), ScreenAt(200, 0), 4);
  // Press and up rise to 2, but click stays at 1 because a press that turned into a drag is no
  // click. The four moves give one begin, four drags and one end.
  EXPECT_EQ((std::vector<int>{press, up, click, begin, drag, end}),
            (std::vector<int>{2, 2, 1, 1, 4, 1}));
  EXPECT_EQ(bar->Value(), 0.0f) << "no bar: nothing forwarded";

  p->targBar = bar;
  // The same swipe as before, so the set targBar is the one difference that can move the bar.
  Swipe(ScreenAt(0, 0), ScreenAt(200, 0), 4);
  EXPECT_GT(bar->Value(), 0.2f) << "dragging the strip moves the bar";
}

TEST_F(ListenerTest, CustomDropdownOpensItsListThenReportsTheClick) {
  platform::Image* img = Box("Drop", nullptr, 0, 0, 300, 80);
  auto* d = img->GetObject().AddComponent<CustomDropdown>();
  SceneObject* tpl = Rect("Template", &img->GetObject(), 0, -200, 300, 300);
  tpl->SetActive(false);
  d->SetTemplate(tpl->GetComponent<RectTransform>());
  d->AddOptions({"a", "b"});
  bool expandedAtClick = false;
  d->onClick = [&](SceneObject* go, BaseEventData&) {
    EXPECT_EQ(go, &img->GetObject());
    // The state is read inside the handler. Looking after the tap would not show whether the list
    // opened before or after the click was reported.
    expandedAtClick = d->IsExpanded();
  };
  Tap(ScreenAt(0, 0));
  EXPECT_TRUE(expandedAtClick);
  // The first call must return the component already there. The second asks for a type this test
  // has not added and must still return one.
  EXPECT_EQ(CustomDropdown::GetOrAddComponent<CustomDropdown>(&img->GetObject()), d);
  EXPECT_NE(CustomDropdown::GetOrAddComponent<platform::CanvasGroup>(&img->GetObject()), nullptr);
}

TEST_F(ListenerTest, ClickIsOverUIAsksTheRaycasters) {
  Box("Panel", nullptr, 0, 0, 200, 200);
  EXPECT_TRUE(ClickIsOverUI::IsPointerOverUIObject(world, ScreenAt(0, 0)));
  // The panel reaches 100 units from the centre, so a point 700 units up lies clear of it.
  EXPECT_FALSE(ClickIsOverUI::IsPointerOverUIObject(world, ScreenAt(0, 700)));
  EXPECT_EQ(ClickIsOverUI::GetTapResults(world, ScreenAt(0, 0)).size(), 1u);
  // The question goes to the raycasters directly, so a disabled event system makes no difference
  // to the answer.
  events->SetEnabled(false);
  EXPECT_TRUE(ClickIsOverUI::IsPointerOverUIObject(world, ScreenAt(0, 0)));
}

TEST_F(ListenerTest, AnimEventHidesAndCallsByMethodName) {
  SceneObject* parent = world.CreateObject("Parent");
  SceneObject* clip = world.CreateObject("Clip", parent);
  auto* a = clip->AddComponent<AnimEvent>();
  Journal calls;
  a->onHide = [&] { calls.push_back("hide"); };
  a->nodeAction = [&] { calls.push_back("node"); };
  a->nodeAction2 = [&] { calls.push_back("node2"); };
  // This listener stands for the calls a template sets up. NodeAction runs it before the script's
  // nodeAction, which is why "template" precedes "node" below.
  a->nodeFunc.AddPersistentListener([&] { calls.push_back("template"); });

  // The result counts the receivers that took the event; a name nobody knows gives 0 and no error.
  EXPECT_EQ(platform::SendAnimationEvent(*clip, "HideThis"), 1);
  EXPECT_FALSE(parent->ActiveSelf()) << "the parent, not the clip's object";
  EXPECT_TRUE(clip->ActiveSelf());
  // HideThis switched the parent off, so it is switched on again before the next events.
  parent->SetActive(true);
  platform::SendAnimationEvent(*clip, "NodeAction");
  platform::SendAnimationEvent(*clip, "NodeAction2");
  platform::SendAnimationEvent(*clip, "AnimEndEvent");
  EXPECT_EQ(platform::SendAnimationEvent(*clip, "Unknown"), 0);
  // The last "hide" comes from AnimEndEvent. That event runs onHide but leaves the parent active,
  // as the check after JustHide confirms.
  EXPECT_EQ(calls, (Journal{"hide", "template", "node", "node2", "hide"}));

  // Without hasParent the target is the clip's own object.
  a->hasParent = false;
  platform::SendAnimationEvent(*clip, "JustHide");
  EXPECT_FALSE(clip->ActiveSelf());
  EXPECT_TRUE(parent->ActiveSelf());

  // hasParent on a root object: its own object, with a warning.
  SceneObject* root = world.CreateObject("Root");
  root->AddComponent<AnimEvent>();
  testing_support::ConsoleCapture console;
  platform::SendAnimationEvent(*root, "HideThis");
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_TRUE(console.Contains("no parent"));

  // This receiver answers to the same event name but hides its own object, with no flag to set.
  SceneObject* over = world.CreateObject("Over");
  over->AddComponent<onAnimOverHide>();
  EXPECT_EQ(platform::SendAnimationEvent(*over, "HideThis"), 1);
  EXPECT_FALSE(over->ActiveSelf());
}

// Needs a script VM because the component's callback is a script function.
class ChatBarTest : public script_test::VmTest {};

TEST_F(ChatBarTest, CallsOnceWhenTheBarNearsItsEnd) {
  platform::World world(testing_support::TestWorldOptions());
  SceneObject* panel = world.CreateObject("Chat");
  auto* c = panel->AddComponent<ChatBarValueCtr>();
  SceneObject* barObject = world.CreateObject("Bar");
  auto* bar = barObject->AddComponent<platform::Scrollbar>();
  c->WireTo(*bar);
  Run("n = 0");
  lua_State* L = vm->State();
  // Running the chunk leaves the inner function on top of the stack. ScriptFunction takes hold of
  // it from there, and the pop then restores the stack. The counter n is a global so that Run can
  // read it.
  luaL_loadstring(L, "return function() n = n + 1 end");
  lua_pcall(L, 0, 1, 0);
  c->Callback = platform::ScriptFunction(L, -1);
  lua_pop(L, 1);
  // Three falling values give one call in all, and the panel ends up hidden.
  for (float v : {0.2f, 0.04f, 0.01f}) bar->SetValue(v);
  EXPECT_EQ(Run("return n"), "1");
  EXPECT_FALSE(panel->ActiveSelf());
  // A null bar must be accepted and must not count as a call: the total below is 2, from the next
  // call alone.
  c->OnValueChange(nullptr);
  panel->SetActive(true);
  // The bar still stands at 0.01, so showing the panel again is enough for another call.
  c->OnValueChange(bar);
  EXPECT_EQ(Run("return n"), "2") << "once per showing";
}

// The pool of formation cards takes a card back: its helper is cleared and armed, its listener
// destroyed.
class RecycledCardTest : public app::test::AssetWorld {};

TEST_F(RecycledCardTest, HelperClearedAndArmedListenerDestroyed) {
  app::SceneObjectPool::RegisterFactory();
  // The template has just an image, so the listener and the helper on the card are the ones added
  // below.
  Pack({{"UI/Card.json", R"({"name":"Card","components":[{"type":"Image"}]})"}});
  SceneObject* cards = m_w.World().CreateObject("Cards");
  auto* pool = m_w.World()
                   .CreateObject("PoolHost")
                   ->AddComponent<app::SceneObjectPool>(
                       app::SceneObjectPool::Settings{"UI/Card", 2, false, cards});
  SceneObject* card = pool->Get();
  ASSERT_NE(card, nullptr);
  auto* listener = DragEventListener::Get(card);
  auto* helper = card->AddComponent<DragHelper>();
  // Listener, drag parent and copy are all set before recycling, so the null checks afterwards
  // show that they were cleared.
  helper->SetListener(listener);
  helper->DragParent = cards;
  helper->Clone();
  SceneObject* copy = helper->mClone.Get();
  ASSERT_NE(copy, nullptr);

  pool->Recyle(card);
  // No frame has run since the recycling, so the listener and the copy are only marked for
  // destruction and can still be asked.
  EXPECT_TRUE(listener->IsDestroying());
  // The test never sets these two flags; recycling has to leave them on, ready for the card's next
  // use.
  EXPECT_TRUE(helper->needClone);
  EXPECT_TRUE(helper->needAngle);
  EXPECT_EQ(helper->DragParent.Get(), nullptr);
  EXPECT_EQ(helper->mDragEventListener.Get(), nullptr);
  EXPECT_EQ(helper->mClone.Get(), nullptr);
  EXPECT_EQ(helper->cloneCanvasGroup.Get(), nullptr);
  EXPECT_TRUE(copy->IsDestroying());
}

TEST_F(ListenerTest, TemplateFactoriesReadTheFields) {
  // The factories must be registered before the template is built, because the JSON names its
  // components by type.
  RegisterBindingComponentFactories();
  auto tpl = platform::ObjectTemplate::FromJson(nlohmann::json::parse(R"({"name": "Card",
    "components": [
      {"type": "DragEventListener"},
      {"type": "DragHelper", "needClone": true, "needAngle": true, "angleType": 1002,
       "angleValue": 30},
      {"type": "AnimEvent", "hasParent": false,
       "nodeFunc": [{"target": {"$object": "Flag"}, "method": "SetActive", "bool": false}]}],
    "children": [{"name": "Flag"},
      {"name": "Bar", "components": [{"type": "Scrollbar"}]},
      {"name": "Strip", "components": [{"type": "PointClickEvent", "targBar": {"$object": "Bar"}},
                                        {"type": "ChatBarValueCtr", "bar": {"$object": "Bar"}}]}]})"),
                                                "Card");
  ASSERT_TRUE(tpl);
  // The references to Flag and Bar are given by name and point to other objects in the same tree,
  // so they are checked on the instantiated copy.
  SceneObject* o = tpl->Instantiate(world, canvasObject);
  ASSERT_NE(o, nullptr);
  EXPECT_NE(o->GetComponent<DragEventListener>(), nullptr);
  auto* h = o->GetComponent<DragHelper>();
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(h->needClone && h->needAngle);
  // The template gives the angle type as a number; 1002 has to arrive as Vertical.
  EXPECT_EQ(h->angleType, DragHelper::AngleTyep::Vertical);
  EXPECT_EQ(h->angleValue, 30.0f);
  auto* a = o->GetComponent<AnimEvent>();
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->hasParent);
  // No nodeAction is set here, so the call must cope with that and still run the template's
  // listener, which passes false to SetActive on Flag.
  a->NodeAction();
  EXPECT_FALSE(o->Find("Flag")->ActiveSelf());
  auto* p = o->Find("Strip")->GetComponent<PointClickEvent>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->targBar.Get(), o->Find("Bar")->GetComponent<platform::Scrollbar>());
  // The chat bar is wired: a low value hides the strip.
  o->Find("Bar")->GetComponent<platform::Scrollbar>()->SetValue(0.5f);
  // Coming from 0.5, the value 0.01 is sure to be a change the bar reports. No callback is set, so
  // the strip must be hidden without one.
  o->Find("Bar")->GetComponent<platform::Scrollbar>()->SetValue(0.01f);
  EXPECT_FALSE(o->Find("Strip")->ActiveSelf());
}

}  // namespace
}  // namespace ui
