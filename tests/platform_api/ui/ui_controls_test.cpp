// UI controls driven through UiEvents at screen points: buttons and their transitions, press and
// hold, toggle groups, sliders, scrollbars, scroll views (drag, elastic return, inertia, two-way
// scrollbars), dropdowns and input fields; and the controls made from templates and copied.
#include "tests/platform_api/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/scene/Instantiate.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/Dropdown.h"
#include "platform_api/ui/InputField.h"
#include "platform_api/ui/ScrollRect.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Slider.h"
#include "platform_api/ui/Text.h"
#include "platform_api/ui/Toggle.h"

using namespace platform;
using testing_support::MakeSprite;
using testing_support::ScreenAt;
using testing_support::TestPointer;
using testing_support::UiFixture;

namespace {

// Builds small control trees under a canvas, acts on them with a simulated pointer and keyboard,
// and checks state, visuals and raised events. Pointer calls reach the controls at once, so most
// results can be read straight after them. Frame is needed where a control works in its update:
// noticing a canvas group, raising hold events, coasting, syncing scrollbars or reading typed
// text. Positions are given relative to the canvas and turned into screen points by ScreenAt,
// which lets expected values be worked out from the rectangle sizes.
class UiControlTest : public ::testing::Test, public UiFixture {
 protected:
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 60.0);
  }
  TestPointer pointer{world};
};

TEST_F(UiControlTest, ButtonShowsItsStateAndClicksOnlyWhenInteractable) {
  // The arguments are name, parent, centre and size. With a null parent the box goes under the
  // canvas, which the canvas group below relies on.
  Image* img = Box("Button", nullptr, 0, 0, 100, 100);
  auto* button = img->GetObject().AddComponent<Button>();
  int clicks = 0;
  button->OnClick().AddListener([&] { ++clicks; });
  pointer.Down(ScreenAt(0, 0));
  EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);
  // The button was given no graphic, so it tints the image that sits on its own object.
  EXPECT_EQ(img->Tint(), button->colors.pressedColor);
  pointer.Up();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(img->Tint(), button->colors.normalColor);
  // Released elsewhere: no click.
  pointer.Down(ScreenAt(0, 0));
  // 300 is well outside the button, which reaches 50 to each side of its centre.
  pointer.Move(ScreenAt(300, 0));
  pointer.Up();
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  // SetInteractable shows its effect at once, with no frame in between.
  EXPECT_EQ(img->Tint(), button->colors.disabledColor);
  pointer.Click(ScreenAt(0, 0));
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);
  // A canvas group above that refuses interaction disables it too, seen on the next update.
  auto* group = canvasObject->AddComponent<CanvasGroup>();
  // A plain field, so nothing tells the button about the change; it finds out when it next
  // updates, hence the Frame before each check.
  group->interactable = false;
  Frame();
  EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);
  pointer.Click(ScreenAt(0, 0));
  EXPECT_EQ(clicks, 1);
  group->interactable = true;
  Frame();
  EXPECT_EQ(button->CurrentState(), SelectionState::Normal);

  // Sprite swap: the pressed sprite shows while pressed, the own sprite after.
  auto own = MakeSprite(10, 10);
  auto pressed = MakeSprite(12, 12);
  img->SetSprite(own);
  button->transition = SelectionTransition::SpriteSwap;
  button->spriteState.pressedSprite = pressed;
  pointer.Down(ScreenAt(0, 0));
  // The swap overrides what is shown and leaves the assigned sprite alone, so releasing brings
  // back own without setting it again.
  EXPECT_EQ(img->ActiveSprite(), pressed);
  pointer.Up();
  EXPECT_EQ(img->ActiveSprite(), own);
  // The press that showed the swapped sprite was a complete click too.
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiControlTest, PressHoldRaisesPressHeldEachFrameAndRelease) {
  auto* hold = Box("Hold", nullptr, 0, 0, 100, 100)->GetObject().AddComponent<PressHoldEvents>();
  std::vector<std::string> log;
  hold->OnPress().AddListener([&] { log.push_back("press"); });
  hold->OnHold().AddListener([&] { log.push_back("hold"); });
  hold->OnRelease().AddListener([&] { log.push_back("release"); });
  pointer.Down(ScreenAt(0, 0));
  // One hold for each frame with the pointer down; the press itself raises none.
  Frame(3);
  pointer.Up();
  // A frame after the release, to show that holding has stopped.
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"press", "hold", "hold", "hold", "release"}));
}

