// UIHelper's layout family: control states, button sprites, dropdown options, rectangles resized
// around their pivot, layers, layout rebuilds and the delayed scroll setters, animation
// controllers and their events, mesh shapes, the chart graphics and the formation-card pool; and
// the table the scripts see, from a real VM.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/app/assets/AssetFixture.h"
#include "app/audio/ButtonAudioComponent.h"
#include "app/cache/SceneObjectPool.h"
#include "platform_api/anim/AnimationEvents.h"
#include "platform_api/anim/Animator.h"
#include "match_view/grounds/Follow3DObject.h"
#include "platform_api/render/Renderers.h"
#include "platform_api/script/ScriptMath.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/DiamondChart.h"
#include "platform_api/ui/Dropdown.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/Layout.h"
#include "platform_api/ui/PolygonChart.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/ScrollRect.h"
#include "platform_api/ui/Slider.h"
#include "platform_api/ui/Text.h"
#include "platform_api/ui/Toggle.h"
#include "tests/ui/ToolkitVm.h"
#include "ui/binding/AnimEvent.h"
#include "ui/script_api/UIHelperLayout.h"

namespace ui {
namespace {

namespace H = UIHelper;
using app::test::AssetWorld;
using app::test::PngBytes;
using platform::RectTransform;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

// Two layers; "glow" plays a clip named like a state of the second layer only, and "open" ends
// with the event its AnimEvent answers.
const char* kPanel = R"({
  "parameters": [{"name": "Open", "type": "trigger"}],
  "states": [
    {"name": "idle", "loop": true, "clip": {"name": "idle", "length": 1}},
    {"name": "open", "clip": {"name": "open", "length": 0.5,
                              "events": [{"time": 0.5, "function": "AnimEndEvent"}]}},
    {"name": "spin", "loop": true, "clip": {"name": "spin", "length": 0.25}},
    {"name": "glow", "clip": {"name": "pulse", "length": 2}}],
  "transitions": [{"from": "idle", "to": "open", "trigger": "Open"}],
  "layers": [{"name": "Glow", "states": [
    {"name": "pulse", "loop": true, "clip": {"name": "pulse", "length": 2}}]}]
})";

// Builders shared by the tests below. They return raw pointers to objects and components living in
// the fixture's world, and a test changes those directly before calling the helper under test.
class UIHelperLayoutTest : public AssetWorld {
 protected:
  // Gives a new object an animator running the kPanel controller. A failed parse leaves the
  // animator without a controller, and the parser's message then appears in the test failure.
  platform::Animator* Animated(const char* name, SceneObject* parent = nullptr) {
    auto* a = Obj(name, parent)->AddComponent<platform::Animator>();
    std::string error;
    a->SetController(platform::AnimatorController::Parse(kPanel, "UI/panel.controller", &error));
    EXPECT_TRUE(a->Controller()) << error;
    m_w.World().Step(0);  // started: the next fixed step advances it
    return a;
  }
  // World frames of 1/60 s (one fixed step each); the fixed steps taken.
  std::int64_t Steps(int n) {
    auto& time = m_w.World().GetTime();
    const std::int64_t before = time.FixedStepCount();
    for (int i = 0; i < n; ++i) m_w.World().Step(1.0 / 60.0);
    // The steps are counted from the world's clock, so callers can work out expected animation
    // times from the steps that really ran.
    return time.FixedStepCount() - before;
  }
  SceneObject* Obj(const char* name, SceneObject* parent = nullptr) {
    return m_w.World().CreateObject(name, parent);
  }
  // Makes an object with a layout rectangle. While the anchors coincide, the size delta is the
  // size itself; a test that stretches the anchors afterwards gets the anchor span added to it.
  RectTransform* RectObj(const char* name, SceneObject* parent, Vector2 size) {
    auto* rt = Obj(name, parent)->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
  }
  // A 200 x 200 view over 600 x 600 content, scrolling the ways asked.
  platform::ScrollRect* Scroll(bool horizontal, bool vertical) {
    // The content is 400 larger than the view in both directions. That overhang is what a
    // normalised position is a fraction of, so without it the positions could not be told apart.
    RectTransform* view = RectObj("View", nullptr, {200, 200});
    RectTransform* content = RectObj("Content", &view->GetObject(), {600, 600});
    auto* s = view->GetObject().AddComponent<platform::ScrollRect>();
    s->SetContent(content);
    s->horizontal = horizontal;
    s->vertical = vertical;
    s->movementType = platform::MovementType::Clamped;
    return s;
  }
  // A scrollbar on its own object. Tests use it alone or attach it to a scroll view.
  platform::Scrollbar* Bar(const char* name) {
    return Obj(name)->AddComponent<platform::Scrollbar>();
  }
};

// Growth is shared between the edges according to the pivot. In the stretched case the width
// starts at 400 - 40 = 360 with offsets 20 and -20. Growing to 400 adds 40, half of it on each
// side, which brings both offsets to 0.
TEST_F(UIHelperLayoutTest, ResizeKeepsThePivotPointForFixedAndStretchedAnchors) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, newSize;
    Vector2 offsetMin, offsetMax;  // expected
  };
  // Parent 400 x 200. Offsets are the corners relative to their anchors.
  const Case cases[] = {
      {"pivot lower left: only the right edge moves",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 100},
       {150, 100},
       {0, 0},
       {150, 100}},
      {"centred pivot: both edges by 25",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 100},
       {150, 100},
       {-75, -50},
       {75, 50}},
      {"pivot upper right, shrinking",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {1, 1},
       {100, 100},
       {60, 40},
       {-60, -40},
       {0, 0}},
      {"stretched across the parent's width",
       {0, 0.5f},
       {1, 0.5f},
       {0.5f, 0.5f},
       {-40, 100},
       {400, 100},
       {0, -50},
       {0, 50}},
  };
  RectTransform* p = RectObj("Frame", nullptr, {400, 200});
  for (const Case& c : cases) {
    RectTransform* r = RectObj(c.what, &p->GetObject(), c.sizeDelta);
    r->SetAnchorMin(c.anchorMin);
    r->SetAnchorMax(c.anchorMax);
    r->SetPivot(c.pivot);
    // With the anchored position at zero the pivot lies on its anchor point, so the expected
    // offsets follow from pivot and size alone: for the centred case the lower left is -0.5 * 150
    // = -75 and -0.5 * 100 = -50.
    r->SetAnchoredPosition({0, 0});
    H::SetRectTrSize(r, c.newSize);
    EXPECT_EQ(r->GetRect().Size(), c.newSize) << c.what;
    EXPECT_NEAR(r->OffsetMin().x, c.offsetMin.x, 1e-4f) << c.what;
    EXPECT_NEAR(r->OffsetMin().y, c.offsetMin.y, 1e-4f) << c.what;
    EXPECT_NEAR(r->OffsetMax().x, c.offsetMax.x, 1e-4f) << c.what;
    EXPECT_NEAR(r->OffsetMax().y, c.offsetMax.y, 1e-4f) << c.what;
  }
  // Nothing is asserted here; the point is that a null rectangle is accepted and the call returns.
  H::SetRectTrSize(nullptr, {1, 1});

  // SetObjHeight: the size delta becomes (rect width, h); stretched anchors widen by their span.
  RectTransform* fixed = RectObj("Fixed", &p->GetObject(), {120, 30});
  // The anchors coincide, so the rectangle is 120 wide and writing (120, 80) changes the height
  // alone.
  H::SetObjHeight(&fixed->GetObject(), 80);
  EXPECT_EQ(fixed->SizeDelta(), (Vector2{120, 80}));
  EXPECT_EQ(H::GetObjWidth(&fixed->GetObject()), 120);
  EXPECT_EQ(H::GetObjHeight(&fixed->GetObject()), 80);
  RectTransform* wide = RectObj("Wide", &p->GetObject(), {-40, 30});
  wide->SetAnchorMin({0, 0.5f});
  wide->SetAnchorMax({1, 0.5f});
  // The rectangle is 400 - 40 = 360 wide before the call. That 360 is written as the size delta,
  // and the parent's 400 comes on top through the anchors, hence the 760 checked below.
  H::SetObjHeight(&wide->GetObject(), 50);
  EXPECT_EQ(wide->SizeDelta(), (Vector2{360, 50}));
  EXPECT_EQ(wide->GetRect().width, 760);
  // An object without a layout rectangle and a null object both measure 0.
  EXPECT_EQ(H::GetObjWidth(Obj("NoRect")), 0);
  EXPECT_EQ(H::GetObjHeight(nullptr), 0);
}

