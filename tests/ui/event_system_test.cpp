// The event system from injected touches and the mouse: enter/exit, the press target up the
// hierarchy, clicks only without a drag and over the press target, the drag threshold, drop,
// cancelled touches, several fingers, selection, the current system, handlers that destroy
// things, and the event trigger's entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/audio/AudioMessages.h"
#include "app/audio/ButtonAudioComponent.h"
#include "platform_api/anim/AnimationEvents.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/ui/EventTrigger.h"
#include "platform_api/ui/Selectable.h"
#include "tests/ui/TouchFixture.h"

namespace {

using platform::BaseEventData;
using platform::PointerEventData;
using platform::SceneObject;
using platform::Vector2;
using testing_support::ScreenAt;
using testing_support::TouchFixture;

using Journal = std::vector<std::string>;

// Writes "<object>:<event>" for every pointer and selection event it gets.
class Recorder : public platform::Component,
                 public platform::IPointerEnterHandler,
                 public platform::IPointerExitHandler,
                 public platform::IPointerDownHandler,
                 public platform::IPointerUpHandler,
                 public platform::IPointerClickHandler,
                 public platform::IInitializePotentialDragHandler,
                 public platform::IBeginDragHandler,
                 public platform::IDragHandler,
                 public platform::IEndDragHandler,
                 public platform::IDropHandler {
 public:
  // The journal is borrowed, not owned, and must exist whenever an event can arrive. Recorders of
  // one test share it, which makes the order of events between objects visible.
  explicit Recorder(Journal* j) : m_pJournal(j) {}
  // Optional hook that runs inside the handler, after the entry is written. Tests use it to
  // destroy objects in the middle of a dispatch.
  std::function<void(const std::string&)> onEvent;

  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnInitializePotentialDrag(PointerEventData&) override { Note("init"); }
  void OnBeginDrag(PointerEventData& d) override {
    Note("begin");
    // This is the movement since the previous pointer position, not the distance from the press.
    lastDelta = d.delta;
  }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
  void OnDrop(PointerEventData& d) override {
    Note("drop");
    dropped = d.pointerDrag.Get();
  }

  Vector2 lastDelta{};
  // Kept for comparing addresses; it does not keep the dragged object alive.
  SceneObject* dropped = nullptr;

 private:
  // The text is built and stored before the hook runs, because the hook may destroy this object.
  // Nothing of the object is used after the hook.
  void Note(const char* what) {
    const std::string e = GetObject().Name() + ":" + what;
    m_pJournal->push_back(e);
    if (onEvent) onEvent(e);
  }
  Journal* m_pJournal;
};

// Selection events.
class SelectRecorder : public platform::Component,
                       public platform::ISelectHandler,
                       public platform::IDeselectHandler,
                       public platform::IUpdateSelectedHandler {
 public:
  explicit SelectRecorder(Journal* j) : m_pJournal(j) {}
  void OnSelect(BaseEventData&) override { m_pJournal->push_back(GetObject().Name() + ":select"); }
  void OnDeselect(BaseEventData&) override {
    m_pJournal->push_back(GetObject().Name() + ":deselect");
  }
  // Counted instead of written to the journal: it arrives once a frame while the object is
  // selected and would bury the other entries.
  void OnUpdateSelected(BaseEventData&) override { ++updates; }
  int updates = 0;

 private:
  Journal* m_pJournal;
};

// Only a click handler.
class ClickOnly : public platform::Component, public platform::IPointerClickHandler {
 public:
  // Having no down or drag handler is the point of this class: the press target must be found
  // through the click handler, and no drag can start on it.
  explicit ClickOnly(Journal* j) : m_pJournal(j) {}
  void OnPointerClick(PointerEventData&) override {
    m_pJournal->push_back(GetObject().Name() + ":click");
  }

 private:
  Journal* m_pJournal;
};

class EventSystemTest : public TouchFixture, public ::testing::Test {
 protected:
  // The image gives the object an area for raycasts to hit, and the recorder writes to the
  // fixture's journal. A null parent is used for objects placed on their own.
  Recorder* Rec(const char* name, SceneObject* parent, float x, float y, float w = 200,
                float h = 200) {
    platform::Image* img = Box(name, parent, x, y, w, h);
    return img->GetObject().AddComponent<Recorder>(&journal);
  }
  // Returns the entries so far and leaves the journal empty. The journal object itself stays in
  // place, so the pointers held by the recorders remain valid.
  Journal Take() { return std::exchange(journal, {}); }