TEST_F(UiControlTest, ToggleGroupKeepsOneOnAndAllowsSwitchOffOnlyWhenAsked) {
  auto* group = canvasObject->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "T" + std::to_string(i);
    // The three toggles stand side by side with centres at -200, 0 and 200; the clicks below pick
    // them by these positions.
    Image* img = Box(name.c_str(), nullptr, -200.0f + 200.0f * i, 0, 100, 100);
    Image* check = Box("Check", &img->GetObject(), 0, 0, 50, 50);
    // The check lies on top of the toggle's image and would otherwise be what the pointer hits.
    check->SetRaycastTarget(false);
    auto* t = img->GetObject().AddComponent<Toggle>();
    t->SetCheckGraphic(check);
    t->SetGroup(group);
    // The name is copied because it ends with this pass of the loop, while the listener goes on
    // being called.
    t->OnValueChanged().AddListener(
        [&log, name](bool on) { log.push_back(name + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  pointer.Click(ScreenAt(-200, 0));
  pointer.Click(ScreenAt(0, 0));
  // The order matters to listeners: the toggle that loses its place reports off before the new one
  // reports on.
  EXPECT_EQ(log, (std::vector<std::string>{"T0+", "T0-", "T1+"}));
  EXPECT_FALSE(toggles[0]->IsOn());
  // The check graphic is hidden by its alpha and stays in place, so it can be asked for its tint
  // in either state.
  EXPECT_EQ(toggles[0]->CheckGraphic()->Tint().a, 0.0f);
  EXPECT_EQ(toggles[1]->CheckGraphic()->Tint().a, 1.0f);
  // The one on stays on when clicked.
  pointer.Click(ScreenAt(0, 0));
  EXPECT_TRUE(toggles[1]->IsOn());
  // The refused click raises no event either, not even an off followed by an on.
  EXPECT_EQ(log.size(), 3u);
  group->allowSwitchOff = true;
  pointer.Click(ScreenAt(0, 0));
  EXPECT_FALSE(group->AnyTogglesOn());
  group->allowSwitchOff = false;
  toggles[2]->SetIsOn(true);
  // Turns off the last toggle although the group does not allow switching off. The check after it
  // makes sure the setting comes out unchanged.
  group->SetAllTogglesOff(false);
  EXPECT_FALSE(toggles[2]->IsOn());
  EXPECT_FALSE(group->allowSwitchOff);
  // A toggle outside the group switches freely.
  toggles[0]->SetGroup(nullptr);
  toggles[0]->SetIsOn(true);
  toggles[0]->SetIsOn(false);
  EXPECT_FALSE(toggles[0]->IsOn());
  // Leaving the group also takes the toggle off the group's list, so two of the three remain.
  EXPECT_EQ(group->Toggles().size(), 2u);
}

TEST_F(UiControlTest, TogglesFromATemplateJoinTheirGroup) {
  auto tmpl = ObjectTemplate::FromJson(nlohmann::json::parse(R"({
    "name": "Row", "components": [{"type": "ToggleGroup", "allowSwitchOff": true}],
    "children": [
      {"name": "A", "components": [{"type": "Toggle", "group": {"$object": ""}}]},
      {"name": "B", "components": [{"type": "Toggle", "group": {"$object": ""}}]}]})"),
                                       "Row");
  ASSERT_NE(tmpl, nullptr);
  SceneObject* row = tmpl->Instantiate(world, canvasObject);
  auto* a = row->Find("A")->GetComponent<Toggle>();
  auto* b = row->Find("B")->GetComponent<Toggle>();
  a->SetIsOn(true);
  b->SetIsOn(true);
  // Neither toggle was linked in code: A going off when B comes on proves that both joined the
  // same group.
  EXPECT_FALSE(a->IsOn());
  row->GetComponent<ToggleGroup>()->SetAllTogglesOff();
  EXPECT_FALSE(b->IsOn());
}

TEST_F(UiControlTest, SliderFollowsThePressAndTheDragAlongItsDirection) {
  // The 200-wide area spans -100 to 100, so a press at x stands for the fraction (x + 100) / 200.
  Image* body = Box("Slider", nullptr, 0, 0, 200, 20);
  SceneObject* area = Rect("Area", &body->GetObject(), 0, 0, 200, 20);
  Image* handle = Box("Handle", area, 0, 0, 20, 20);
  Image* fill = Box("Fill", area, 0, 0, 0, 0);
  auto* slider = body->GetObject().AddComponent<Slider>();
  slider->SetHandleRect(&handle->GetRectTransform());
  slider->SetFillRect(&fill->GetRectTransform());
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  std::vector<float> values;
  slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });

  pointer.Down(ScreenAt(50, 0));  // three quarters: 7.5, rounded to 8
  EXPECT_EQ(slider->Value(), 8.0f);
  // The handle moved there: dragging it keeps the grab offset.
  EXPECT_NEAR(handle->GetRectTransform().GetTransform().Position().x, ScreenAt(60, 0).x, 1e-3f);
  // Value 8 of 10 puts the handle at -100 + 0.8 * 200 = 60, so the press at 50 lies within its
  // half-width of 10. The move goes far past the left end and must clamp to 0.
  pointer.Move(ScreenAt(-300, 0));
  EXPECT_EQ(slider->Value(), 0.0f);
  pointer.Up();
  // Events come only with a new value: one for the press and one for the drag, none for the
  // release.
  EXPECT_EQ(values, (std::vector<float>{8, 0}));
  EXPECT_EQ(fill->GetRectTransform().AnchorMax().x, 0.0f);

  slider->direction = SliderDirection::RightToLeft;
  pointer.Click(ScreenAt(-50, 0));
  // Counted from the right, x = -50 is three quarters of the way: 7.5, rounded to 8. The fill then
  // covers the right-hand 80 percent and begins at anchor 1 - 0.8 = 0.2.
  EXPECT_EQ(slider->Value(), 8.0f);
  EXPECT_FLOAT_EQ(fill->GetRectTransform().AnchorMin().x, 0.2f);

  // Equal minimum and maximum: the slider stands at the minimum, never NaN.
  slider->SetMaxValue(0);
  pointer.Click(ScreenAt(50, 0));
  EXPECT_EQ(slider->Value(), 0.0f);
  EXPECT_EQ(slider->NormalizedValue(), 0.0f);
  // Normalising divides by maximum minus minimum, here 0, so this case needs its own answer; a NaN
  // anchor would spoil the handle's layout.
  EXPECT_FALSE(std::isnan(handle->GetRectTransform().AnchorMin().x));
}