TEST_F(UIHelperLayoutTest, AnchorsOffsetsTransformCopyParentAndSiblingOrder) {
  RectTransform* p = RectObj("Frame", nullptr, {400, 200});
  RectTransform* r = RectObj("R", &p->GetObject(), {100, 100});
  // The maximum goes first, so a minimum above the old maximum is taken as given.
  H::ChangeAnchors(&r->GetObject(), 0.8f, 0.7f, 0.9f, 1.0f);
  // The arguments run minimum x, minimum y, maximum x, maximum y. ChangeOffset below takes its
  // four values in the same order.
  EXPECT_EQ(r->AnchorMin(), (Vector2{0.8f, 0.7f}));
  EXPECT_EQ(r->AnchorMax(), (Vector2{0.9f, 1.0f}));
  H::ChangeOffset(&r->GetObject(), 10, 20, -30, -40);
  EXPECT_EQ(r->OffsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(r->OffsetMax(), (Vector2{-30, -40}));

  // The source gets a different value for each property, so one left out by the copy, or copied to
  // the wrong place, shows in the checks.
  RectTransform* src = RectObj("Src", &p->GetObject(), {50, 60});
  src->SetAnchorMin(r->AnchorMin());
  src->SetAnchorMax(r->AnchorMax());
  src->GetTransform().SetLocalEulerAngles({0, 0, 30});
  src->GetTransform().SetLocalScale({2, 2, 1});
  src->SetAnchoredPosition3D({5, 6, 7});
  // Setting the offsets moves the rectangle and so replaces the x and y of the anchored position
  // set just before. Only its z of 7 survives, which is why the copy is checked for z and offsets
  // and not for 5 and 6.
  src->SetOffsetMin({1, 2});
  src->SetOffsetMax({3, 4});
  H::SetTransform(&r->GetObject(), src);
  EXPECT_EQ(r->GetTransform().LocalScale(), (Vector3{2, 2, 1}));
  EXPECT_NEAR(r->GetTransform().LocalEulerAngles().z, 30, 1e-3f);
  EXPECT_EQ(r->AnchoredPosition3D().z, 7);
  EXPECT_EQ(r->OffsetMin(), src->OffsetMin());
  EXPECT_EQ(r->OffsetMax(), src->OffsetMax());
  // A null source is accepted and must leave the call without effect on the test's flow.
  H::SetTransform(&r->GetObject(), nullptr);

  H::SetLocalPosition(&r->GetObject(), {1, 2, 3});
  EXPECT_EQ(r->GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
  H::SetRotation(&r->GetObject(), {0, 90, 0});
  EXPECT_NEAR(r->GetTransform().LocalEulerAngles().y, 90, 1e-3f);
  H::SetLocalScaleValue(&r->GetObject(), 3, 4, 5);
  EXPECT_EQ(r->GetTransform().LocalScale(), (Vector3{3, 4, 5}));

  // SetParent keeps the world position.
  SceneObject* holder = Obj("Holder");
  holder->GetTransform().SetPosition({100, 0, 0});
  SceneObject* item = &RectObj("Item", nullptr, {10, 10})->GetObject();
  item->GetTransform().SetPosition({30, 40, 0});
  // The holder stands at x = 100, so keeping the item at world x = 30 needs a local x of 30 - 100
  // = -70. A parent change that kept the local position would move the item to 130.
  H::SetParent(item, holder);
  EXPECT_EQ(item->Parent(), holder);
  EXPECT_EQ(item->GetTransform().Position(), (Vector3{30, 40, 0}));
  EXPECT_EQ(item->GetTransform().LocalPosition(), (Vector3{-70, 40, 0}));
  SceneObject* bare = Obj("NoRect");
  H::SetParent(bare, holder);  // no layout rectangle: nothing
  EXPECT_EQ(bare->Parent(), nullptr);

  // Sibling order; indexes outside the children are clamped by the platform.
  SceneObject* list = Obj("List");
  std::vector<SceneObject*> kids;
  for (const char* n : {"a", "b", "c", "d"}) kids.push_back(Obj(n, list));
  // The order goes from a b c d to b c d a, then d b c a once d is put at the head, then b c d a
  // again with d at index 2. The out-of-range 99 lands on the last place, 3, and -5 on the first.
  H::PutObjIntTail(kids[0]);
  EXPECT_EQ(kids[0]->SiblingIndex(), 3);
  H::PutObjInHead(kids[3]);
  EXPECT_EQ(kids[3]->SiblingIndex(), 0);
  H::PutObjInIndex(kids[3], 2);
  EXPECT_EQ(kids[3]->SiblingIndex(), 2);
  H::PutObjInIndex(kids[3], 99);
  EXPECT_EQ(kids[3]->SiblingIndex(), 3);
  H::PutObjInIndex(kids[3], -5);
  EXPECT_EQ(kids[3]->SiblingIndex(), 0);
  // A null object must be ignored here too.
  H::PutObjInIndex(nullptr, 1);
}

TEST_F(UIHelperLayoutTest, TogglesButtonsAndSliders) {
  SceneObject* o = Obj("Toggle");
  auto* toggle = o->AddComponent<platform::Toggle>();
  auto* check = Obj("Check", o)->AddComponent<platform::Image>();
  toggle->SetCheckGraphic(check);
  std::vector<bool> events;
  // Records each change event, so the checks cover how often the event ran as well as the final
  // state.
  toggle->OnValueChanged().AddListener([&](bool b) { events.push_back(b); });
  H::SetToggleIsOn(o, true);
  EXPECT_TRUE(H::GetToggleIsOn(o));
  EXPECT_TRUE(toggle->IsEnabled());
  H::SetToggleIsOn(o, true);  // unchanged: no second event
  EXPECT_EQ(events, (std::vector<bool>{true}));
  // This helper drives two things together: disabling also turns the toggle off, and enabling
  // turns it on again. SetToggleIsOn above changes the value only and leaves the component
  // enabled.
  H::SetToggleEnabled(o, false);
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(toggle->IsEnabled());
  H::SetToggleEnabled(o, true);
  EXPECT_TRUE(toggle->IsOn() && toggle->IsEnabled());
  H::SetToggleInteractable(o, false);
  EXPECT_FALSE(toggle->Interactable());
  SceneObject* g = Obj("Group");
  auto* group = g->AddComponent<platform::ToggleGroup>();
  H::SetToggleGroup(o, g);
  EXPECT_EQ(toggle->Group(), group);
  // The object passed has no group component, so the toggle keeps the group it already had instead
  // of losing it.
  H::SetToggleGroup(o, Obj("NoGroup"));
  EXPECT_EQ(toggle->Group(), group);
  // A null object and one without a toggle both read as off.
  EXPECT_FALSE(H::GetToggleIsOn(nullptr));
  EXPECT_FALSE(H::GetToggleIsOn(g));

  SceneObject* b = Obj("Button");
  auto* button = b->AddComponent<platform::Button>();
  // Interactable and enabled are separate states of the button: the first call leaves the
  // component on but refuses input, and SetButtonAble switches the component itself.
  H::SetButtonInteractable(b, false);
  EXPECT_FALSE(button->Interactable());
  H::SetButtonAble(b, false);
  EXPECT_FALSE(button->IsEnabled());
  // An id of 0 means no sound, so no audio component may be added.
  H::AddButtonClickEvent(b, 0);
  EXPECT_EQ(b->GetComponent<app::ButtonAudioComponent>(), nullptr);
  H::AddButtonClickEvent(b, 7);
  H::AddButtonClickEvent(b, 9);  // the same component, new id
  // The second id must overwrite the first on the existing component. Components piling up with
  // each call would leave the old id 7 active beside 9.
  ASSERT_EQ(b->GetComponents<app::ButtonAudioComponent>().size(), 1u);
  EXPECT_EQ(b->GetComponent<app::ButtonAudioComponent>()->m_AudioID, 9);

  auto* slider = Obj("Slider")->AddComponent<platform::Slider>();
  // The value lies inside the slider's range and is written straight through the object that holds
  // the component.
  H::SetSliderValue(&slider->GetObject(), 0.25f);
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
}

TEST_F(UIHelperLayoutTest, SpriteSwapReplacesOneSlotOfSpriteSwapButtonsOnly) {
  // The file is stored with its extension, while the helpers below are given the path without it.
  Packaged("UI/Btn/press.png", PngBytes(4, 4));
  SceneObject* b = Obj("Button");
  auto* image = b->AddComponent<platform::Image>();
  auto* button = b->AddComponent<platform::Button>();
  button->transition = platform::SelectionTransition::SpriteSwap;
  // A marker sprite placed in each slot. Comparing a slot's pointer with it shows whether the
  // helper wrote there. It is 2 wide and the packaged one 4, so their widths tell them apart as
  // well.
  const auto keep = platform::Sprite::Create(std::make_shared<platform::Texture2D>(2, 2),
                                             {0, 0, 2, 2}, {0.5f, 0.5f});
  button->spriteState = {keep, keep, keep};
  struct Case {
    int typeIndex;
    bool highlighted, pressed, disabled;  // replaced?
  };
  const Case cases[] = {
      {1, false, false, false}, {5, false, false, false}, {0, false, false, false},
      {3, false, true, false},  {2, true, true, false},   {4, true, true, true},
  };
  // The sprite state is not reset between rows, so the expectations add up: 3 replaces pressed, 2
  // then adds highlighted, and 4 adds disabled. The rows that must change nothing come first, and
  // reordering them would break the table.
  for (const Case& c : cases) {
    H::SetButtonSpriteSwap(b, "UI/Btn/press", c.typeIndex);
    EXPECT_EQ(button->spriteState.highlightedSprite != keep, c.highlighted) << c.typeIndex;
    EXPECT_EQ(button->spriteState.pressedSprite != keep, c.pressed) << c.typeIndex;
    EXPECT_EQ(button->spriteState.disabledSprite != keep, c.disabled) << c.typeIndex;
  }
  ASSERT_NE(button->spriteState.pressedSprite, nullptr);
  // The width of 4 shows that the slot holds the packaged sprite; being different from the marker
  // would not prove that.
  EXPECT_EQ(button->spriteState.pressedSprite->GetRect().width, 4);
  // A missing sprite changes nothing.
  button->spriteState = {keep, keep, keep};
  // The slots were filled with the marker again just before, so an unresolved path that cleared
  // the slot would be noticed.
  H::SetButtonSpriteSwap(b, "UI/Btn/none", 3);
  EXPECT_EQ(button->spriteState.pressedSprite, keep);
  // This one sets the sprite of the button's image and not a slot of its sprite state.
  H::SetButtonImage(b, "UI/Btn/press");
  ASSERT_NE(image->GetSprite(), nullptr);
  EXPECT_EQ(image->GetSprite()->GetRect().width, 4);

  // A colour-tint button is left alone.
  SceneObject* t = Obj("Tint");
  auto* tintImage = t->AddComponent<platform::Image>();
  auto* tint = t->AddComponent<platform::Button>();
  // The transition is left at its default here, and both helpers check it before they write. The
  // slot and the image therefore stay empty.
  H::SetButtonSpriteSwap(t, "UI/Btn/press", 3);
  H::SetButtonImage(t, "UI/Btn/press");
  EXPECT_EQ(tint->spriteState.pressedSprite, nullptr);
  EXPECT_EQ(tintImage->GetSprite(), nullptr);
}

// The option helpers take zero-based indexes. Adding selects the new option when its text equals
// the second text given, and each selection that changes the value reports its index once.
TEST_F(UIHelperLayoutTest, DropdownOptionsAppendSelectAndIgnoreBadIndexes) {
  SceneObject* o = Obj("Dropdown");
  auto* dd = o->AddComponent<platform::Dropdown>();
  auto* caption = Obj("Label", o)->AddComponent<platform::Text>();
  dd->SetCaptionText(caption);
  std::vector<int> events;
  dd->OnValueChanged().AddListener([&](int v) { events.push_back(v); });
  auto texts = [&] {
    std::vector<std::string> out;
    for (const auto& opt : dd->Options()) out.push_back(opt.text);
    return out;
  };
  // "A" is not the wanted text "B", so it is only appended and no event runs.
  H::AddDropdownOption(o, "A", "B");
  H::AddDropdownOption(o, "B", "B");  // selected: the event runs
  EXPECT_EQ(texts(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(dd->Value(), 1);
  EXPECT_EQ(events, (std::vector<int>{1}));
  EXPECT_EQ(caption->GetText(), "B");

  // Renaming goes to the option list alone. Option 1 is the selected one, yet the caption still
  // shows the old "B" after both calls.
  H::UpdateDropdownText(o, 0, "a");  // in range: renamed, caption not refreshed
  H::UpdateDropdownText(o, 1, "b");
  EXPECT_EQ(caption->GetText(), "B");
  // Index 2 equals the count of two, which is the first index that appends instead of renaming.
  H::UpdateDropdownText(o, 2, "C");  // at the count: appended, not selected
  EXPECT_EQ(texts(), (std::vector<std::string>{"a", "b", "C"}));
  EXPECT_EQ(dd->Value(), 1);
  // The index only has to be past the end: 7 does not leave a gap, and the option becomes number
  // 3, the next free place. The value follows to 3 and the second event is recorded.
  H::UpdateDropdownText(o, 7, " ");  // appended, and a single blank selects it
  EXPECT_EQ(dd->Value(), 3);
  EXPECT_EQ(events, (std::vector<int>{1, 3}));
  // A negative index neither renames nor appends, so the count stays at four.
  H::UpdateDropdownText(o, -1, "x");
  EXPECT_EQ(dd->Options().size(), 4u);

  // With four options the last valid index is 3, so 4 and -1 are both ignored.
  H::RemoveDropdownOption(o, 4);
  H::RemoveDropdownOption(o, -1);
  EXPECT_EQ(dd->Options().size(), 4u);
  H::RemoveDropdownOption(o, 0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"b", "C", " "}));
  // A null dropdown object is accepted.
  H::AddDropdownOption(nullptr, "x", "x");
}

TEST_F(UIHelperLayoutTest, LayerGoesToTheWholeSubtreeAndUnknownNamesWarnOnce) {
  SceneObject* root = Obj("Root");
  SceneObject* a = Obj("A", root);
  SceneObject* hidden = Obj("Hidden", a);
  // An inactive object with a child below it: the layer has to reach both, so the walk must not
  // stop at inactive objects.
  hidden->SetActive(false);
  SceneObject* deep = Obj("Deep", hidden);
  H::SetUILayer(root, "UI");
  for (SceneObject* o : {root, a, hidden, deep}) EXPECT_EQ(o->Layer(), 5) << o->Name();
  // Earlier output is dropped so that the count below covers the next call alone.
  m_console.Clear();
  H::SetUILayer(root, "NoSuchLayer");
  for (SceneObject* o : {root, a, hidden, deep}) EXPECT_EQ(o->Layer(), 5) << o->Name();
  // The subtree has four objects but the unknown name may be reported once only, and the loop
  // above shows that the old layer 5 stays on all of them.
  ASSERT_EQ(m_console.lines.size(), 1u);
  EXPECT_EQ(m_console.lines[0].kind, platform::LogKind::Warning);
  EXPECT_NE(m_console.lines[0].text.find("NoSuchLayer"), std::string::npos);
  H::SetUILayer(nullptr, "UI");
}

TEST_F(UIHelperLayoutTest, HudTargetIsTheFollowedObject) {
  SceneObject* hud = Obj("Hud");
  auto* follow = hud->AddComponent<matchview::Follow3DObject>();
  SceneObject* player = Obj("Player");
  H::SetHUDTarget(hud, player);
  EXPECT_EQ(follow->Target(), player);
  H::SetHUDTarget(hud, nullptr);  // a missing target changes nothing
  EXPECT_EQ(follow->Target(), player);
  SceneObject* other = Obj("Other");
  // Neither an object without the follow component nor a null one can take a target. The last
  // check shows that the first HUD is not affected by these calls.
  H::SetHUDTarget(Obj("NoFollow"), other);
  H::SetHUDTarget(nullptr, other);
  EXPECT_EQ(follow->Target(), player);
}

// Covers two kinds of refresh. The fitter and the immediate rebuild must show their result before
// any frame runs, while the bar value arrives only after the frame ends it waits for.
TEST_F(UIHelperLayoutTest, SizeFitterAndLayoutRebuildsNowAndAfterTwoFrameEnds) {
  SceneObject* bar = Obj("Bar");
  auto* text = bar->AddComponent<platform::Text>();
  text->SetText("Notice text that is wide");
  auto* fitter = bar->AddComponent<platform::ContentSizeFitter>();
  fitter->horizontalFit = platform::FitMode::PreferredSize;
  // The width starts at 10, far below what the text needs, so the growth can only come from the
  // fitter.
  text->GetRectTransform().SetSizeDelta({10, 10});
  // No frame runs between this call and the checks, so the fitting has to happen inside the call.
  H::SetSizeFitter(bar);
  const float fitted = text->GetRectTransform().SizeDelta().x;
  EXPECT_GT(fitted, 10);
  EXPECT_NEAR(fitted, text->PreferredWidth(), 1e-3f);
  // The refresh must leave the object active, however it is brought about.
  EXPECT_TRUE(bar->ActiveSelf());

  // A vertical group with padding, rebuilt at once and after two end-of-frame waits.
  RectTransform* panel = RectObj("Panel", nullptr, {200, 400});
  auto* group = panel->GetObject().AddComponent<platform::VerticalLayoutGroup>();
  // With the group neither stretching nor controlling heights, the row keeps its own 50, which the
  // position below depends on.
  group->childForceExpandHeight = false;
  group->childControlHeight = false;
  RectTransform* row = RectObj("Row", &panel->GetObject(), {200, 50});
  // The four values run left, right, top, bottom. They all differ, so two swapped sides would be
  // seen.
  H::SetLayoutPadding(&panel->GetObject(), 1, 2, 30, 4);
  const platform::RectOffset pad = group->Padding();
  EXPECT_EQ((std::vector<int>{pad.left, pad.right, pad.top, pad.bottom}),
            (std::vector<int>{1, 2, 30, 4}));
  H::UpdateLayoutImmediate(&panel->GetObject());
  // The panel is 400 high, so its top edge is 200 above its centre. Take off 30 of top padding and
  // 25 for half the row, and the row's centre is at 145.
  EXPECT_NEAR(row->GetTransform().LocalPosition().y, 200 - 30 - 25, 1e-3f);

  auto* grid = Obj("Grid")->AddComponent<platform::GridLayoutGroup>();
  H::SetLayoutSpacing(&grid->GetObject(), 6, 8);
  EXPECT_EQ(grid->spacing, (Vector2{6, 8}));

  // The bar value after the group's refresh: off, a frame end, on, two more frame ends.
  platform::ScrollRect* scroll = Scroll(false, true);
  // Starts at the far end so that reaching 0.25 later is a visible change.
  scroll->SetVerticalNormalizedPosition(1);
  H::updatePanelLayoutAndSetBarValue(&panel->GetObject(), &scroll->GetObject(), 0.25f);
  // The group is switched off within the call itself and comes back on after the first frame end,
  // which makes it lay out afresh. The bar value is written later, once that layout has had time
  // to settle.
  EXPECT_FALSE(group->IsEnabled());
  Frames(1);
  EXPECT_TRUE(group->IsEnabled());
  // The group is back, but the bar must not have moved yet.
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  Frames(2);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4f);
  // Without a layout group nothing at all happens.
  H::updatePanelLayoutAndSetBarValue(&row->GetObject(), &scroll->GetObject(), 0.75f);
  // Four frames are one more than the whole sequence above needs, so a value that was merely late
  // would still be caught.
  Frames(4);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4f);

  // Canvas groups.
  SceneObject* fade = Obj("Fade");
  auto* cg = fade->AddComponent<platform::CanvasGroup>();
  H::SetCanvasGroupAlpha(fade, 0.3f);
  EXPECT_FLOAT_EQ(cg->alpha, 0.3f);
  // The component is gone once a frame has passed. The second call then finds none to remove and
  // must accept that.
  H::RemoveCanvasGroup(fade);
  Frames(1);
  EXPECT_EQ(fade->GetComponent<platform::CanvasGroup>(), nullptr);
  H::RemoveCanvasGroup(fade);
}