  Journal journal;
};

TEST_F(EventSystemTest, TapSendsEnterDownUpClickExitInOrder) {
  Rec("A", nullptr, 0, 0);
  Begin(0, ScreenAt(10, 10));
  // The "init" entry comes with the press itself, before it is known whether a drag will follow.
  EXPECT_EQ(Take(), (Journal{"A:enter", "A:down", "A:init"}));
  Frame(3);  // a finger held still sends nothing
  EXPECT_TRUE(Take().empty());
  End(0);
  // A lifted finger is no longer over anything, so the exit follows the click at once. The mouse
  // test below shows the difference.
  EXPECT_EQ(Take(), (Journal{"A:up", "A:click", "A:exit"}));
  // The pointer's data goes away with the touch, so a pointer to it must not be kept past the
  // release.
  EXPECT_EQ(events->PointerData(0), nullptr);
}

TEST_F(EventSystemTest, PressTargetIsTheFirstDownHandlerUpTheHierarchyElseTheClickHandler) {
  Recorder* parent = Rec("Parent", nullptr, 0, 0, 400, 400);
  // The child has no handlers but is what the raycast hits, so the whole sequence has to find its
  // way up to Parent.
  Box("Child", &parent->GetObject(), 0, 0, 100, 100);
  Tap(ScreenAt(0, 0));
  EXPECT_EQ(Take(), (Journal{"Parent:enter", "Parent:down", "Parent:init", "Parent:up",
                             "Parent:click", "Parent:exit"}));

  // Only a click handler above: it becomes the press target and gets the click.
  platform::Image* other = Box("Other", nullptr, 300, 600, 200, 200);
  other->GetObject().AddComponent<ClickOnly>(&journal);
  Box("Inner", &other->GetObject(), 0, 0, 50, 50);
  Tap(ScreenAt(300, 600));
  // Inner is hit and has no handler; Other has only a click handler, so the click is the one entry
  // written.
  EXPECT_EQ(Take(), (Journal{"Other:click"}));
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverThePressTargetAndNoDrag) {
  Rec("A", nullptr, 0, 0);
  Rec("B", nullptr, 0, 500);
  // Sliding from A onto B is a drag: no click on either, B gets the drop.
  Begin(0, ScreenAt(0, 0));
  Move(0, ScreenAt(0, 500));
  End(0);
  // Hover changes are sent before the drag begins, and the drag events stay with A although the
  // finger is over B. On release the order is up, drop, end, then exit.
  EXPECT_EQ(Take(), (Journal{"A:enter", "A:down", "A:init", "A:exit", "B:enter", "A:begin",
                             "A:drag", "A:up", "B:drop", "A:end", "B:exit"}));

  // Released over B without a drag (no drag handler): no click.
  platform::Image* c = Box("C", nullptr, 0, -500, 200, 200);
  c->GetObject().AddComponent<ClickOnly>(&journal);
  Begin(0, ScreenAt(0, -500));
  // Move and end are injected with no frame between them, so the system sees both at once. With a
  // frame in between, B would record an enter and an exit, and the journal would not be empty.
  world.GetInput().MoveTouch(0, ScreenAt(0, 500));
  world.GetInput().EndTouch(0);
  Frame();
  EXPECT_TRUE(Take().empty());

  // A drag released over the press target: no click either.
  Begin(0, ScreenAt(0, 0));
  Move(0, ScreenAt(0, 60));
  End(0);
  // The 60 pixel move is past the threshold but stays on A. A is therefore both the dragged object
  // and the drop target, and the drag alone is what suppresses the click.
  EXPECT_EQ(Take(), (Journal{"A:enter", "A:down", "A:init", "A:begin", "A:drag", "A:up", "A:drop",
                             "A:end", "A:exit"}));

  // A move within the threshold keeps the click.
  Begin(0, ScreenAt(0, 0));
  // The distance is the root of 36 + 36, about 8.5 pixels, which is below the 10 that start a
  // drag.
  Move(0, ScreenAt(6, 6));
  End(0);
  EXPECT_EQ(Take(), (Journal{"A:enter", "A:down", "A:init", "A:up", "A:click", "A:exit"}));
}

TEST_F(EventSystemTest, DragBeginsAtTheThresholdAndFollowsEveryMove) {
  Recorder* a = Rec("A", nullptr, 0, 0, 600, 600);
  Recorder* target = Rec("Target", nullptr, 0, 700);
  Begin(0, ScreenAt(0, 0));
  Take();
  Move(0, ScreenAt(9, 0));  // below 10 px: nothing
  EXPECT_TRUE(Take().empty());
  // From the last position (9, 0) this is about 13.5 pixels, from the press exactly 10. The
  // distance from the press counts, and reaching the limit is enough.
  Move(0, ScreenAt(0, 10));  // exactly 10 px from the press
  EXPECT_EQ(Take(), (Journal{"A:begin", "A:drag"}));
  // The begin event carries the last step only: (0, 10) minus (9, 0) is (-9, 10).
  EXPECT_EQ(a->lastDelta, (Vector2{-9, 10}));
  Move(0, ScreenAt(0, 40));
  Move(0, ScreenAt(0, 700));
  Frame();  // still: no drag event
  // Two moves, two drag entries; the second one also crosses from A to Target, and its hover
  // changes come first.
  EXPECT_EQ(Take(), (Journal{"A:drag", "A:exit", "Target:enter", "A:drag"}));
  End(0);
  EXPECT_EQ(Take(), (Journal{"A:up", "Target:drop", "A:end", "Target:exit"}));
  EXPECT_EQ(target->dropped, &a->GetObject());
}

TEST_F(EventSystemTest, CancelledTouchSendsUpAndEndDragOnly) {
  Rec("A", nullptr, 0, 0);
  Rec("B", nullptr, 0, 400);
  Begin(0, ScreenAt(0, 0));
  Move(0, ScreenAt(0, 400));
  Take();
  Cancel(0);
  // B is under the finger but gets no drop, and no exit is sent either. The dragged object still
  // gets its end, so cleanup done there also runs for a cancelled touch.
  EXPECT_EQ(Take(), (Journal{"A:up", "A:end"}));

  Begin(1, ScreenAt(0, 0));
  Take();
  Cancel(1);
  // Without a drag there is no end to send, and a cancelled press gives no click even though the
  // finger is still over A.
  EXPECT_EQ(Take(), (Journal{"A:up"}));
}

TEST_F(EventSystemTest, FingersArePointersOfTheirOwnAndBadSequencesAreIgnored) {
  Rec("A", nullptr, -300, 0);
  Rec("B", nullptr, 300, 0);
  Begin(0, ScreenAt(-300, 0));
  Begin(1, ScreenAt(300, 0));
  EXPECT_EQ(Take(), (Journal{"A:enter", "A:down", "A:init", "B:enter", "B:down", "B:init"}));
  // A second begin of finger 0, moves and ends of an unknown finger: nothing.
  world.GetInput().BeginTouch(0, ScreenAt(300, 0));
  world.GetInput().MoveTouch(7, ScreenAt(300, 0));
  world.GetInput().EndTouch(7);
  Frame();
  EXPECT_TRUE(Take().empty());
  // Lifted in the reverse order of the presses: each finger clicks the object it pressed itself,
  // and finger 0 is not affected by the end of finger 1.
  End(1);
  EXPECT_EQ(Take(), (Journal{"B:up", "B:click", "B:exit"}));
  End(0);
  EXPECT_EQ(Take(), (Journal{"A:up", "A:click", "A:exit"}));
}

TEST_F(EventSystemTest, MouseHoversAndClicksAsOnePointer) {
  Rec("A", nullptr, 0, 0);
  MouseTo(ScreenAt(0, 0));
  EXPECT_EQ(Take(), (Journal{"A:enter"}));
  MouseDown();
  MouseUp();
  // No exit after the button is released, since the mouse still hovers over A; it comes only when
  // the pointer moves away. Pressing sends no second enter.
  EXPECT_EQ(Take(), (Journal{"A:down", "A:init", "A:up", "A:click"}));
  MouseTo(ScreenAt(0, 800));
  EXPECT_EQ(Take(), (Journal{"A:exit"}));
}

TEST_F(EventSystemTest, OneClickReachesTheButtonAndItsSound) {
  platform::Image* img = Box("Ok", nullptr, 0, 0, 200, 100);
  auto* button = img->GetObject().AddComponent<platform::Button>();
  auto* sound = img->GetObject().AddComponent<app::ButtonAudioComponent>();
  sound->m_AudioID = 42;
  // The message is one shared instance, so it is reset first; otherwise a 42 left from earlier
  // would satisfy the check below.
  app::PlayAudioMessage::Ins.ID = 0;
  int clicks = 0;
  button->OnClick().AddListener([&] { ++clicks; });
  // Both components sit on the same object, and the single click has to reach each of them, not
  // just the first handler found.
  Tap(ScreenAt(0, 0));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(app::PlayAudioMessage::Ins.ID, 42);
}

TEST_F(EventSystemTest, PressSelectsAndPressingElsewhereDeselects) {
  platform::Image* img = Box("A", nullptr, 0, 0, 200, 200);
  auto* a = img->GetObject().AddComponent<SelectRecorder>(&journal);
  // Nothing on this object can be selected, so pressing it clears the selection instead of moving
  // it.
  Box("Plain", nullptr, 0, 500, 200, 200);
  platform::Image* field = Box("Field", nullptr, 0, -500, 200, 200);
  field->GetObject().AddComponent<platform::Selectable>();

  Tap(ScreenAt(0, 0));
  EXPECT_EQ(events->CurrentSelectedGameObject(), &a->GetObject());
  EXPECT_EQ(Take(), (Journal{"A:select"}));
  // The tap already ran some frames with A selected, so the test measures the difference over
  // three frames, not the total.
  const int before = a->updates;
  Frame(3);
  EXPECT_EQ(a->updates - before, 3);  // once a frame
  Tap(ScreenAt(0, 500));
  EXPECT_EQ(Take(), (Journal{"A:deselect"}));
  EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);