TEST_F(UiControlTest, ScrollbarDragsItsHandlePagesBesideItAndStandsWhenFull) {
  Image* bar = Box("Bar", nullptr, 0, 0, 20, 200);
  SceneObject* area = Rect("Sliding", &bar->GetObject(), 0, 0, 20, 200);
  Image* handle = Box("Handle", area, 0, 0, 0, 0);
  // With no size of its own the handle is as large as its anchors span, so the scrollbar controls
  // its length through them.
  handle->GetRectTransform().SetSizeDelta({0, 0});
  auto* sb = bar->GetObject().AddComponent<Scrollbar>();
  sb->direction = ScrollbarDirection::BottomToTop;
  sb->SetHandleRect(&handle->GetRectTransform());
  sb->SetSize(0.25f);  // the handle is 50 high; it travels 150
  std::vector<float> values;
  sb->OnValueChanged().AddListener([&](float v) { values.push_back(v); });
  // The handle spans -100..-50; drag it up by 75.
  pointer.Drag(ScreenAt(0, -75), ScreenAt(0, 0));
  // 75 of the 150 units of travel is half the range.
  EXPECT_NEAR(sb->Value(), 0.5f, 1e-4f);
  // The lower anchor is the value times the free part of the bar: 0.5 * (1 - 0.25) = 0.375.
  EXPECT_NEAR(handle->GetRectTransform().AnchorMin().y, 0.375f, 1e-4f);
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.back(), 0.5f, 1e-4f);
  // A press above the handle moves one page up.
  pointer.Click(ScreenAt(0, 90));
  // A page is as long as the handle: 0.5 + 0.25.
  EXPECT_NEAR(sb->Value(), 0.75f, 1e-4f);
  sb->SetNumberOfSteps(3);
  // Three steps allow 0, 0.5 and 1. The current 0.75 lies midway between the last two and goes up.
  EXPECT_EQ(sb->Value(), 1.0f);
  sb->SetNumberOfSteps(0);
  // A handle as long as the bar cannot move.
  sb->SetSize(1);
  const float before = sb->Value();
  pointer.Drag(ScreenAt(0, 0), ScreenAt(0, -80));
  EXPECT_EQ(sb->Value(), before);
  // A full-length handle has no travel, and dividing the drag by that 0 must not reach the
  // anchors.
  EXPECT_FALSE(std::isnan(handle->GetRectTransform().AnchorMin().y));
}