// Separates the immediate calls, which fall back to the horizontal axis when the view does not
// scroll vertically, from the delayed one, which knows the vertical scrollbar only.
TEST_F(UIHelperLayoutTest, ScrollValuesNowAndAfterTwoFrameEnds) {
  platform::ScrollRect* neither = Scroll(false, false);
  platform::ScrollRect* both = Scroll(true, true);
  platform::ScrollRect* across = Scroll(true, false);
  both->SetHorizontalNormalizedPosition(0.2f);
  both->SetVerticalNormalizedPosition(0.6f);
  // -1 lies outside the normalised range and so marks "no value": for a view that scrolls neither
  // way, a null object, or an object without a scroll view.
  EXPECT_EQ(H::GetScrollViewBarValue(&neither->GetObject()), -1);
  EXPECT_EQ(H::GetScrollViewBarValue(nullptr), -1);
  EXPECT_EQ(H::GetScrollViewBarValue(Obj("NoScroll")), -1);
  // Both axes scroll and hold different values, so 0.6 rather than 0.2 shows that the vertical one
  // is preferred.
  EXPECT_NEAR(H::GetScrollViewBarValue(&both->GetObject()), 0.6f, 1e-4f);
  H::SetScrollViewBarValue(&both->GetObject(), 0.1f);
  EXPECT_NEAR(both->VerticalNormalizedPosition(), 0.1f, 1e-4f);
  // Setting the vertical position must leave the horizontal one where it was.
  EXPECT_NEAR(both->HorizontalNormalizedPosition(), 0.2f, 1e-4f);
  // This view scrolls sideways only, so the same pair of helpers now writes and reads the
  // horizontal position.
  H::SetScrollViewBarValue(&across->GetObject(), 0.7f);
  EXPECT_NEAR(H::GetScrollViewBarValue(&across->GetObject()), 0.7f, 1e-4f);

  // The delayed setter acts only on a vertical scrollbar, two frame ends later.
  platform::Scrollbar* vbar = Bar("VBar");
  platform::Scrollbar* hbar = Bar("HBar");
  both->SetVerticalScrollbar(vbar);
  across->SetHorizontalScrollbar(hbar);
  // A frame lets the newly attached bars settle against their views, so the value remembered next
  // is a stable reference.
  Frames(1);
  const float hBefore = hbar->Value();
  H::SetScrollViewBarValueDelay(&both->GetObject(), 0.9f);
  H::SetScrollViewBarValueDelay(&across->GetObject(), 0.1f);
  Frames(1);
  // One frame end has passed and the setter waits for two, so the value must not be there yet.
  EXPECT_NE(vbar->Value(), 0.9f);
  Frames(1);
  EXPECT_FLOAT_EQ(vbar->Value(), 0.9f);
  // The 0.1 asked of the horizontal view was dropped, unlike with the immediate setter.
  EXPECT_FLOAT_EQ(hbar->Value(), hBefore);

  platform::Scrollbar* bar = Bar("Plain");
  H::SetScrollbarValue(&bar->GetObject(), 0.4f);
  EXPECT_FLOAT_EQ(H::GetScrollbarValue(&bar->GetObject()), 0.4f);
  // A missing scrollbar reads as 0, not as the -1 used for a missing scroll view.
  EXPECT_EQ(H::GetScrollbarValue(nullptr), 0);
  // Cleared so that the logged value can only come from the delayed setter, which writes it to the
  // log when called.
  m_console.Clear();
  H::SetScrollbarValueDelay(&bar->GetObject(), 0.75f);
  EXPECT_TRUE(m_console.Has("0.75", platform::LogKind::Log));
  Frames(1);
  EXPECT_FLOAT_EQ(bar->Value(), 0.4f);
  Frames(1);
  EXPECT_FLOAT_EQ(bar->Value(), 0.75f);
  // Destroyed before the wait ends: nothing happens.
  platform::Scrollbar* gone = Bar("Gone");
  // Both kinds of delayed setter are left pending while their targets are destroyed. The three
  // frames that follow run past the end of the wait, so a continuation that still used its target
  // would do so here.
  H::SetScrollbarValueDelay(&gone->GetObject(), 0.5f);
  H::SetScrollViewBarValueDelay(&both->GetObject(), 0.3f);
  gone->GetObject().Destroy();
  both->GetObject().Destroy();
  Frames(3);

  // Switches the component off; the object itself is not checked.
  H::SetScrollRectEnable(&across->GetObject(), false);
  EXPECT_FALSE(across->IsEnabled());
}

