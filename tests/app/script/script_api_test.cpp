// The framework's script-visible members as scripts see them.
#include <gtest/gtest.h>

#include "tests/app/AppWorld.h"
#include "app/config/AppConst.h"
#include "app/core/AppFacade.h"
#include "app/log/LogManager.h"
#include "app/script/ScriptApi.h"
#include "platform_api/script/ScriptVm.h"

namespace app {
namespace {

class ScriptApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BindScriptApi(vm);
    vm.Start();
    vm.SetErrorSink([this](const std::string& s) { errors.push_back(s); });
  }
  void TearDown() override {
    AppConst::IsIOSReview = false;
    AppConst::IsSDKInited = false;
    AppConst::encryptList = {"lua"};
  }
  std::string Run(const std::string& chunk) {
    auto r = vm.DoString(chunk);
    if (!r)
      return "error: " +
             (errors.empty() ? std::string() : errors.back().substr(0, errors.back().find('\n')));
    return r->empty() ? "" : (*r)[0].ToText();
  }

  testing_support::ConsoleCapture console;
  test::AppWorld world;
  platform::ScriptVm vm;
  std::vector<std::string> errors;
};

TEST_F(ScriptApiTest, AppConstReadsAndWritesAsTheSettingsAllow) {
  struct Case {
    std::string chunk;
    std::string expected;
  };
  const Case cases[] = {
      {"return AppConst.GameFrameRate", "30"},
      {"return AppConst.AppName", "Develop"},
      {"return AppConst.hykbChannelID", "3000"},
      {"return AppConst.ABPostfix", ".ab"},
      {"return AppConst.ServerUrl", AppConst::ServerUrl()},
      {"return AppConst.GAMEMDOE", "REL"},
      {"return AppConst.ServerChannelID", "0"},
      {"return AppConst.IsPublicTest", "false"},
      {"return AppConst.EncryptList[1]", "lua"},
      {"return AppConst.AssetBundlePatchDir", world.Persistent()},
      {"return AppConst.ResDir", world.Tmp() / "data/Resources/"},
      {"AppConst.IsIOSReview = true return AppConst.IsIOSReview", "true"},
      {"AppConst.encryptList = {'lua', 'scene'} return #AppConst.EncryptList", "2"},
      {"AppConst.GameFrameRate = 60", "error: chunk:1: AppConst.GameFrameRate is read-only"},
      {"AppConst.ServerUrl = 'http://evil/'", "error: chunk:1: AppConst.ServerUrl is read-only"},
      {"return NotiConst.START_UP .. NotiConst.GET_WINDOW_TEMPLATE .. NotiConst.RESORTING_UIEFFECT",
       "StartUpGetWindowPrefabResortUIEffect"},
      {"NotiConst.LOGIN = 'x'", "error: chunk:1: NotiConst.LOGIN is read-only"},
      {"return HotupdateUI.State.Text", "17"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.chunk), c.expected) << c.chunk;
  EXPECT_TRUE(AppConst::IsIOSReview);
  EXPECT_EQ(AppConst::encryptList, (std::vector<std::string>{"lua", "scene"}));
}

TEST_F(ScriptApiTest, LogCallsGoThroughTheLogManager) {
  EXPECT_EQ(Run("LuaHelper.Log('no manager yet') return 1"), "1");  // nothing to log to: no-op
  AppFacade::Instance().AddManager<LogManager>();
  console.Clear();
  Run("LuaHelper.Log('info line') LuaHelper.LogWarning('warn line') LuaHelper.LogError('error "
      "line') "
      "LuaHelper.ColorLog('coloured', 'red')");
  std::vector<std::string> texts;
  for (const auto& l : console.lines) texts.push_back(l.text);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_NE(texts[0].find("[INF]"), std::string::npos);
  EXPECT_NE(texts[0].find("info line"), std::string::npos);
  EXPECT_NE(texts[1].find("[WRN]"), std::string::npos);
  EXPECT_NE(texts[2].find("[CRI]"), std::string::npos);
  EXPECT_NE(texts[3].find("<color=red>coloured</color>"), std::string::npos);
}

}  // namespace
}  // namespace app