// Sets up a 200-high view over 600-high content that scrolls vertically, so there are 400 units to
// scroll. Moving the content up raises its anchored y from 0, at the top, to 400, at the bottom,
// while the normalised position runs the other way, from 1 to 0.
class ScrollViewTest : public UiControlTest {
 protected:
  ScrollViewTest() {
    view = Box("View", nullptr, 0, 0, 200, 200);
    content = Rect("Content", &view->GetObject(), 0, 0, 200, 600)->GetComponent<RectTransform>();
    // Anchors and pivot on the view's top edge make an anchored y of 0 mean scrolled to the top.
    // The anchors also stretch across the width, which is why the size below has x = 0.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 600});
    content->SetAnchoredPosition({0, 0});
    scroll = view->GetObject().AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->horizontal = false;
    scroll->OnValueChanged().AddListener([this](Vector2 v) { changes.push_back(v); });
    // Gives the view one update with its content before a test begins.
    Frame();
  }
  Image* view;
  RectTransform* content;
  ScrollRect* scroll;
  std::vector<Vector2> changes;
};

TEST_F(ScrollViewTest, DragMovesTheContentAndItsNormalisedPosition) {
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
  // The drag starts once the pointer moved past the threshold; from there the content follows.
  pointer.Down(ScreenAt(0, -60));
  pointer.Move(ScreenAt(0, -40));
  EXPECT_EQ(content->AnchoredPosition().y, 0.0f);
  // The move to -40 only started the drag, so the content travels 60 - (-40) = 100 units and not
  // the full 120 since the press.
  pointer.Move(ScreenAt(0, 60));
  pointer.Up();
  EXPECT_NEAR(content->AnchoredPosition().y, 100, 1e-3f);
  // Without this the speed left from the drag would carry the content on during the next frame and
  // away from 100.
  scroll->SetVelocity({});
  Frame();
  // 100 of 400 units down from the top: 1 - 0.25 = 0.75.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.75f, 1e-4f);
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().y, 0.75f, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0);
  // Position 0 is the bottom: 600 of content less 200 of view.
  EXPECT_NEAR(content->AnchoredPosition().y, 400, 1e-3f);
  // Content no larger than the view stands at 0.
  content->SetSizeDelta({0, 100});
  EXPECT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  // With content of 100 in a view of 200 there is nothing to scroll, so the position must not be
  // worked out by dividing by the scroll range.
  EXPECT_FALSE(std::isnan(content->AnchoredPosition().y));
}

