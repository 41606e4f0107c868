// The script manager's start over frames, its per-frame calls, failures and shutdown, with a
// fixture content folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/log/LogManager.h"
#include "app/script/ScriptApi.h"
#include "tests/app/script/ScriptHostFixture.h"

namespace app {
namespace {

using test::ScriptHost;
using test::ScriptHostTest;
using Lines = std::vector<std::string>;

constexpr const char* kStandardMain =
    "TableConfig = {}\n"
    "function TableConfig.SetTableConfigStr(...)\n"
    "  local self, text = ...\n"
    "  note('config ' .. tostring(self == TableConfig) .. ' ' .. select('#', ...) .. ' ' .. "
    "tostring(text))\n"
    "end\n"
    "function Main() note('Main') end\n"
    "function Update(dt) note(string.format('Update %.4f', dt)) end\n"
    "function Destroy() note('Destroy') end\n"
    "function ApplicationFocusTrue() note('focus') end\n"
    "function ApplicationFocusFalse() note('unfocus') end\n";

const std::string kLoading = std::string("17:") + LuaManager::kLoadingText;
const std::string kReading = std::string("17:") + LuaManager::kReadingConfigText;

TEST_F(ScriptHostTest, StartWithTheConfigurationTable) {
  WriteMain(kStandardMain);
  WriteTable("a,b\n\xe4\xb8\xad");
  LuaManager* mgr = AddManager();
  EXPECT_FALSE(mgr->GetFunction("Main")) << "no VM before the first frame";
  EXPECT_EQ(RunFrames(5),
            (Lines{"2:config true 2 a,b\n\xe4\xb8\xad", "4:Main", "5:Update 0.0333"}));
  EXPECT_EQ(screen->calls, (Lines{"1:" + kLoading, "3:" + kReading}));
}

TEST_F(ScriptHostTest, StartWithoutTheTable) {
  WriteMain(kStandardMain);
  AddManager();
  EXPECT_EQ(RunFrames(4), (Lines{"2:config true 1 nil", "3:Main", "4:Update 0.0333"}));
  EXPECT_EQ(screen->calls, (Lines{"1:" + kLoading, "2:" + kReading}));
}

TEST(ScriptHost, ConfigurationTableVariants) {
  struct Case {
    const char* name;
    std::function<void(ScriptHost&)> write;
    Lines expected;
    const char* logged;
  };
  const std::string big(4096 * 120 + 100, 'x');  // 120 full chunks: pauses after 50 and 100
  const Case cases[] = {
      {"empty stream",
       [](ScriptHost& t) { t.WriteTable(""); },
       {"2:config true 2 ", "4:Main"},
       nullptr},
      {"large stream",
       [&big](ScriptHost& t) { t.WriteTable(big); },
       {"4:config true 2 " + std::to_string(big.size()), "6:Main"},
       nullptr},
      {"two members",
       [](ScriptHost& t) {
         t.WriteTable("ab");
         const std::string path = t.world.Persistent() + "/common.table";
         const std::string first = test::TempFolder::Read(path);
         t.WriteTable("cd");
         t.world.Tmp().Write("persistent/common.table", first + test::TempFolder::Read(path));
       },
       {"2:config true 2 abcd", "4:Main"},
       nullptr},
      {"damaged stream",
       [](ScriptHost& t) { t.world.Tmp().Write("persistent/common.table", "not gzip at all"); },
       {"2:config true 1 nil", "3:Main"},
       "Read common.table failed"},
      {"truncated stream",
       [](ScriptHost& t) {
         t.WriteTable(std::string(10000, 'y'));
         const std::string path = t.world.Persistent() + "/common.table";
         std::filesystem::resize_file(path, std::filesystem::file_size(path) - 8);
       },
       {"2:config true 1 nil", "3:Main"},
       "the gzip stream ends early"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptHost t;
    t.WriteMain(
        std::string(kStandardMain) +
        "function TableConfig.SetTableConfigStr(...)\n"
        "  local self, text = ...\n"
        "  note('config ' .. tostring(self == TableConfig) .. ' ' .. select('#', ...) .. ' ' ..\n"
        "       (text and #text > 100 and tostring(#text) or tostring(text)))\n"
        "end\n"
        "function Update() end\n");
    c.write(t);
    t.AddManager();
    EXPECT_EQ(t.RunFrames(7), c.expected);
    if (c.logged != nullptr) {
      EXPECT_TRUE(t.ConsoleHas(c.logged));
    }
  }
}

TEST_F(ScriptHostTest, ErrorsInMainAndMissingEntryPointsAreLoggedAndTheFrameLoopGoesOn) {
  WriteMain(
      "function Update(dt) note('Update') if not warned then warned = true error('update failed') "
      "end end\n"
      "error('main file failed')\n");
  AddManager();
  EXPECT_EQ(RunFrames(5), (Lines{"4:Update", "5:Update"}));
  EXPECT_TRUE(ConsoleHas("Main:4: main file failed"));  // the prelude takes two lines
  EXPECT_TRUE(ConsoleHas("The script function TableConfig.SetTableConfigStr is missing"));
  EXPECT_TRUE(ConsoleHas("The script function Main is missing"));
  EXPECT_TRUE(ConsoleHas("update failed"));
  EXPECT_TRUE(ConsoleHas("stack traceback"));
}

TEST_F(ScriptHostTest, ScriptErrorsGoToTheLogAtErrorLevel) {
  AppFacade::Instance().AddManager<LogManager>();
  WriteMain("error('boom')");
  AddManager();
  RunFrames(3);
  bool found = false;
  for (const testing_support::ConsoleCapture::Line& l : console.lines) {
    if (l.text.find("[CRI]") != std::string::npos &&
        l.text.find("Main:3: boom") != std::string::npos)
      found = true;
  }
  EXPECT_TRUE(found);
}

TEST_F(ScriptHostTest, NoUpdateMeansNothingPerFrame) {
  WriteMain(
      "TableConfig = { SetTableConfigStr = function() end } function Main() note('Main') end");
  AddManager();
  console.Clear();
  EXPECT_EQ(RunFrames(6), (Lines{"3:Main"}));
  EXPECT_TRUE(console.lines.empty());
}

TEST_F(ScriptHostTest, FocusCallsAndScriptReplacedFocusFunctions) {
  WriteMain(kStandardMain);
  LuaManager* mgr = AddManager();
  RunFrames(3);
  mgr->DoApplicationFocus(true);
  mgr->DoApplicationFocus(false);
  EXPECT_EQ(Drain(), (Lines{"3:focus", "3:unfocus"}));
  mgr->m_kApplicationFocusTrue.Release();
  mgr->DoApplicationFocus(true);  // not held: skipped
  EXPECT_TRUE(Drain().empty());
}

TEST_F(ScriptHostTest, DestroyRunsTheScriptsDestroyBeforeClosing) {
  WriteMain(std::string(kStandardMain) +
            "function Destroy() LuaHelper.Log('destroyed by script') end\n");
  AppFacade::Instance().AddManager<LogManager>();
  LuaManager* mgr = AddManager();
  RunFrames(4);
  platform::ScriptFunction held = mgr->GetFunction("Main");
  ASSERT_TRUE(held);
  mgr->Destroy();
  Frame();
  EXPECT_TRUE(ConsoleHas("destroyed by script"));
  EXPECT_FALSE(held) << "held functions die with the VM";
  EXPECT_EQ(AppFacade::Instance().LuaMgr(), nullptr);
}

TEST_F(ScriptHostTest, CallsFromTheRestOfTheClient) {
  WriteMain(std::string(kStandardMain) +
            "Network = { OnHttpRequestCb = function(a, b) return a .. b, 7 end }\n"
            "function Returns() return 1, 'two' end\n");
  WriteScript("Logic/Extra", "return 'extra', 2");
  LuaManager* mgr = AddManager();
  EXPECT_FALSE(mgr->CallFunction("Main", {})) << "no VM yet";
  EXPECT_TRUE(mgr->DoFile("Main").empty());
  RunFrames(3);
  auto r = mgr->CallFunction("Network.OnHttpRequestCb",
                             {platform::ScriptValue("x"), platform::ScriptValue(1)});
  ASSERT_TRUE(r);
  ASSERT_EQ(r->size(), 2u);
  EXPECT_EQ((*r)[0].AsString(), "x1");
  EXPECT_FALSE(mgr->CallFunction("Network.Missing", {}));
  std::vector<platform::ScriptValue> file = mgr->DoFile("Logic/Extra");
  ASSERT_EQ(file.size(), 2u);
  EXPECT_EQ(file[0].AsString(), "extra");
  EXPECT_TRUE(mgr->DoFile("Logic/Missing").empty());
  EXPECT_TRUE(ConsoleHas("cannot open Logic/Missing"));
  mgr->LuaGC();
  mgr->Close();
  EXPECT_EQ(mgr->LuaState(), nullptr);
  EXPECT_FALSE(mgr->GetFunction("Main"));
  RunFrames(1);  // nothing held: no update
}

bool g_bFailBinding = false;
void FailingBinder(platform::ScriptVm&) {
  if (g_bFailBinding) throw std::runtime_error("binder broke");
}

TEST_F(ScriptHostTest, AVmThatCannotStartShowsTheErrorDialog) {
  AddScriptBinder(&FailingBinder);
  g_bFailBinding = true;
  WriteMain(kStandardMain);
  world.Tmp().Write("persistent/5.0.1/Lua.ab", "downloaded");
  AddManager();
  RunFrames(3);
  g_bFailBinding = false;
  EXPECT_EQ(screen->calls, (Lines{"1:16:"}));
  EXPECT_TRUE(ConsoleHas("Script VM start failed: binder broke"));
  ASSERT_TRUE(screen->lastCallback);
  EXPECT_FALSE(world.World().QuitRequested());
  screen->lastCallback();
  EXPECT_FALSE(std::filesystem::exists(world.Persistent() + "/5.0.1"));
  EXPECT_TRUE(std::filesystem::exists(world.Persistent()));
  EXPECT_TRUE(world.World().QuitRequested());
}

TEST_F(ScriptHostTest, TheScriptSideOfTheManager) {
  WriteMain(std::string(kStandardMain) +
            "function Probe(mgr)\n"
            "  local r = {}\n"
            "  r[#r + 1] = tostring(mgr.LuaState ~= nil)\n"
            "  r[#r + 1] = tostring(mgr:DoFile('Logic/Two')[2])\n"
            "  r[#r + 1] = tostring(mgr:CallFunction('Echo', {'a', 3})[2])\n"
            "  r[#r + 1] = tostring(mgr:CallFunction('Nope', {}))\n"
            "  r[#r + 1] = tostring(mgr:GetFunction('Echo') == Echo)\n"
            "  mgr.m_kApplicationFocusTrue = function() note('replaced') end\n"
            "  r[#r + 1] = tostring(mgr.UIScript ~= nil)\n"
            "  r[#r + 1] = tostring(HotupdateUI.State.ResError)\n"
            "  mgr:LuaGC()\n"
            "  return table.concat(r, ' ')\n"
            "end\n"
            "function Echo(...) return ... end\n");
  WriteScript("Logic/Two", "return 1, 2");
  LuaManager* mgr = AddManager();
  RunFrames(3);
  platform::ScriptFunction probe = mgr->GetFunction("Probe");
  EXPECT_EQ(probe.Invoke<std::string>(static_cast<platform::Component*>(mgr)),
            "true 2 3 nil true true 16");
  mgr->DoApplicationFocus(true);
  EXPECT_EQ(Drain(), (Lines{"3:replaced"}));
}

TEST_F(ScriptHostTest, AScriptClosingTheVmClosesItOnceNoScriptRuns) {
  WriteMain(std::string(kStandardMain) +
            "function Update() note('Update') Mgr:Close() note('after close') end\n");
  LuaManager* mgr = AddManager();
  RunFrames(3);
  lua_State* L = mgr->LuaState()->State();
  platform::script::Push(L, static_cast<platform::Component*>(mgr));
  lua_setglobal(L, "Mgr");
  Frame();  // Update runs, asks for the close and goes on
  EXPECT_EQ(mgr->LuaState(), nullptr);
  Frame();
}

}  // namespace
}  // namespace app