  // A selectable takes the selection; selecting the same object again sends nothing.
  Tap(ScreenAt(0, -500));
  EXPECT_EQ(events->CurrentSelectedGameObject(), &field->GetObject());
  events->SetSelectedGameObject(&a->GetObject());
  events->SetSelectedGameObject(&a->GetObject());
  // Selecting A twice gives one entry. Field loses the selection here too, but it has no recorder,
  // so its deselect is not in the journal.
  EXPECT_EQ(Take(), (Journal{"A:select"}));
}

TEST_F(EventSystemTest, TheLastEnabledSystemIsCurrentAndTheOnlyOneDispatching) {
  Rec("A", nullptr, 0, 0);
  SceneObject* second = world.CreateObject("Second");
  auto* other = second->AddComponent<platform::EventSystem>();
  EXPECT_EQ(platform::EventSystem::Current(world), other);
  Tap(ScreenAt(0, 0));
  // The six entries are enter, down, init, up, click and exit; two systems dispatching would give
  // twelve.
  EXPECT_EQ(Take().size(), 6u);  // once, not twice
  // Disabling the newer system hands control back to the older one that is still enabled, without
  // any further call.
  other->SetEnabled(false);
  EXPECT_EQ(platform::EventSystem::Current(world), events);
  Tap(ScreenAt(0, 0));
  EXPECT_EQ(Take().size(), 6u);
  // With no enabled system left, Current is null and touches reach no object, so callers of
  // Current must expect null.
  events->SetEnabled(false);
  EXPECT_EQ(platform::EventSystem::Current(world), nullptr);
  Tap(ScreenAt(0, 0));
  EXPECT_TRUE(Take().empty());
}