TEST_F(ScrollViewTest, PulledPastTheEdgeItStretchesLessAndSpringsBack) {
  pointer.Down(ScreenAt(0, 0));
  pointer.Move(ScreenAt(0, -20));
  // The previous move started the drag, so this one pulls 100 units down while the content is
  // already at its top edge.
  pointer.Move(ScreenAt(0, -120));
  const float pulled = content->AnchoredPosition().y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -100);  // rubber band
  pointer.Up();
  float last = pulled;
  for (int i = 0; i < 60; ++i) {
    Frame();
    const float y = content->AnchoredPosition().y;
    // Each frame has to bring the content closer to the edge or leave it where it is, so a spring
    // that swings back and forth would fail.
    EXPECT_GE(y, last - 1e-4f);
    EXPECT_LE(y, 0.0f + 1e-4f);  // never overshoots
    last = y;
  }
  // The spring closes in on the edge gradually, hence the wider tolerance after one second.
  EXPECT_NEAR(last, 0, 0.5f);
  // Clamped: never past the edge.
  scroll->movementType = MovementType::Clamped;
  pointer.Drag(ScreenAt(0, 0), ScreenAt(0, -100));
  EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f);
}

TEST_F(ScrollViewTest, ReleasedDragCoastsWithDecayingVelocity) {
  // One frame per move, so the view measures the drag's speed.
  pointer.Down(ScreenAt(0, -100));
  for (int i = 1; i <= 4; ++i) {
    // 20 units per frame at 60 frames a second is 1200 units a second. The whole drag stays far
    // inside the 400 units of range, so the elastic edges play no part.
    pointer.Move(ScreenAt(0, -100.0f + 20.0f * i));
    Frame();
  }
  pointer.Up();
  const float released = content->AnchoredPosition().y;
  const float v0 = scroll->Velocity().y;
  // A loose lower bound, which leaves open how exactly the view averages the speed.
  EXPECT_GT(v0, 100);
  Frame(5);
  EXPECT_GT(content->AnchoredPosition().y, released);
  EXPECT_LT(scroll->Velocity().y, v0);
  scroll->inertia = false;
  // Lets the view take up the switched-off inertia before the resting position is read.
  Frame();
  const float stopped = content->AnchoredPosition().y;
  Frame(3);
  EXPECT_EQ(content->AnchoredPosition().y, stopped);
}

TEST_F(ScrollViewTest, ScrollbarAndContentFollowEachOther) {
  Image* barImg = Box("Bar", nullptr, 300, 0, 20, 200);
  Image* handle = Box("Handle", Rect("Area", &barImg->GetObject(), 0, 0, 20, 200), 0, 0, 0, 0);
  auto* bar = barImg->GetObject().AddComponent<Scrollbar>();
  bar->direction = ScrollbarDirection::BottomToTop;
  bar->SetHandleRect(&handle->GetRectTransform());
  scroll->SetVerticalScrollbar(bar);
  Frame();
  // The handle shows the visible share of the content: 200 of 600.
  EXPECT_NEAR(bar->Size(), 1.0f / 3, 1e-4f);
  EXPECT_NEAR(bar->Value(), 1.0f, 1e-4f);
  bar->SetValue(0.5f);
  // Bar to content works at once: half of the 400 units, with no frame in between. The other way
  // round, below, the bar catches up in the view's next update.
  EXPECT_NEAR(content->AnchoredPosition().y, 200, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0);
  Frame();
  EXPECT_NEAR(bar->Value(), 0.0f, 1e-4f);
}

