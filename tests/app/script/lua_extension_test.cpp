// Scene objects bound to script objects report their life to "Logic/Common/LuaObjMgr" under the
// component's instance id.
#include <gtest/gtest.h>

#include "app/script/LuaExtension.h"
#include "tests/app/script/ScriptHostFixture.h"

namespace app {
namespace {

using Lines = std::vector<std::string>;

// Runs LuaExtension components in a script host and reads back what their life cycle reports to
// the script side. SetUp() installs an object manager script whose functions note each call in the
// journal, and the tests compare the lines from Drain() and RunFrames(), each starting with its
// frame number.
class LuaExtensionTest : public test::ScriptHostTest {
 protected:
  void SetUp() override {
    WriteMain("TableConfig = { SetTableConfigStr = function() end } function Main() end");
    WriteScript(
        "Logic/Common/LuaObjMgr",
        std::string(kPrelude) +
            "LuaObjMgr = {}\n"
            "function LuaObjMgr.Awake(id, file, obj) note('Awake ' .. id .. ' ' .. file .. ' ' .. "
            "obj.name) end\n"
            "function LuaObjMgr.Start(id) note('Start ' .. id) end\n"
            "function LuaObjMgr.Update(id, dt) note(string.format('Update %d %.4f', id, dt)) end\n"
            "function LuaObjMgr.LateUpdate(id, dt) note('LateUpdate ' .. id) end\n"
            "function LuaObjMgr.OnDestroy(id) note('OnDestroy ' .. id) end\n");
    AddManager();
    // Leaves the frame counter at 3, which is why the tests' first lines start with "3:".
    RunFrames(3);
  }
};

TEST_F(LuaExtensionTest, ReportsCreationFramesAndDestructionUnderTheInstanceId) {
  platform::SceneObject* a = world.World().CreateObject("PanelA");
  platform::SceneObject* b = world.World().CreateObject("PlainB");
  const std::string idA = std::to_string(a->AddComponent<LuaExtension>("UI/Panel")->InstanceId());
  // Without a script file there is no Awake line, but the later calls are still reported.
  const std::string idB = std::to_string(b->AddComponent<LuaExtension>()->InstanceId());
  EXPECT_EQ(Drain(), (Lines{"3:Awake " + idA + " UI/Panel PanelA"}));  // inside AddComponent
  // Start comes once, and both Updates run before the first LateUpdate; 0.0333 is a step of 1/30
  // second.
  EXPECT_EQ(RunFrames(2),
            (Lines{"4:Start " + idA, "4:Start " + idB, "4:Update " + idA + " 0.0333",
                   "4:Update " + idB + " 0.0333", "4:LateUpdate " + idA, "4:LateUpdate " + idB,
                   "5:Update " + idA + " 0.0333", "5:Update " + idB + " 0.0333",
                   "5:LateUpdate " + idA, "5:LateUpdate " + idB}));
  a->Destroy();
  b->Destroy();
  // The destruction is reported in the next frame, with no further Update.
  EXPECT_EQ(RunFrames(1), (Lines{"6:OnDestroy " + idA, "6:OnDestroy " + idB}));
}

TEST_F(LuaExtensionTest, MissingObjectManagerFunctionsAreSkipped) {
  // Must replace SetUp()'s file before the first component is added.
  WriteScript("Logic/Common/LuaObjMgr",
              std::string(kPrelude) + "LuaObjMgr = { Awake = function(id) note('Awake') end }\n");
  platform::SceneObject* a = world.World().CreateObject("A");
  a->AddComponent<LuaExtension>("UI/A");
  console.Clear();
  EXPECT_EQ(Drain(), (Lines{"3:Awake"}));
  EXPECT_TRUE(RunFrames(2).empty());
  a->Destroy();
  RunFrames(1);
  EXPECT_TRUE(console.lines.empty());
}

}  // namespace
}  // namespace app
