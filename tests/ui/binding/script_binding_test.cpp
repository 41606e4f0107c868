// Script binding records on a real VM: the three installation kinds, the alive test with the
// failure texts, argument order, event data as the script sees it, and script errors that do not
// stop later calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/core/AppFacade.h"
#include "tests/platform_api/TestSupport.h"
#include "tests/platform_api/script/ScriptTestSupport.h"
#include "platform_api/script/ScriptVm.h"
#include "platform_api/ui/UIEvent.h"
#include "tests/ui/ToolkitVm.h"
#include "ui/binding/ScriptBinding.h"

namespace ui {
namespace {

using platform::SceneObject;
using platform::ScriptFunction;
using platform::ScriptValue;

class ScriptBindingTest : public ::testing::Test, public test::ToolkitVm {
 protected:
  using ToolkitVm::Run;
  ScriptBindingTest() : world(testing_support::TestWorldOptions()) {
    app::AppFacade::ResetInstance();  // failure texts go to the console
    Run("calls = {}");
  }

  // A function that appends its tag and arguments (as text) to `calls`.
  ScriptValue Recorder(const std::string& tag) {
    return Value("function(...) local t = {'" + tag +
                 "'} for i = 1, select('#', ...) do t[#t + 1] = tostring((select(i, ...))) end "
                 "calls[#calls + 1] = table.concat(t, ' ') end");
  }
  std::string Calls() { return Run("return table.concat(calls, ' | ')"); }
  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> out;
    for (const auto& l : console.lines) {
      if (l.kind == platform::LogKind::Error) out.push_back(l.text);
    }
    return out;
  }

  testing_support::ConsoleCapture console;
  platform::World world;
};

// Replace drops the previous record; clear-and-add drops the run-time listeners but keeps the
// template ones; add keeps every earlier record, running them in order.
TEST_F(ScriptBindingTest, InstallationKinds) {
  struct Case {
    const char* name;
    std::function<void(platform::UIEvent<int>&, std::function<void(int)>&, ScriptBinding::Ptr)>
        install;
    const char* expected;
  };
  const Case cases[] = {
      {"replace",
       [](platform::UIEvent<int>&, std::function<void(int)>& field, ScriptBinding::Ptr r) {
         InstallReplace(field, [r](int v) { r->Call(v); });
       },
       "template | second 7"},
      {"clear and add",
       [](platform::UIEvent<int>& ev, std::function<void(int)>&, ScriptBinding::Ptr r) {
         InstallClearAndAdd(ev, [r](int v) { r->Call(v); });
       },
       "template | second 7"},
      {"add",
       [](platform::UIEvent<int>& ev, std::function<void(int)>&, ScriptBinding::Ptr r) {
         InstallAdd(ev, [r](int v) { r->Call(v); });
       },
       "template | first 7 | second 7"},
  };
  for (const Case& c : cases) {
    Run("calls = {}");
    platform::UIEvent<int> event;
    std::function<void(int)> field;
    event.AddPersistentListener([this](int) { Run("calls[#calls + 1] = 'template'"); });
    c.install(event, field, ScriptBinding::Make(Recorder("first")));
    c.install(event, field, ScriptBinding::Make(Recorder("second")));
    event.Invoke(7);
    if (field) field(7);
    EXPECT_EQ(Calls(), c.expected) << c.name;
  }
}

TEST_F(ScriptBindingTest, ArgumentsArriveInOrderWithObjectsAndEventData) {
  SceneObject* card = world.CreateObject("Card");
  SceneObject* hit = world.CreateObject("Hit");
  Run("function show(go, data, flag, n, s, none) "
      "calls[#calls + 1] = table.concat({go.name, data.position.x, data.position.y, "
      "data.delta.x, data.pressPosition.y, data.pointerDrag.name, "
      "data.pointerCurrentRaycast.gameObject.name, tostring(data.pointerPress), "
      "tostring(flag), n, s, tostring(none)}, ',') end");
  platform::PointerEventData d;
  d.position = {12, 34};
  d.delta = {-3, 4};
  d.pressPosition = {10, 30};
  d.pointerDrag = card;
  d.pointerCurrentRaycast.gameObject = hit;
  auto rec = ScriptBinding::Make(Value("show"), card);
  EXPECT_EQ(rec->BoundObject(), card);
  EXPECT_TRUE(rec->Call(card, ScriptEventData(&d), true, 5, std::string("x"), nullptr));
  EXPECT_EQ(Calls(), "Card,12,34,-3,30,Card,Hit,nil,true,5,x,nil");

  // Non-pointer event data arrives as the base class.
  platform::BaseEventData base;
  Run("calls = {}");
  auto kind = ScriptBinding::Make(Value("function(d) calls[1] = tostring(d.used) end"));
  kind->Call(ScriptEventData(&base));
  EXPECT_EQ(Calls(), "false");
}

// A dead function is never called: with a failure text the record logs it once per call.
TEST_F(ScriptBindingTest, DeadFunctionsLogTheirTextOrStaySilent) {
  ScriptFunction released = Value("function() calls[#calls + 1] = 'ran' end").AsFunction();
  ScriptFunction copy = released;
  copy.Release();
  const struct {
    ScriptValue fn;
    std::string_view text;
  } cases[] = {
      {ScriptValue(42), binding_error::kClick},
      {ScriptValue("text"), binding_error::kPressedDown},
      {ScriptValue(), binding_error::kDrop},
      {ScriptValue(copy), binding_error::kEndDrag},
      {ScriptValue(), {}},
  };
  for (const auto& c : cases) {
    console.lines.clear();
    auto rec = ScriptBinding::Make(c.fn, nullptr, c.text);
    EXPECT_FALSE(rec->IsAlive());
    EXPECT_FALSE(rec->Call(1));
    rec->Call(2);
    if (c.text.empty()) {
      EXPECT_TRUE(ErrorLines().empty());
    } else {
      EXPECT_EQ(ErrorLines(), (std::vector<std::string>(2, std::string(c.text))));
    }
  }
  EXPECT_EQ(Calls(), "");
  EXPECT_TRUE(ScriptBinding::Make(released)->IsAlive());

  // A closed VM leaves every record dead.
  auto rec = ScriptBinding::Make(released, nullptr, binding_error::kDrag);
  vm.Close();
  console.lines.clear();
  EXPECT_FALSE(rec->Call());
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{"Call Drag Failed"});
}

TEST_F(ScriptBindingTest, ScriptErrorGoesToTheErrorSinkAndLaterCallsStillRun) {
  auto rec = ScriptBinding::Make(
      Value("function(n) if n == 1 then error('boom') end calls[#calls + 1] = n end"));
  EXPECT_FALSE(rec->Call(1));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
  EXPECT_TRUE(rec->Call(2));
  EXPECT_EQ(Calls(), "2");
}

}  // namespace
}  // namespace ui
