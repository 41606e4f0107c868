// UIHelper's event family from scripts on a real VM, driven by injected touches: replace,
// clear-and-add and add, the touch guard of clicks, drag steps and the drop arguments, toggles,
// dropdowns, input fields, scroll views, the press-and-hold extension, the failure texts of dead
// functions, and the next-frame call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/AppFacade.h"
#include "app/script/UICallback.h"
#include "tests/platform_api/TestSupport.h"
#include "tests/platform_api/script/ScriptTestSupport.h"
#include "platform_api/script/ScriptVm.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/Dropdown.h"
#include "platform_api/ui/InputField.h"
#include "platform_api/ui/ScrollRect.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Slider.h"
#include "platform_api/ui/Text.h"
#include "platform_api/ui/Toggle.h"
#include "tests/ui/ToolkitVm.h"
#include "tests/ui/TouchFixture.h"
#include "ui/binding/ChatBarValueCtr.h"
#include "ui/binding/CustomDropdown.h"
#include "ui/binding/DragEventListener.h"
#include "ui/binding/DragHelper.h"
#include "ui/binding/PointClickEvent.h"
#include "ui/binding/UIHelperEvents.h"

namespace ui {
namespace {

using platform::SceneObject;
using platform::Vector2;
using testing_support::ScreenAt;

// Drives UIHelper's script bindings through injected touches and checks what the script functions
// received. The touch base supplies the world and its input, the toolkit base the VM that Run
// uses. A test creates objects with Obj, binds rec functions to them by global name, plays
// touches, and compares the text from Calls or ErrorLines. Both of those readers empty their log,
// so each expectation covers only what happened since the previous read.
class UIHelperEventsTest : public testing_support::TouchFixture,
                           public ::testing::Test,
                           public test::ToolkitVm {
 protected:
  using ToolkitVm::Run;
  UIHelperEventsTest() {
    app::AppFacade::ResetInstance();  // failure texts go to the console
    // rec looks up the global calls at the time of each call, so replacing that table later also
    // works for functions already bound. Userdata is logged by its name if it has one; event data
    // has none, so the pcall falls back to 'data'. Counting with select('#') keeps nil arguments
    // in the text.
    Run("calls = {} function rec(tag) return function(...) local t = {tag} "
        "for i = 1, select('#', ...) do local v = select(i, ...) "
        "if type(v) == 'userdata' then local ok, n = pcall(function() return v.name end) "
        "v = ok and n or 'data' end t[#t + 1] = tostring(v) end "
        "calls[#calls + 1] = table.concat(t, ' ') end end");
  }
  // Reading also resets the list: a second Calls() without new events gives an empty string.
  std::string Calls() {
    std::string s = Run("return table.concat(calls, ' | ')");
    Run("calls = {}");
    return s;
  }
  // The object becomes a script global under its own name, so the name must be a valid Lua
  // identifier for the scripts to reach it as Card or Ok.
  SceneObject* Obj(const char* name, float x, float y, float w = 200, float h = 200) {
    SceneObject* o = &Box(name, nullptr, x, y, w, h)->GetObject();
    Global(name, o);
    return o;
  }
  // Keeps only error lines, but clears the whole capture, including lines of other kinds. Call it
  // after each step whose texts must not run into the next expectation.
  std::vector<std::string> ErrorLines() {
    std::vector<std::string> out;
    for (const auto& l : console.lines) {
      if (l.kind == platform::LogKind::Error) out.push_back(l.text);
    }
    console.lines.clear();
    return out;
  }

  testing_support::ConsoleCapture console;
};

// The second click function takes the place of the first, while the down and up functions on the
// same object are untouched.
TEST_F(UIHelperEventsTest, ListenerBindingsReplaceTheirHandler) {
  Obj("A", 0, 0);
  Run("UIHelper.RegisterClickEvent(A, rec('first')) UIHelper.RegisterClickEvent(A, rec('second')) "
      "UIHelper.RegisterPressedDownEvent(A, rec('down')) UIHelper.RegisterPressedUpEvent(A, "
      "rec('up'))");
  Tap(ScreenAt(0, 0));
  // The order comes from the touch, not from registration: the click was bound first but is logged
  // last.
  EXPECT_EQ(Calls(), "down A data | up A data | second A data");
  // The event data as the script sees it.
  Run("UIHelper.RegisterClickEvent(A, function(go, d) calls[#calls + 1] = d.position.x .. ',' .. "
      "d.position.y .. ',' .. d.pointerPress.name end)");
  Tap(ScreenAt(10, 20));
  // Positions are in screen pixels: the canvas centre is at (540, 1080), so ScreenAt(10, 20) gives
  // 550 and 1100. Only the click function was replaced, hence the unchanged down and up entries.
  EXPECT_EQ(Calls(), "down A data | up A data | 550,1100,A");
}

TEST_F(UIHelperEventsTest, ClickBindingsIgnoreAClickWhileASecondFingerIsDown) {
  SceneObject* ok = Obj("Ok", 0, 0);
  ok->AddComponent<platform::Button>();
  Run("UIHelper.SetButtonClickEvent(Ok, rec('button')) UIHelper.RegisterClickEvent(Ok, "
      "rec('click')) "
      "UIHelper.RegisterPressedDownEvent(Ok, rec('down'))");
  Tap(ScreenAt(0, 0));
  // One tap runs both click bindings. The button binding passes just the object, the listener
  // binding the object and the event data.
  EXPECT_EQ(Calls(), "down Ok data | button Ok | click Ok data");
  // Finger 1 goes down away from Ok and is not lifted, so it is still counted as a touch when the
  // following tap produces its click.
  Begin(1, ScreenAt(0, 900));
  Tap(ScreenAt(0, 0));
  // The guard covers both kinds of click binding, but the press still reaches the script.
  EXPECT_EQ(Calls(), "down Ok data");
}

// Clear-and-add drops earlier run-time listeners of the click (and the extension's) but keeps
// the template's; add keeps earlier records.
TEST_F(UIHelperEventsTest, ButtonBindingsClearRunTimeListenersOnly) {
  SceneObject* ok = Obj("Ok", 0, 0);
  auto* b = ok->AddComponent<platform::Button>();
  int fromTemplate = 0, fromCode = 0;
  b->OnClick().AddPersistentListener([&] { ++fromTemplate; });
  b->OnClick().AddListener([&] { ++fromCode; });
  // Three installations in a row: 'a' clears the extension's listener and the one added from code,
  // then 'b' clears 'a'. That leaves the template listener and 'b'.
  Run("UIHelper.SetButtonClickExtensionEvent(Ok, rec('ext')) UIHelper.SetButtonClickEvent(Ok, "
      "rec('a')) "
      "UIHelper.SetButtonClickEvent(Ok, rec('b'))");
  Tap(ScreenAt(0, 0));
  EXPECT_EQ(Calls(), "b Ok");
  EXPECT_EQ(fromTemplate, 1);
  EXPECT_EQ(fromCode, 0);
  // Fires the click event from script without a touch, so the template count goes from 1 to 2 and
  // 'b' runs again.
  Run("UIHelper.SetButtonClicked(Ok)");
  EXPECT_EQ(Calls(), "b Ok");
  EXPECT_EQ(fromTemplate, 2);
  // Removing takes away 'b' only. The template listener still runs on the next simulated click,
  // which makes the count 3.
  Run("UIHelper.RemoveButtonClickEvent(Ok) UIHelper.SetButtonClicked(Ok)");
  EXPECT_EQ(Calls(), "");
  EXPECT_EQ(fromTemplate, 3);
}

TEST_F(UIHelperEventsTest, ExtensionOrderIsPressHeldReleaseClick) {
  SceneObject* hold = Obj("Hold", 0, 0);
  hold->AddComponent<platform::Button>();
  hold->AddComponent<platform::PressHoldEvents>();
  Run("UIHelper.SetButtonClickExtensionEvent(Hold, rec('x'))");
  Begin(0, ScreenAt(0, 0));
  // Keeps the finger down for two more frames so that held events can arrive before the release.
  Frame(2);
  End(0);
  const std::string calls = Calls();
  // rfind with position 0 can match only at the start, so this is a prefix test. The number of
  // OnHeld entries is left open; only the first two entries and the last ones are fixed.
  EXPECT_EQ(calls.rfind("x Hold OnPress | x Hold OnHeld", 0), 0u) << calls;
  EXPECT_NE(calls.find("x Hold OnHeld | x Hold OnRelease | x Hold OnClick"), std::string::npos)
      << calls;
  // With a second finger the click is ignored, press and release are not.
  Begin(1, ScreenAt(0, 900));
  // Drops anything logged while the second finger went down, so the searches below see the guarded
  // tap alone.
  Run("calls = {}");
  Tap(ScreenAt(0, 0));
  const std::string guarded = Calls();
  EXPECT_EQ(guarded.find("OnClick"), std::string::npos) << guarded;
  EXPECT_NE(guarded.find("OnRelease"), std::string::npos) << guarded;
}

TEST_F(UIHelperEventsTest, ControlEventsPassTheirArguments) {
  SceneObject* t = Obj("T", 0, 0);
  auto* toggle = t->AddComponent<platform::Toggle>();
  SceneObject* d = Obj("D", 0, 300);
  auto* drop = d->AddComponent<platform::Dropdown>();
  drop->AddOptions({"zero", "one", "two"});
  SceneObject* s = Obj("S", 0, -300);
  auto* bar = s->AddComponent<platform::Scrollbar>();
  SceneObject* v = Obj("V", 0, 600);
  auto* view = v->AddComponent<platform::ScrollRect>();
  // Two functions are bound to the dropdown, the scroll bar and the scroll view to show the
  // difference: the first two controls keep both, the scroll view keeps just the later one. That
  // one is written inline because rec would log the position as a name or 'data' instead of its
  // two numbers.
  Run("UIHelper.SetToggleEvent(T, rec('toggle')) "
      "UIHelper.AddDropdownEvent(D, rec('first')) UIHelper.AddDropdownEvent(D, rec('second')) "
      "UIHelper.RegisterScrollBarEvent(S, rec('bar')) UIHelper.RegisterScrollBarEvent(S, "
      "rec('bar2')) "
      "UIHelper.RegisterScrollRectEvent(V, rec('old')) "
      "UIHelper.RegisterScrollRectEvent(V, function(p) calls[#calls + 1] = p.x .. ',' .. p.y end)");
  // Flips whatever state the toggle starts in, so the value really changes; the expected text is
  // built from the state after the flip.
  toggle->SetIsOn(!toggle->IsOn());
  EXPECT_EQ(Calls(), std::string("toggle ") + (toggle->IsOn() ? "true" : "false") + " T");
  drop->SetValue(2);
  // A dropdown function gets the index and the option's text, so value 2 arrives as "2 two", and
  // both functions run in the order they were added.
  EXPECT_EQ(Calls(), "first 2 two | second 2 two");
  bar->SetValue(0.25f);
  EXPECT_EQ(Calls(), "bar 0.25 | bar2 0.25");
  // Raises the event directly with a known position, so the expected numbers don't depend on
  // content size or scrolling.
  view->OnValueChanged().Invoke({0.5f, 0.75f});
  EXPECT_EQ(Calls(), "0.5,0.75");
}

TEST_F(UIHelperEventsTest, InputBindingsAndTheNoBreakSpace) {
  SceneObject* f = Obj("F", 0, 0);
  auto* field = f->AddComponent<platform::InputField>();
  // End-edit bindings add up: leaving the field once runs 'a' and then 'b' with the text.
  Run("UIHelper.RegisterInputFieldEndEditEvent(F, rec('a')) "
      "UIHelper.RegisterInputFieldEndEditEvent(F, rec('b'))");
  field->ActivateInputField();
  field->SetText("x");
  field->DeactivateInputField();
  EXPECT_EQ(Calls(), "a x | b x");
  Run("UIHelper.RegistInputEndCallback(F, rec('end'))");
  field->ActivateInputField();
  field->DeactivateInputField();
  // This registration, unlike the previous one, drops the earlier functions: 'a' and 'b' are gone
  // and 'end' alone gets the text still in the field.
  EXPECT_EQ(Calls(), "end x");
  Run("UIHelper.SetInputEvent(F, function(s) calls[#calls + 1] = '[' .. s .. ']' end)");
  field->SetText("");
  Tap(ScreenAt(0, 0));  // a click focuses the field
  ASSERT_TRUE(field->IsFocused());
  world.GetInput().TypeText("two words");
  Frame();
  world.GetInput().PressKey(platform::KeyCode::Return);
  Frame();
  // A single entry, so neither SetText nor the typing itself was reported, only the finished input
  // after Return. The earlier 'end' function no longer runs.
  EXPECT_EQ(Calls(), "[two words]");
  // The script got an ordinary space while the field now holds a no-break space (U+00A0) in its
  // place. Code that compares the field's text with the script's string has to allow for that.
  EXPECT_EQ(field->GetText(), "two\u00A0words");
}

TEST_F(UIHelperEventsTest, DragBindingsPrepareTheObjectAndDropPassesTheDropFunction) {
  SceneObject* card = Obj("Card", 0, 0, 150, 150);
  // The group exists before the binding so that the test can show what happens to an object's own
  // one: it is switched off for raycasts at the begin and destroyed at the end.
  card->AddComponent<platform::CanvasGroup>();
  SceneObject* slot = Obj("Slot", 0, 500, 300, 300);
  SceneObject* plain = Obj("Plain", 0, -500, 150, 150);
  Run("UIHelper.RegisterBeginDragEvent(Card, function(go, d) calls[#calls + 1] = 'begin ' .. "
      "tostring(go:GetComponent('CanvasGroup').blocksRaycasts) end) "
      "UIHelper.RegisterDragEvent(Card, rec('drag')) UIHelper.RegisterEndDragEvent(Card, "
      "rec('end')) "
      "UIHelper.RegisterDropEvent(Slot, rec('drop')) UIHelper.RegisterDropEvent(Card, rec('x'))");
  // Stored on the dragged object, not on the target: when Card lands on Slot, this function
  // becomes the fourth argument of Slot's drop function.
  Run("UIHelper.RegisterDropCallback(Card, function() end)");
  // Replaces the recording drop function, because this one must compare pointerDrag with the
  // dragged object and show the type of the fourth argument.
  Run("UIHelper.RegisterDropEvent(Slot, function(go, dragged, d, fn) calls[#calls + 1] = "
      "table.concat({'drop', go.name, dragged.name, tostring(d.pointerDrag == dragged), type(fn)}, "
      "' ') end)");
  Swipe(ScreenAt(0, 0), ScreenAt(0, 500), 4);
  // Four moves give four drag entries. "begin false" shows that raycasts were already off when the
  // script's begin function ran, and the drop arrives before the end of the drag.
  EXPECT_EQ(Calls(),
            "begin false | drag Card data | drag Card data | drag Card "
            "data | drag Card data | drop Slot Card true function | end "
            "Card data");
  Frame();
  EXPECT_EQ(card->GetComponent<platform::CanvasGroup>(), nullptr)
      << "the end destroys the object's own canvas group too";

  // A dragged object without a drop function: nil.
  Run("UIHelper.RegisterBeginDragEvent(Plain, rec('b')) UIHelper.RegisterDragEvent(Plain, "
      "rec('d')) "
      "UIHelper.RegisterEndDragEvent(Plain, rec('e')) UIHelper.UnRegisterDropCallback(Card)");
  Run("calls = {}");
  Swipe(ScreenAt(0, -500), ScreenAt(0, 500), 4);
  const std::string calls = Calls();
  // Searched for instead of compared whole, since the begin, drag and end functions of Plain log
  // entries around it.
  EXPECT_NE(calls.find("drop Slot Plain true nil"), std::string::npos) << calls;
  (void)slot;
  (void)plain;
}

TEST_F(UIHelperEventsTest, NineBindingsLogTheirTextWhenTheFunctionIsDead) {
  Obj("Card", 0, 0, 150, 150);
  Obj("Slot", 0, 500, 300, 300);
  // A number, a string and nil all count as dead functions. Registering them raises no error; the
  // text appears only when the event arrives.
  Run("UIHelper.RegisterClickEvent(Card, 1) UIHelper.RegisterPressedDownEvent(Card, 'x') "
      "UIHelper.RegisterPressedUpEvent(Card, nil)");
  Tap(ScreenAt(0, 0));
  EXPECT_EQ(ErrorLines(),
            (std::vector<std::string>{"Call PressedDown Event Failed",
                                      "Call PressedUp Event Failed", "Call Click Event Failed"}));
  // Live press functions replace the dead ones, so their texts stay out of the next expectation.
  // The dead click function remains, but a drag produces no click.
  Run("UIHelper.RegisterBeginDragEvent(Card, false) UIHelper.RegisterDragEvent(Card, {}) "
      "UIHelper.RegisterEndDragEvent(Card, 0) UIHelper.RegisterDropEvent(Slot, 'y') "
      "UIHelper.RegisterPressedDownEvent(Card, function() end) "
      "UIHelper.RegisterPressedUpEvent(Card, function() end)");
  Swipe(ScreenAt(0, 0), ScreenAt(0, 500), 2);
  // One text per call, not per binding: the swipe has two moves, so the drag text appears twice
  // between begin and drop.
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{"Call Begin Drag Failed", "Call Drag Failed",
                                                    "Call Drag Failed", "Call Drop Failed",
                                                    "Call End Drag Failed"}));
  // A refused drag with a dead not-drag function: the end-drag text twice.
  SceneObject* other = Obj("Other", 300, -300, 150, 150);
  auto* gate = other->AddComponent<DragHelper>();
  // The helper accepts horizontal drags, while the swipe below keeps x at 300 and moves only in y.
  // With the angle check on, that drag is refused.
  gate->angleType = DragHelper::AngleTyep::Horizontal;
  Run("UIHelper.RegisterBeginDragEvent(Other, function() end) "
      "UIHelper.RegisterNotDragEvent(Other, 5) UIHelper.SetDragNeedAngle(Other, true)");
  EXPECT_TRUE(gate->needAngle);
  Swipe(ScreenAt(300, -300), ScreenAt(300, 0), 2);
  EXPECT_EQ(ErrorLines(),
            (std::vector<std::string>{"Call End Drag Failed", "Call End Drag Failed"}));
  // Dropdown click.
  SceneObject* dd = Obj("Dd", 0, -500, 300, 80);
  dd->AddComponent<CustomDropdown>();
  Run("UIHelper.RegisterDropdownClickEvent(Dd, nil)");
  Tap(ScreenAt(0, -500));
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{"Call Click Event Failed"});
  // Dead functions are reported on the console only; the list of script errors stays empty through
  // the whole test.
  EXPECT_TRUE(errors.empty());
}