TEST_F(UiControlTest, DropdownListsItsOptionsFromTheTemplateAndSelects) {
  Image* body = Box("Dropdown", nullptr, 0, 0, 300, 60);
  Text* caption = Rect("Label", &body->GetObject(), 0, 0, 300, 60)->AddComponent<Text>();
  // Keeps the label, which covers the whole body, from taking the click meant for the dropdown.
  caption->SetRaycastTarget(false);
  SceneObject* tmpl = Rect("Template", &body->GetObject(), 0, -200, 300, 300);
  SceneObject* item = Rect("Item", tmpl, 0, 100, 300, 60);
  item->AddComponent<Image>();
  item->AddComponent<Toggle>();
  Rect("Item Label", item, 0, 0, 300, 60)->AddComponent<Text>()->SetRaycastTarget(false);
  // The template only serves as a model for the list and must not show up or take clicks itself.
  tmpl->SetActive(false);
  auto* dd = body->GetObject().AddComponent<Dropdown>();
  dd->SetCaptionText(caption);
  dd->SetTemplate(tmpl->GetComponent<RectTransform>());
  dd->AddOptions({"first", "second", "third"});
  std::vector<int> chosen;
  dd->OnValueChanged().AddListener([&](int v) { chosen.push_back(v); });
  // The first option is selected and shown as soon as there are options, without raising a change.
  EXPECT_EQ(caption->GetText(), "first");

  pointer.Click(ScreenAt(0, 0));
  ASSERT_TRUE(dd->IsExpanded());
  SceneObject* list = dd->List();
  std::vector<Toggle*> items = list->GetComponentsInChildren<Toggle>();
  // One toggle for each option: the list holds no leftover of the template's own item.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_TRUE(items[0]->IsOn());
  // Item names carry the index and the text of their option.
  EXPECT_EQ(items[2]->GetObject().Name(), "Item 2: third");
  EXPECT_EQ(items[2]->GetObject().GetComponentInChildren<Text>()->GetText(), "third");
  // All items stand where the template's item stands: choose the third one directly.
  PointerEventData click;
  UiEvents::Send(items[2]->GetObject(), click, &IPointerClickHandler::OnPointerClick);
  EXPECT_EQ(dd->Value(), 2);
  EXPECT_EQ(caption->GetText(), "third");
  EXPECT_EQ(chosen, std::vector<int>{2});
  EXPECT_FALSE(dd->IsExpanded());
  // The dropdown counts as closed at once, but the list object is gone only after a frame.
  Frame();
  EXPECT_EQ(body->GetObject().FindChild("Dropdown List"), nullptr);
  dd->SetValue(7);  // clamped
  EXPECT_EQ(dd->Value(), 2);
  dd->SetValue(0);
  // The 7 was clamped to 2, which was already selected, so it raised no event.
  EXPECT_EQ(chosen, (std::vector<int>{2, 0}));
}

TEST_F(UiControlTest, InputFieldTakesTypedTextUntilTheEditEnds) {
  Image* body = Box("Input", nullptr, 0, 0, 300, 60);
  Text* label = Rect("Text", &body->GetObject(), 0, 0, 300, 60)->AddComponent<Text>();
  Text* hint = Rect("Placeholder", &body->GetObject(), 0, 0, 300, 60)->AddComponent<Text>();
  label->SetRaycastTarget(false);
  hint->SetRaycastTarget(false);
  auto* field = body->GetObject().AddComponent<InputField>();
  field->SetTextComponent(label);
  field->SetPlaceholder(hint);
  field->SetCharacterLimit(4);
  std::vector<std::string> changed, ended;
  field->OnValueChanged().AddListener([&](const std::string& s) { changed.push_back(s); });
  field->OnEndEdit().AddListener([&](const std::string& s) { ended.push_back(s); });

  world.GetInput().TypeText("ignored");
  Frame();
  // Text typed before the field has focus is lost, not kept for later.
  EXPECT_EQ(field->GetText(), "");
  pointer.Click(ScreenAt(0, 0));
  EXPECT_TRUE(field->IsFocused());
  // The emoji lies outside the 16-bit range and takes two UTF-16 units, so with the two letters
  // the limit of 4 is reached exactly.
  world.GetInput().TypeText("ab\U0001F600");
  Frame();
  EXPECT_EQ(field->GetText(), "ab\U0001F600");
  EXPECT_EQ(label->GetText(), "ab\U0001F600");
  // The placeholder gives way as soon as there is text.
  EXPECT_FALSE(hint->IsEnabled());
  world.GetInput().TypeText("cd");  // the limit counts UTF-16 units: full
  Frame();
  EXPECT_EQ(field->GetText(), "ab\U0001F600");
  world.GetInput().PressKey(KeyCode::Backspace);
  Frame();
  world.GetInput().ReleaseKey(KeyCode::Backspace);
  EXPECT_EQ(field->GetText(), "ab");  // the whole pair
  world.GetInput().PressKey(KeyCode::Return);
  Frame();
  world.GetInput().ReleaseKey(KeyCode::Return);
  EXPECT_FALSE(field->IsFocused());
  // Two entries: the text refused by the limit raised no change.
  EXPECT_EQ(changed, (std::vector<std::string>{"ab\U0001F600", "ab"}));
  EXPECT_EQ(ended, std::vector<std::string>{"ab"});

  // Escape ends the edit with the text it began with; losing the selection ends it as it is.
  pointer.Click(ScreenAt(0, 0));
  world.GetInput().TypeText("x");
  // Typed text and Escape arrive in the same frame, and the field must still end up with the text
  // from before the edit.
  world.GetInput().PressKey(KeyCode::Escape);
  Frame();
  EXPECT_EQ(field->GetText(), "ab");
  EXPECT_EQ(ended.back(), "ab");
  pointer.Click(ScreenAt(0, 0));
  world.GetInput().TypeText("z");
  Frame();
  BaseEventData base;
  // Called directly in place of selecting something else. Unlike Escape, it keeps the typed z.
  field->OnDeselect(base);
  EXPECT_EQ(ended.back(), "abz");
}