TEST_F(EventSystemTest, HandlerThatDestroysItsObjectOrTheSystemDropsLaterEvents) {
  Recorder* a = Rec("A", nullptr, 0, 0);
  a->onEvent = [&](const std::string& e) {
    if (e == "A:down") a->GetObject().Destroy();
  };
  Tap(ScreenAt(0, 0));
  // A is destroyed in its down handler, so the init of the same press and the later up, click and
  // exit do not arrive.
  EXPECT_EQ(Take(), (Journal{"A:enter", "A:down"}));

  Recorder* b = Rec("B", nullptr, 0, 0);
  b->onEvent = [&](const std::string& e) {
    // Takes away more than the pressed object: the event system goes as well, while it is still
    // dispatching this press. It is the last step of the test because no system remains to handle
    // another tap.
    if (e == "B:down") uiRoot->Destroy();
  };
  Tap(ScreenAt(0, 0));
  EXPECT_EQ(Take(), (Journal{"B:enter", "B:down"}));
  EXPECT_EQ(platform::EventSystem::Current(world), nullptr);
}

TEST_F(EventSystemTest, RaycastAllListsEveryHitFrontFirst) {
  Rec("Back", nullptr, 0, 0, 400, 400);
  // Created after Back at the same place, so it lies in front and must come first in the list.
  Rec("Front", nullptr, 0, 0, 100, 100);
  PointerEventData d;
  // The query needs only a position; no touch is injected and no event is sent.
  d.position = ScreenAt(0, 0);
  auto hits = events->RaycastAll(d);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->Name(), "Front");
  EXPECT_EQ(hits[1].gameObject->Name(), "Back");
}