TEST_F(UIHelperEventsTest, DragSwitchesAndPointClickAndChatBar) {
  SceneObject* card = Obj("Card", 0, 0, 150, 150);
  // Switches the drag off but keeps the registered function: after RevertAllDragEvent the same
  // function runs again without a new registration.
  Run("UIHelper.RegisterBeginDragEvent(Card, rec('begin')) UIHelper.RemoveAllDragEvent(Card)");
  Swipe(ScreenAt(0, 0), ScreenAt(0, 300), 2);
  EXPECT_EQ(Calls(), "");
  Run("UIHelper.RevertAllDragEvent(Card)");
  Swipe(ScreenAt(0, 0), ScreenAt(0, 300), 2);
  EXPECT_EQ(Calls(), "begin Card data");
  Run("UIHelper.SetDragNeedAngle(Card, true)");  // no helper: nothing
  EXPECT_EQ(card->GetComponent<DragHelper>(), nullptr);

  SceneObject* strip = Obj("Strip", 0, 600, 300, 100);
  Run("UIHelper.RegisterPointClickPressEvent(Strip, rec('press')) "
      "UIHelper.RegisterPointClickUpEvent(Strip, rec('up')) "
      "UIHelper.RegisterPointClickEvent(Strip, rec('click')) "
      "UIHelper.RegisterPointClickDragEndEvent(Strip, rec('end'))");
  // Registration adds this component itself, unlike the chat bar binding further down, which needs
  // its component to be there already.
  ASSERT_NE(strip->GetComponent<PointClickEvent>(), nullptr);
  Tap(ScreenAt(0, 600));
  Swipe(ScreenAt(0, 600), ScreenAt(120, 600), 2);
  // The first three entries come from the tap, the rest from the swipe. The swipe moves 120 within
  // a strip 300 wide, so the missing click is due to the drag, not to leaving the strip. These
  // functions get no arguments.
  EXPECT_EQ(Calls(), "press | up | click | press | up | end");

  SceneObject* chat = Obj("Chat", 0, -600);
  Run("UIHelper.RegistChatBarValueCallBack(Chat, rec('chat'))");  // not added
  EXPECT_EQ(chat->GetComponent<ChatBarValueCtr>(), nullptr);
  auto* c = chat->AddComponent<ChatBarValueCtr>();
  auto* bar = chat->AddComponent<platform::Scrollbar>();
  Run("UIHelper.RegistChatBarValueCallBack(Chat, rec('chat'))");
  c->OnValueChange(bar);
  bar->SetValue(0.01f);
  c->OnValueChange(bar);
  // Two direct OnValueChange calls give one entry, so the function does not run on each of them.
  // It also gets no arguments.
  EXPECT_EQ(Calls(), "chat");
}

TEST_F(UIHelperEventsTest, InvokeNextFrameWaitsTwoEndsOfFrame) {
  Run("UIHelper.InvokeNextFrame(rec('later'))");
  // Nothing runs inside the call itself, and the first frame below is not enough either; the
  // function runs in the second.
  EXPECT_EQ(Calls(), "");
  Frame();
  EXPECT_EQ(Calls(), "");
  Frame();
  EXPECT_EQ(Calls(), "later");
  // Further frames show that the function runs once and is not repeated.
  Frame(3);
  EXPECT_EQ(Calls(), "");
  // Released before the second end of frame: never called.
  Run("UIHelper.InvokeNextFrame(rec('never'))");
  Frame();
  // Closes the VM between the two frames while the call is still pending. From here Calls() is no
  // use, as it runs script itself, so the check is that no script error was reported.
  vm.Close();
  Frame(3);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace ui