TEST_F(UIHelperLayoutTest, MeshShapesAndChartValues) {
  SceneObject* m = Obj("Mesh");
  auto* filter = m->AddComponent<platform::MeshFilter>();
  const std::vector<Vector3> quad{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  // The corners are given in order around the square. The two triangles 0 1 2 and 0 2 3 share the
  // diagonal from corner 0 to corner 2.
  H::DrawSquare(m, quad);
  ASSERT_NE(filter->mesh, nullptr);
  EXPECT_EQ(filter->mesh->vertices, quad);
  EXPECT_EQ(filter->mesh->triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
  // Drawing again replaces the earlier shape, so the fourth vertex and the second triangle are
  // gone.
  H::DrawTriangle(m, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_EQ(filter->mesh->vertices.size(), 3u);
  EXPECT_EQ(filter->mesh->triangles, (std::vector<int>{0, 1, 2}));

  // The polygon: SetPolygonValue stores raw values without redrawing; SetPolygon6Value caps them
  // and redraws.
  SceneObject* p = Obj("Radar");
  auto* poly = p->AddComponent<platform::PolygonChart>();
  poly->GetRectTransform().SetSizeDelta({200, 200});
  poly->VerticesDistances.assign(6, 0.5f);
  // A copy, not a reference: the chart is redrawn further down, and the old corner positions are
  // needed for comparison.
  const platform::UiMesh before = poly->GetMesh();
  const int builds = poly->MeshBuildCount();
  ASSERT_EQ(before.vertices.size(), 7u);  // the centre and six corners
  // Five values go in, so the sixth distance keeps its 0.5. The 1.5 is stored as it is, without a
  // cap.
  H::SetPolygonValue(p, 1.5f, 1, 1, 1, 1);
  EXPECT_EQ(poly->VerticesDistances, (std::vector<float>{1.5f, 1, 1, 1, 1, 0.5f}));
  EXPECT_EQ(poly->GetMesh().vertices[1].position, before.vertices[1].position);
  // Reading the mesh builds it only when it is marked as changed, so an equal count proves that
  // the raw setter did not mark it.
  EXPECT_EQ(poly->MeshBuildCount(), builds);
  // Values above 1 are cut to 1, here the 1.5 and the 2; the others pass unchanged.
  H::SetPolygon6Value(p, 1.5f, 0.5f, 1, 2, 0.25f, 0);
  EXPECT_EQ(poly->VerticesDistances, (std::vector<float>{1, 0.5f, 1, 1, 0.25f, 0}));
  const platform::UiMesh& after = poly->GetMesh();
  // Setting six values costs one rebuild, not one for each.
  EXPECT_EQ(poly->MeshBuildCount(), builds + 1);
  // The chart is 200 wide and high, so its full radius is 100.
  EXPECT_NEAR(after.vertices[1].position.y, 100, 1e-3f);  // vertex 0 points up, full radius
  EXPECT_NEAR(after.vertices[1].position.x, 0, 1e-3f);
  // A shorter distance list takes what it has room for.
  poly->VerticesDistances.assign(3, 0.0f);
  // The list has three places, so the last three of the six values are dropped and the list does
  // not grow.
  H::SetPolygon6Value(p, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f);
  EXPECT_EQ(poly->VerticesDistances, (std::vector<float>{0.1f, 0.2f, 0.3f}));

  SceneObject* d = Obj("Diamond");
  auto* diamond = d->AddComponent<platform::DiamondChart>();
  diamond->GetRectTransform().SetSizeDelta({100, 60});
  // Only two of the four values are given, and the remaining two read as 1.
  H::setUIDiamondGraph(d, {0.5f, 1.0f});
  const float want[] = {0.5f, 1, 1, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(diamond->Value(i), want[i]) << i;
  // The fifth value has no corner to go to and is ignored. The chart is 100 x 60, so a value of 1
  // reaches 50 sideways and 30 up or down.
  H::setUIDiamondGraph(d, {0.25f, 0.5f, 0.75f, 1.0f, 9.0f});
  const platform::UiMesh& dm = diamond->GetMesh();
  // One centre and four corners.
  ASSERT_EQ(dm.vertices.size(), 5u);
  EXPECT_NEAR(dm.vertices[1].position.y, 0.25f * 30, 1e-4f);   // a: up
  EXPECT_NEAR(dm.vertices[2].position.x, 0.5f * 50, 1e-4f);    // b: right
  EXPECT_NEAR(dm.vertices[3].position.y, -0.75f * 30, 1e-4f);  // c: down
  EXPECT_NEAR(dm.vertices[4].position.x, -50, 1e-4f);          // d: left
  H::setUIDiamondGraph(p, {1, 1, 1, 1});                       // no diamond: nothing
}

TEST_F(UIHelperLayoutTest, FormationCardsComeFromThePoolOrAreDestroyedWithoutOne) {
  // The card pool is shared state outside the test's world, so it is emptied first and the case
  // without a pool does not depend on what ran before.
  H::SetFormationCardPool(nullptr);
  EXPECT_EQ(H::GetFormationCard(), nullptr);
  SceneObject* loose = Obj("Card");
  // With no pool to go back to, the card is destroyed.
  H::RecyleFormationCard(loose);
  EXPECT_TRUE(loose->IsDestroying());

  Pack({{"UI/Card.json", R"({"name": "Card", "components": [{"type": "Button"}]})"}});
  SceneObject* parent = Obj("Cards");
  auto* pool = Obj("PoolHost")
                   ->AddComponent<app::SceneObjectPool>(
                       app::SceneObjectPool::Settings{"UI/Card", 2, false, parent});
  // Nothing here registers the pool by hand: creating the component is enough to make it the card
  // pool.
  ASSERT_EQ(H::FormationCardPool(), pool);
  SceneObject* card = H::GetFormationCard();
  ASSERT_NE(card, nullptr);
  // The card is moved away from the pool's parent first, so finding it there again proves that
  // recycling put it back.
  card->SetParent(Obj("Pitch"));
  H::RecyleFormationCard(card);
  EXPECT_FALSE(card->IsDestroying());
  EXPECT_EQ(card->Parent(), parent);
  EXPECT_FALSE(card->ActiveSelf());
  ASSERT_FALSE(pool->mCaching.empty());
  // The returned card is kept inactive at the back of the pool's list, ready to be handed out
  // again.
  EXPECT_EQ(pool->mCaching.back().Get(), card);
  H::RecyleFormationCard(nullptr);
  // Empties the shared pool again, so a later test does not find one that belongs to this test's
  // world.
  H::SetFormationCardPool(nullptr);
}

// The helpers use two units of time. SetAnimTime takes seconds, while AnimatorReplay and the state
// query use normalised time, where 1 is a full run of the clip and higher values count loops.
TEST_F(UIHelperLayoutTest, AnimatorDoorsPlaySetTimeReplayAndCheckTheClip) {
  platform::Animator* a = Animated("Panel");
  SceneObject* o = &a->GetObject();
  auto state = [&](int layer) { return std::string(a->GetCurrentAnimatorStateInfo(layer).Name()); };
  EXPECT_TRUE(H::CheckAnimState(o, "idle"));
  H::PlayAnimationByTrigger(o, "Open");
  // The trigger stays set until a step evaluates the transitions, so the state changes only with
  // the step below.
  EXPECT_TRUE(a->IsTriggerSet("Open"));
  // Exactly one step is required here, because the time expected of the second layer further down
  // includes it.
  ASSERT_EQ(Steps(1), 1);
  EXPECT_TRUE(H::CheckAnimState(o, "open"));
  EXPECT_FALSE(H::CheckAnimState(o, "idle"));

  // Normalised time counts the loops, through SetAnimTime and through the World's steps.
  H::PlayAnimationByName(o, "spin");
  EXPECT_EQ(state(0), "spin");
  EXPECT_FLOAT_EQ(H::GetCurrentAnimatorStateInfo(a, 0), 0.0f);
  H::SetAnimTime(o, "spin", 0.625f);
  // 0.625 s of a clip that lasts 0.25 s is two and a half loops. The whole loops are kept and not
  // cut down to 0.5.
  EXPECT_FLOAT_EQ(H::GetCurrentAnimatorStateInfo(a, 0), 2.5f);
  const auto steps = Steps(15);
  // Fifteen steps are a quarter of a second, one more loop of this clip, so the value goes from
  // 2.5 to 3.5.
  EXPECT_NEAR(H::GetCurrentAnimatorStateInfo(a, 0), 2.5 + steps / 60.0 / 0.25, 1e-4);
  // The second layer has moved by every step and by SetAnimTime's advance, at its own length.
  EXPECT_NEAR(H::GetCurrentAnimatorStateInfo(a, 1), ((steps + 1) / 60.0 + 0.625) / 2, 1e-4);
  H::SetAnimTime(o, "spin", 0.0f);
  EXPECT_FLOAT_EQ(H::GetCurrentAnimatorStateInfo(a, 0), 0.0f) << "from the start again";

  // Replay: the state named like layer 0's first clip, wherever it is, at the given time.
  H::SetAnimTime(o, "spin", 0.1f);
  // 0.1 s had put the state at 0.4; the replay sets 0.5 outright and does not add to it.
  H::AnimatorReplay(o, 0.5f);
  EXPECT_EQ(state(0), "spin");
  EXPECT_FLOAT_EQ(H::GetCurrentAnimatorStateInfo(a, 0), 0.5f);
  // Without a time the replay starts from 0.
  H::AnimatorReplay(o);
  EXPECT_FLOAT_EQ(H::GetCurrentAnimatorStateInfo(a, 0), 0.0f);
  H::PlayAnimationByName(o, "glow");
  // The state "glow" plays a clip called "pulse", which is the only way here to see which of the
  // two names is compared.
  EXPECT_TRUE(H::CheckAnimState(o, "pulse")) << "the clip's name counts";
  EXPECT_FALSE(H::CheckAnimState(o, "glow")) << "not the state's";
  // Layer 0 now plays the clip "pulse", and the only state of that name is on layer 1. The replay
  // therefore moves layer 1 to 0.25 and leaves layer 0 in "glow".
  H::AnimatorReplay(o, 0.25f);
  EXPECT_EQ(state(0), "glow");
  EXPECT_EQ(state(1), "pulse");
  EXPECT_FLOAT_EQ(H::GetCurrentAnimatorStateInfo(a, 1), 0.25f);

  // Missing objects, controllers and states.
  H::PlayAnimationByName(o, "nowhere");
  // An unknown state name leaves the current state running.
  EXPECT_EQ(state(0), "glow");
  SceneObject* plain = Obj("Plain");
  SceneObject* bare = Obj("Bare");
  bare->AddComponent<platform::Animator>();
  // Three ways of having nothing to play: no object, no animator, and an animator without a
  // controller. The cast gives the list a common pointer type, which a bare nullptr would prevent.
  for (SceneObject* x : {static_cast<SceneObject*>(nullptr), plain, bare}) {
    H::PlayAnimationByTrigger(x, "Open");
    H::PlayAnimationByName(x, "spin");
    H::SetAnimTime(x, "spin", 1);
    H::AnimatorReplay(x, 0.5f);
    H::AnimatorReplay(x);
    EXPECT_FALSE(H::CheckAnimState(x, "")) << (x ? x->Name() : "null");
    EXPECT_FALSE(H::CheckAnimState(x, "spin"));
  }
  EXPECT_FLOAT_EQ(H::GetCurrentAnimatorStateInfo(nullptr, 0), 0.0f);
  // The controller has layers 0 and 1, so 2 is out of range and reads as 0.
  EXPECT_FLOAT_EQ(H::GetCurrentAnimatorStateInfo(a, 2), 0.0f);
  EXPECT_FLOAT_EQ(H::GetCurrentAnimatorStateInfo(bare->GetComponent<platform::Animator>(), 0),
                  0.0f);
}

TEST_F(UIHelperLayoutTest, SpeedsGoToEveryActiveControllerBelowAndSkipStopsTheParticles) {
  platform::Animator* root = Animated("Fx");
  SceneObject* fx = &root->GetObject();
  platform::Animator* child = Animated("Child", fx);
  platform::Animator* deep = Animated("Deep", &child->GetObject());
  platform::Animator* hidden = Animated("Hidden", fx);
  // Inactive, so neither the speed nor the skip may reach this one.
  hidden->GetObject().SetActive(false);
  auto* sparks = deep->GetObject().AddComponent<platform::ParticleSystem>();
  auto* own = fx->AddComponent<platform::ParticleSystem>();
  sparks->Play();
  own->Play();
  SceneObject* outside = Obj("Outside");
  // A playing system outside the subtree, to show where the skip ends.
  auto* other = outside->AddComponent<platform::ParticleSystem>();
  other->Play();

  H::SetAnimSpeed(&child->GetObject(), 3);
  // The speed goes from the given object downwards, so the parent keeps its own.
  EXPECT_EQ(root->GetSpeed(), 1.0f);
  EXPECT_EQ(child->GetSpeed(), 3.0f);
  EXPECT_EQ(deep->GetSpeed(), 3.0f);
  EXPECT_TRUE(sparks->IsPlaying()) << "speed alone stops nothing";
  H::SkipEffect(fx);
  // Skipping raises the speed to 100 so that the running clips finish almost at once. This also
  // replaces the 3 set above.
  for (platform::Animator* x : {root, child, deep}) EXPECT_EQ(x->GetSpeed(), 100.0f);
  EXPECT_EQ(hidden->GetSpeed(), 1.0f);
  EXPECT_FALSE(sparks->IsPlaying());
  // The particles on the given object itself stop too, not just those on its descendants.
  EXPECT_FALSE(own->IsPlaying());
  EXPECT_TRUE(other->IsPlaying());
  // Both calls accept a null object.
  H::SetAnimSpeed(nullptr, 2);
  H::SkipEffect(nullptr);
}

// Adds a script machine to the fixture. Both bases have a member called Run, as the test
// framework's own class has a private one, so the using declaration picks the one that runs a
// script.
class UIHelperLayoutScriptTest : public UIHelperLayoutTest, protected test::ToolkitVm {
 protected:
  using test::ToolkitVm::Run;
};

TEST_F(UIHelperLayoutScriptTest, SettingValuesRunsTheScriptsBoundEvents) {
  SceneObject* d = Obj("Dropdown");
  d->AddComponent<platform::Dropdown>();
  SceneObject* t = Obj("Toggle");
  t->AddComponent<platform::Toggle>();
  // The scripts refer to these objects as the globals dd and tg.
  Global("dd", d);
  Global("tg", t);
  // Adding "B" selects index 1 and the blank text selects the appended index 2, which gives
  // "1:B,2: ". The second SetToggleIsOn changes nothing, so the toggle reports true once and then
  // false when it is disabled: two events in all.
  EXPECT_EQ(Run("picked = {} UIHelper.AddDropdownEvent(dd, function(i, text) "
                "picked[#picked + 1] = i .. ':' .. text end) "
                "flips = {} UIHelper.SetToggleEvent(tg, function(on) flips[#flips + 1] = on end) "
                "UIHelper.AddDropdownOption(dd, 'A', 'B') UIHelper.AddDropdownOption(dd, 'B', 'B') "
                "UIHelper.UpdateDropdownText(dd, 2, ' ') "
                "UIHelper.SetToggleIsOn(tg, true) UIHelper.SetToggleIsOn(tg, true) "
                "UIHelper.SetToggleEnabled(tg, false) "
                "return table.concat(picked, ',') .. '|' .. tostring(flips[1]) .. "
                "tostring(flips[2]) .. #flips"),
            "1:B,2: |truefalse2");
  // Errors raised inside script callbacks are collected here, so an empty list shows that the
  // handlers ran through.
  EXPECT_TRUE(errors.empty());
}

// The receiver has one shared slot for hiding and for the end of the animation, and one each for
// the two node actions. Setting a slot again replaces its handler and does not add a second.
TEST_F(UIHelperLayoutScriptTest, AnimationEventHandlersAreReplacedAndCleared) {
  SceneObject* holder = Obj("Holder");
  SceneObject* fx = Obj("Fx", holder);
  auto* receiver = fx->AddComponent<AnimEvent>();
  // This handler must never run, since the next line takes over its slot.
  H::SetAnimationOnHide(fx, Counter("hide"));
  H::SetAnimEndEvent(fx, Counter("end"));  // replaces onHide: only the later one runs
  H::SetAnimationNodeAction(fx, Counter("node"));
  H::SetAnimationNodeAction2(fx, Counter("node2"));
  H::SetAnimationNodeAction2(fx, Counter("node2b"));
  for (const char* method : {"NodeAction", "NodeAction2", "AnimEndEvent", "HideThis"})
    EXPECT_EQ(platform::SendAnimationEvent(*fx, method), 1) << method;
  EXPECT_FALSE(holder->ActiveSelf());  // HideThis hid the parent
  holder->SetActive(true);
  EXPECT_EQ(Hits("hide"), 0);
  // Two hits, as both AnimEndEvent and HideThis call the shared handler.
  EXPECT_EQ(Hits("end"), 2);
  EXPECT_EQ(Hits("node"), 1);
  EXPECT_EQ(Hits("node2"), 0);
  // Of the two handlers given to the second node slot only the later one ran.
  EXPECT_EQ(Hits("node2b"), 1);
  H::ClearAnimationNodeAction(fx);
  EXPECT_FALSE(static_cast<bool>(receiver->nodeAction));
  // Calling the receiver with an empty slot must be harmless, and the count stays at 1.
  receiver->NodeAction();
  EXPECT_EQ(Hits("node"), 1);
  // From a script; an object without the receiver does not get one.
  Global("fx", fx);
  SceneObject* plain = Obj("Plain");
  Global("plain", plain);
  // Both calls come from a script. The first replaces the "end" handler, and the second meets an
  // object without a receiver and does nothing.
  EXPECT_EQ(Run("UIHelper.SetAnimationOnHide(fx, Hit('script')) "
                "UIHelper.SetAnimationOnHide(plain, Hit('none')) return 1"),
            "1");
  receiver->AnimEndEvent();
  EXPECT_EQ(Hits("script"), 1);
  EXPECT_EQ(plain->GetComponent<AnimEvent>(), nullptr);
  // A nil function installs a binding that never calls.
  EXPECT_EQ(Run("UIHelper.SetAnimEndEvent(fx, nil) return 1"), "1");
  receiver->AnimEndEvent();
  // The count stays at 1, so the nil binding has taken the place of the earlier script handler,
  // and the call raised no error.
  EXPECT_EQ(Hits("script"), 1);
  EXPECT_TRUE(errors.empty());
}

// Runs the whole chain: the trigger starts the clip, the clip's event at 0.5 s reaches the
// receiver by its function name, and the receiver calls the script function.
TEST_F(UIHelperLayoutScriptTest, ClipEventsReachTheLaterHideHandlerAndTheDoorsTakeScriptValues) {
  platform::Animator* a = Animated("Panel");
  SceneObject* o = &a->GetObject();
  o->AddComponent<AnimEvent>();
  Global("panel", o);
  EXPECT_EQ(Run("UIHelper.SetAnimationOnHide(panel, Hit('hide')) "
                "UIHelper.SetAnimEndEvent(panel, Hit('end')) "
                "UIHelper.PlayAnimationByTrigger(panel, 'Open') return 1"),
            "1");
  Steps(20);
  EXPECT_EQ(Hits("end"), 0) << "a third of a second: the clip of half a second still plays";
  // Fifty steps in all are about 0.83 s, past the event at 0.5 s.
  Steps(30);
  EXPECT_EQ(Hits("end"), 1) << "the clip's end event";
  EXPECT_EQ(Hits("hide"), 0) << "replaced";
  Steps(30);
  EXPECT_EQ(Hits("end"), 1) << "a clip without loop sends once";

  // The values in order: 0.625 s gives 2.5 loops, the replay sets 0.5, a nil time counts as 0, and
  // so does one left out, although the state stood at 0.4 by then. The last two show that a nil
  // object gives false and a nil animator 0.
  EXPECT_EQ(Run("local a = panel:GetComponent('Animator') "
                "UIHelper.SetAnimTime(panel, 'spin', 0.625) "
                "local t = {UIHelper.GetCurrentAnimatorStateInfo(a, 0)} "
                "UIHelper.AnimatorReplay(panel, 0.5) t[#t + 1] = "
                "UIHelper.GetCurrentAnimatorStateInfo(a, 0) "
                "UIHelper.AnimatorReplay(panel, nil) t[#t + 1] = "
                "UIHelper.GetCurrentAnimatorStateInfo(a, 0) "
                "UIHelper.SetAnimTime(panel, 'spin', 0.1) UIHelper.AnimatorReplay(panel) "
                "t[#t + 1] = UIHelper.GetCurrentAnimatorStateInfo(a, 0) "
                "t[#t + 1] = tostring(UIHelper.CheckAnimState(panel, 'spin')) "
                "t[#t + 1] = tostring(UIHelper.CheckAnimState(nil, 'spin')) "
                "t[#t + 1] = UIHelper.GetCurrentAnimatorStateInfo(nil, 0) "
                "return table.concat(t, ',')"),
            "2.5,0.5,0,0,true,false,0");
  EXPECT_TRUE(errors.empty());
}

TEST_F(UIHelperLayoutScriptTest, TheScriptsReachTheFamilyAndTheEnum) {
  const char* names[] = {
      "GetToggleIsOn",
      "SetToggleIsOn",
      "SetToggleEnabled",
      "SetToggleInteractable",
      "SetToggleGroup",
      "SetButtonInteractable",
      "SetButtonAble",
      "AddButtonClickEvent",
      "SetButtonSpriteSwap",
      "SetButtonImage",
      "SetSliderValue",
      "AddDropdownOption",
      "RemoveDropdownOption",
      "UpdateDropdownText",
      "SetParent",
      "SetTransform",
      "SetLocalPosition",
      "SetRotation",
      "SetLocalScaleValue",
      "PutObjIntTail",
      "PutObjInHead",
      "PutObjInIndex",
      "GetObjWidth",
      "GetObjHeight",
      "SetObjHeight",
      "SetRectTrSize",
      "ChangeAnchors",
      "ChangeOffset",
      "SetUILayer",
      "SetHUDTarget",
      "SetSizeFitter",
      "updatePanelLayout",
      "UpdateLayoutImmediate",
      "updatePanelLayoutAndSetBarValue",
      "SetLayoutPadding",
      "SetLayoutSpacing",
      "RemoveCanvasGroup",
      "SetCanvasGroupAlpha",
      "GetScrollbarValue",
      "SetScrollbarValue",
      "SetScrollbarValueDelay",
      "SetScrollViewBarValue",
      "GetScrollViewBarValue",
      "SetScrollViewBarValueDelay",
      "SetScrollRectEnable",
      "PlayAnimationByTrigger",
      "PlayAnimationByName",
      "SetAnimTime",
      "SetAnimSpeed",
      "SkipEffect",
      "AnimatorReplay",
      "CheckAnimState",
      "GetCurrentAnimatorStateInfo",
      "SetAnimationOnHide",
      "SetAnimEndEvent",
      "SetAnimationNodeAction",
      "SetAnimationNodeAction2",
      "ClearAnimationNodeAction",
      "DrawSquare",
      "DrawTriangle",
      "setUIDiamondGraph",
      "SetPolygonValue",
      "SetPolygon6Value",
      "GetFormationCard",
      "RecyleFormationCard",
  };
  // Looks each name up in the script's own table, so a helper that exists in C++ but was not
  // registered, or was registered under another spelling, fails with its name.
  for (const char* n : names)
    EXPECT_EQ(Run(std::string("return type(UIHelper.") + n + ")"), "function") << n;
  // The enum values are the type indexes of SetButtonSpriteSwap: 2, 3 and 4 choose the slots, and
  // 1 replaces none of them.
  EXPECT_EQ(Run("local e = UIHelper.BtnSptSwap return e.Target .. e.Highlighted .. e.Pressed .. "
                "e.Disabled"),
            "1234");

  // Vectors, arrays and rectangles from the scripts; nil objects are neutral.
  RectTransform* r = RectObj("R", nullptr, {100, 100});
  // With the pivot in the lower left, growing from 100 to 150 must move the right edge alone.
  r->SetPivot({0, 0});
  // The rectangle and its object are separate globals because SetRectTrSize takes the one and
  // GetObjWidth the other.
  Global("r", r);
  Global("ro", &r->GetObject());
  // A plain table with x and y is accepted as a vector.
  EXPECT_EQ(Run("UIHelper.SetRectTrSize(r, {x = 150, y = 100}) return UIHelper.GetObjWidth(ro)"),
            "150");
  EXPECT_EQ(r->OffsetMin(), (Vector2{0, 0}));
  EXPECT_EQ(r->OffsetMax(), (Vector2{150, 100}));
  EXPECT_EQ(Run("return UIHelper.GetScrollViewBarValue(nil)"), "-1");
  auto* filter = r->GetObject().AddComponent<platform::MeshFilter>();
  EXPECT_EQ(Run("UIHelper.DrawTriangle(ro, {{x = 1, y = 2, z = 3}, {x = 4}, {y = 5}}) return 1"),
            "1");
  ASSERT_NE(filter->mesh, nullptr);
  // Components missing from a table become 0: {x = 4} arrives as (4, 0, 0) and {y = 5} as (0, 5,
  // 0).
  EXPECT_EQ(filter->mesh->vertices, (std::vector<Vector3>{{1, 2, 3}, {4, 0, 0}, {0, 5, 0}}));
  // A nil object, an empty value list on an object without a chart, and a missing card pool are
  // all accepted. The nil card relies on no pool being set when this test runs.
  EXPECT_EQ(Run("UIHelper.SetUILayer(nil, 'UI') UIHelper.setUIDiamondGraph(ro, {}) "
                "return UIHelper.GetFormationCard() == nil"),
            "true");
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace ui