// An event trigger runs the entries of each kind and, handling every kind, keeps events from
// the objects above it.
TEST_F(EventSystemTest, EventTriggerRunsItsEntriesAndStopsEventsAtItsObject) {
  Recorder* parent = Rec("Parent", nullptr, 0, 0, 400, 400);
  platform::Image* child = Box("Child", &parent->GetObject(), 0, 0, 100, 100);
  auto* trigger = child->GetObject().AddComponent<platform::EventTrigger>();
  // The click kind is listed twice on purpose: separate entries of one kind must all run, not just
  // the first.
  for (auto kind :
       {platform::EventTriggerType::PointerDown, platform::EventTriggerType::PointerClick,
        platform::EventTriggerType::PointerClick}) {
    // The reference is used only within this round, because the next emplace_back may move the
    // entries.
    auto& e = trigger->triggers.emplace_back();
    e.eventID = kind;
    e.callback.AddListener([this, kind](BaseEventData&) {
      journal.push_back("trigger:" + std::to_string(static_cast<int>(kind)));
    });
  }
  Tap(ScreenAt(0, 0));
  // Kind 2 is the press and 4 the click, which appears once for each of its two entries. Parent
  // still gets enter and exit, since hovering the child counts as hovering its parent, but down,
  // init, up and click stop at the child.
  EXPECT_EQ(Take(),
            (Journal{"Parent:enter", "trigger:2", "trigger:4", "trigger:4", "Parent:exit"}));
}

// Template entries: a click that switches an object off and calls a method by name.
class NamedCalls : public platform::Component, public platform::IAnimationEventReceiver {
 public:
  // The return value tells the caller whether the name was known; other names are refused and not
  // counted.
  bool OnAnimationEvent(std::string_view m) override {
    if (m != "Ping") return false;
    ++pings;
    return true;
  }
  int pings = 0;
};

TEST_F(EventSystemTest, TemplateListenersOfEventTriggersAndButtons) {
  // Must happen before the template is built, as the template names this component type.
  platform::ComponentFactories::Register(
      "NamedCalls", [](SceneObject& o, const nlohmann::json&, const platform::TemplateContext&) {
        return o.AddComponent<NamedCalls>();
      });
  auto tpl = platform::ObjectTemplate::FromJson(nlohmann::json::parse(R"({"name": "Panel",
    "components": [{"type": "Image"}, {"type": "RectTransform", "sizeDelta": [300, 300]},
      {"type": "EventTrigger", "triggers": [
        {"eventID": 4, "calls": [{"target": {"$object": "Flag"}, "method": "SetActive", "bool": false},
                                 {"target": {"$object": ""}, "method": "Ping"},
                                 {"target": {"$object": "Missing"}, "method": "Ping"}]},
        {"eventID": 99, "calls": []}]},
      {"type": "NamedCalls"}],
    "children": [{"name": "Flag"}]})"),
                                                "Panel");
  ASSERT_TRUE(tpl);
  SceneObject* panel = tpl->Instantiate(world, canvasObject);
  ASSERT_NE(panel, nullptr);
  auto* trigger = panel->GetComponent<platform::EventTrigger>();
  ASSERT_NE(trigger, nullptr);
  // The template lists two triggers, but the one with event ID 99 matches no known kind and is
  // left out.
  EXPECT_EQ(trigger->triggers.size(), 1u);
  SceneObject* flag = panel->Find("Flag");
  ASSERT_NE(flag, nullptr);
  Tap(ScreenAt(0, 0));
  EXPECT_FALSE(flag->ActiveSelf());
  // Two entries call Ping, but the one whose target is "Missing" finds no object in the template,
  // so the count is 1.
  EXPECT_EQ(panel->GetComponent<NamedCalls>()->pings, 1);
}

}  // namespace