TEST_F(UiControlTest, ControlsFromTemplatesLinkTheirPartsAndCopiesLinkTheCopies) {
  // The part links are paths below the slider's own object, to children listed after it in the
  // template, so they can be resolved only once the children exist.
  auto tmpl = ObjectTemplate::FromJson(nlohmann::json::parse(R"({
    "name": "Slider",
    "components": [
      {"type": "Image", "color": [1, 0, 0, 1]},
      {"type": "RectTransform", "sizeDelta": [200, 20]},
      {"type": "Slider", "fillRect": {"$object": "Area/Fill"}, "handleRect": {"$object": "Area/Handle"},
       "minValue": 0, "maxValue": 4, "value": 1, "interactable": true, "transition": 0}
    ],
    "children": [{"name": "Area", "components": [{"type": "RectTransform", "sizeDelta": [200, 20]}],
      "children": [
        {"name": "Fill", "components": [{"type": "Image"}]},
        {"name": "Handle", "components": [{"type": "Image"}]}]}]})"),
                                       "Slider");
  ASSERT_NE(tmpl, nullptr);
  SceneObject* made = tmpl->Instantiate(world);
  made->SetParent(canvasObject, false);
  auto* slider = made->GetComponent<Slider>();
  ASSERT_NE(slider, nullptr);
  // The Image entry comes first and also works on a RectTransform; the later entry has to fill in
  // that one and not add a second.
  EXPECT_EQ(made->GetComponents<RectTransform>().size(), 1u);
  EXPECT_EQ(made->GetComponent<RectTransform>()->SizeDelta(), (Vector2{200, 20}));
  EXPECT_EQ(made->GetComponent<Image>()->GetColor(), (Color{1, 0, 0, 1}));
  ASSERT_NE(slider->HandleRect(), nullptr);
  EXPECT_EQ(&slider->HandleRect()->GetObject(), made->Find("Area/Handle"));
  slider->SetValue(2);
  // Value 2 in the range 0 to 4 fills half.
  EXPECT_FLOAT_EQ(slider->FillRect()->AnchorMax().x, 0.5f);

  SceneObject* copy = Instantiate(*made, canvasObject);
  auto* copied = copy->GetComponent<Slider>();
  EXPECT_EQ(copied->Value(), 2.0f);
  // The copy's link has to lead to its own handle, found at the same path below the copy.
  EXPECT_EQ(&copied->HandleRect()->GetObject(), copy->Find("Area/Handle"));
  copied->SetValue(4);
  EXPECT_FLOAT_EQ(copy->Find("Area/Fill")->GetComponent<RectTransform>()->AnchorMax().x, 1.0f);
  // Had the copy kept the original's fill, setting it to 4 would have moved this anchor to 1.
  EXPECT_FLOAT_EQ(slider->FillRect()->AnchorMax().x, 0.5f);
}

}  // namespace
