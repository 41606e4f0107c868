// The update screen's states as start-up and the script manager use them.
#include <gtest/gtest.h>

#include <optional>

#include "tests/app/AppWorld.h"
#include "network/hotupdate/HotupdateUI.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/files/Prefs.h"
#include "platform_api/ui/Slider.h"
#include "platform_api/ui/Text.h"

namespace net {
namespace {

using app::HotupdateState;
using platform::SceneObject;

// Checks the update screen through its states, its number formats and the automatic login after a
// restart. Most tests call SetState, which picks the visible part, its texts and the action behind
// its button, and then read the child objects by path. The screen carries over between calls
// within a test: texts and open dialogs stay until another state replaces them or a click closes
// them. The login test builds a world per case because it depends on stored preferences and on the
// clock.
class HotupdateUITest : public ::testing::Test {
 protected:
  HotupdateUITest() {
    SceneObject* o = w.World().CreateObject("UpdateScreen");
    HotupdateUI::BuildParts(*o);
    ui = o->AddComponent<HotupdateUI>();
    screen = o;
  }
  std::string Text(const char* path) {
    return screen->Find(path)->GetComponent<platform::Text>()->GetText();
  }
  void Click(const char* path) { screen->Find(path)->GetComponent<platform::Button>()->Click(); }
  bool Shown(const char* path) { return screen->Find(path)->ActiveSelf(); }
  float Bar() { return screen->Find("ProgressBar")->GetComponent<platform::Slider>()->Value(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.Frame();
  }

  // Comes before the world in the member order, so lines logged while the world is built or
  // destroyed still have a place to go.
  testing_support::ConsoleCapture console;
  app::test::AppWorld w;
  SceneObject* screen = nullptr;
  HotupdateUI* ui = nullptr;
};

TEST_F(HotupdateUITest, TheRetryDialogRetriesClosesOrQuits) {
  int retries = 0;
  ui->SetState(HotupdateState::Network_Error_Retry, [&] { ++retries; }, {});
  EXPECT_TRUE(
      console.Has("Patching State  is:--------- Network_Error_Retry", platform::LogKind::Log));
  ASSERT_TRUE(Shown("Dialog2"));
  EXPECT_EQ(Text("Dialog2/Text"), "当前网络异常，请检查网络后重试");
  EXPECT_EQ(Text("Dialog2/bottom/cancleBtn/Text"), "退 出");
  EXPECT_EQ(Text("Dialog2/bottom/firmBtn/Text"), "重 试");
  Click("Dialog2/bottom/firmBtn");
  EXPECT_EQ(retries, 1);
  EXPECT_FALSE(Shown("Dialog2"));
  // A second call replaces the handlers: one retry per click, also from the close button.
  ui->SetState(HotupdateState::Network_Error_Retry, [&] { ++retries; }, {});
  Click("Dialog2/closeBtn");
  EXPECT_EQ(retries, 2);
  EXPECT_FALSE(w.World().QuitRequested());
  Click("Dialog2/bottom/cancleBtn");  // hidden: the click does not reach it
  EXPECT_FALSE(w.World().QuitRequested());
  // Raised once more because the close button has hidden the dialog. Quitting must leave the retry
  // count at 2.
  ui->SetState(HotupdateState::Network_Error_Retry, [&] { ++retries; }, {});
  Click("Dialog2/bottom/cancleBtn");
  EXPECT_EQ(retries, 2);
  EXPECT_TRUE(w.World().QuitRequested());
}

TEST_F(HotupdateUITest, OneButtonDialogsAndTheExitDialog) {
  int calls = 0;
  ui->SetDesc("bridge broken");
  ui->SetState(HotupdateState::Default, [&] { ++calls; }, {});
  EXPECT_TRUE(Shown("Dialog"));
  EXPECT_EQ(Text("Dialog/Title"), "");
  EXPECT_EQ(Text("Dialog/Desc"), "bridge broken");  // the body as set
  EXPECT_EQ(Text("Dialog/Button/Text"), "确 定");
  Click("Dialog/Button");
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(Shown("Dialog"));

  ui->m_strSupportGroup = "12345";
  ui->SetState(HotupdateState::ResError, [&] { calls += 10; }, {});
  EXPECT_EQ(Text("Dialog/Desc"), "更新发生错误，请重启游戏再次更新，如有问题请加QQ群12345咨询");
  Click("Dialog/Button");
  EXPECT_EQ(calls, 11);

  ui->SetState(HotupdateState::Exit_Game, [&] { calls += 100; }, {});
  EXPECT_EQ(Text("Dialog3/Text"), "是否退出游戏？");
  EXPECT_EQ(Text("Dialog3/bottom/cancleBtn/Text"), "取 消");
  Click("Dialog3/bottom/cancleBtn");
  EXPECT_EQ(calls, 11);
  // Cancelling closed the dialog without running the action, so it is raised again to test the
  // confirm button.
  ui->SetState(HotupdateState::Exit_Game, [&] { calls += 100; }, {});
  Click("Dialog3/bottom/firmBtn");
  EXPECT_EQ(calls, 111);
}

TEST_F(HotupdateUITest, TheStatusLineGrowsItsDots) {
  ui->SetState(HotupdateState::Text, nullptr, {std::string("加载本地资源中")});
  EXPECT_TRUE(console.Has("Patching State  is:--------- Text", platform::LogKind::Log));
  std::vector<std::string> seen{Text("ShowText")};
  for (int i = 0; i < 4; ++i) {
    for (int f = 0; f < 9; ++f) w.Frame();  // 0.3 s at 1/30 s per frame
    seen.push_back(Text("ShowText"));
  }
  // The first text is taken before any frame has run. Four steps later the dots have gone through
  // one, two and three and are back at none.
  EXPECT_EQ(seen, (std::vector<std::string>{"加载本地资源中", "加载本地资源中.", "加载本地资源中..",
                                            "加载本地资源中...", "加载本地资源中"}));
  EXPECT_FALSE(Shown("ProgressBar"));
  EXPECT_EQ(HotupdateUI::StateName(static_cast<HotupdateState>(18)), "18");
}

TEST(HotupdateUIFormat, SizesAndNumbers) {
  // Sizes are given in M and change unit in steps of 1000, not 1024: 1234567 / 1000 = 1234.567
  // shows as 1,234.6G, where 1024 would give 1,205.6G. From 1000 up the unit is G, and small
  // values drop to K and then B, as 0.0005 * 1,000,000 = 500.
  const std::pair<float, const char*> sizes[] = {
      {1000.0f, "1.0G"}, {999.9f, "999.9M"}, {0.001f, "1.0K"},         {0.0005f, "500.0B"},
      {1536.0f, "1.5G"}, {0.25f, "250.0K"},  {1234567.0f, "1,234.6G"}, {1.0f, "1.0M"},
      {0.0f, "0.0B"},    {10.0f, "10.0M"},
  };
  for (const auto& [size, text] : sizes) EXPECT_EQ(HotupdateUI::convertSize(size), text) << size;
  // One decimal with commas between thousands, rounded on the exact binary value. A negative
  // number that rounds to zero loses its sign, so -0.01 gives 0.0 and not -0.0.
  const std::pair<double, const char*> numbers[] = {
      {0.25, "0.2"},  // an exact half goes to even
      {0.75, "0.8"},
      {static_cast<double>(0.35f), "0.3"},  // 0.3499999940...: below the half
      {1234.56, "1,234.6"},
      {999999.94, "999,999.9"},
      {-1234.5, "-1,234.5"},
      {-0.01, "0.0"},
      {123.0, "123.0"},
  };
  for (const auto& [value, text] : numbers) EXPECT_EQ(HotupdateUI::FormatN1(value), text) << value;
}

TEST_F(HotupdateUITest, ProgressTextsAndTheBar) {
  struct Case {
    std::vector<std::any> args;
    const char* right;
    float bar;
    const char* label;
  };
  // The arguments are the total, the part done, a divisor and an amount; the rate shown is the
  // amount over the divisor. In the row of strings that is 4 / 2 = 2.0M/S, and a divisor of 0
  // leaves the rate out. Numbers and strings are both accepted. The bar is done over total and
  // stops at 1, so 2 of 1 gives 100.
  const Case cases[] = {
      {{10.0f, 3.0f, 1, 0.5f}, "3.0M/10.0M  500.0K/S", 0.3f, "30"},
      {{10.0f, 3.0f, 0, 0.5f}, "3.0M/10.0M", 0.3f, "30"},
      {{std::string("10"), std::string("5"), std::string("2"), std::string("4")},
       "5.0M/10.0M  2.0M/S",
       0.5f,
       "50"},
      {{0.0f, 0.0f, 1, 0.0f}, "0.0B/0.0B  0.0B/S", 0.0f, "0"},  // no total: the bar stays at 0
      {{1.0f, 2.0f, 1, 0.0f}, "2.0M/1.0M  0.0B/S", 1.0f, "100"},
  };
  for (const Case& c : cases) {
    // Going back to the Text state hides the bar, so each case shows that Download_Asset brings it
    // up again.
    ui->SetState(HotupdateState::Text, nullptr, {std::string("x")});
    ui->SetState(HotupdateState::Download_Asset, nullptr, c.args);
    EXPECT_TRUE(Shown("ProgressBar"));
    EXPECT_FALSE(Shown("ShowText"));
    EXPECT_EQ(Text("ProgressBar/TipsL"), "更新中：");
    EXPECT_EQ(Text("ProgressBar/TipsR"), c.right);
    EXPECT_FLOAT_EQ(Bar(), c.bar);
    EXPECT_EQ(Text("ProgressBar/Label"), c.label);
  }
  // Fewer than four arguments only switch the bar on.
  ui->SetState(HotupdateState::Text, nullptr, {std::string("x")});
  ui->SetState(HotupdateState::Download_Asset, nullptr, {1.0f});
  EXPECT_TRUE(Shown("ProgressBar"));
  // This is still the text of the last row in the table above, so a row added after it changes
  // what is expected here.
  EXPECT_EQ(Text("ProgressBar/TipsR"), "2.0M/1.0M  0.0B/S");

  ui->SetState(HotupdateState::Download_End, nullptr, {});
  EXPECT_EQ(Text("ProgressBar/TipsL"), "更新完成");
  EXPECT_EQ(Text("ProgressBar/TipsR"), "");
  EXPECT_EQ(Text("ProgressBar/Label"), "100");
}

TEST_F(HotupdateUITest, TheCheckTipAnimatesUntilProgressStopsIt) {
  ui->SetState(HotupdateState::Download_Version, nullptr, {});
  EXPECT_EQ(Text("ProgressBar/TipsL"), "更新检查中");
  EXPECT_EQ(Text("ProgressBar/TipsR"), "");
  Frames(9);
  EXPECT_EQ(Text("ProgressBar/TipsL"), "更新检查中.");
  ui->SetState(HotupdateState::Server_Check, nullptr, {});  // restarts it
  EXPECT_EQ(Text("ProgressBar/TipsL"), "更新检查中");
  // Progress has to stop the running tip. The 20 frames cover two steps of nine, in which a tip
  // still running would have replaced the text.
  ui->SetState(HotupdateState::Download_Asset, nullptr, {10.0f, 1.0f, 1, 0.0f});
  Frames(20);
  EXPECT_EQ(Text("ProgressBar/TipsL"), "更新中：");
}

TEST_F(HotupdateUITest, OneButtonDialogStates) {
  struct Case {
    int state;
    std::vector<std::any> args;
    const char* title;
    const char* body;  // null: unchanged
    const char* caption;
  };
  // States are given as numbers so that values without a name, such as 18 and -1, can be tried
  // too. Those still raise the dialog with the default caption and an empty title, but keep the
  // body. For state 4 the argument 0.25 is shown through the size format as 250.0K.
  const Case cases[] = {
      {3, {}, "", "检测更新失败，请退出游戏稍后重试，或联系游戏客服人员", "确 定"},
      {4,
       {0.25f},
       "发现更新",
       "本次更新共需下载<color=#20e700>250.0K</color>资源，建议您在 WIFI 环境下下载。",
       "确 定"},
      {5, {}, "", "更新内容出现问题，是否重新下载？", "确 定"},
      {7, {}, "", "更新内容出现问题，是否重新下载？", "确 定"},
      {9, {}, "", "当前版本需要到渠道进行新版本下载，是否前往进行下载?", "前 往"},
      {10, {}, "", "当前网络异常，请稍后重试", "确 定"},
      {15, {}, "", "当前客户端版本过低，\n请前往AppStore下载最新版本", "前 往"},
      {12, {}, "", nullptr, "确 定"},
      {0, {}, "", nullptr, "确 定"},
      {11, {}, "", nullptr, "确 定"},
      {18, {}, "", nullptr, "确 定"},
      {-1, {}, "", nullptr, "确 定"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // Leaves a known body text behind and closes the dialog, so that a case with a null body can
    // be seen to keep it. It also shows that a click with no action set just closes the dialog.
    ui->SetState(HotupdateState::Network_Error, nullptr, {});
    Click("Dialog/Button");
    ASSERT_FALSE(Shown("Dialog"));
    int calls = 0;
    ui->SetState(
        static_cast<HotupdateState>(c.state), [&] { ++calls; }, c.args);
    EXPECT_TRUE(Shown("Dialog"));
    EXPECT_EQ(Text("Dialog/Title"), c.title);
    EXPECT_EQ(Text("Dialog/Desc"), c.body != nullptr ? c.body : "当前网络异常，请稍后重试");
    EXPECT_EQ(Text("Dialog/Button/Text"), c.caption);
    Click("Dialog/Button");
    EXPECT_EQ(calls, 1) << "the new action";
    EXPECT_FALSE(Shown("Dialog"));
  }
}

TEST_F(HotupdateUITest, AnActionThatRaisesADialogKeepsIt) {
  // The action raises the next dialog from inside the click, so the click has to hide the old one
  // before it runs the action. Hiding afterwards would take the new dialog away.
  ui->SetState(HotupdateState::Download_DiffFile,
               [this] { ui->SetState(HotupdateState::Asset_Miss, nullptr, {}); }, {1.0f});
  Click("Dialog/Button");
  EXPECT_TRUE(Shown("Dialog"));
  EXPECT_EQ(Text("Dialog/Desc"), "更新内容出现问题，是否重新下载？");
  // A state without a dialog does not hide it.
  ui->SetState(HotupdateState::Download_Asset, nullptr, {});
  EXPECT_TRUE(Shown("Dialog"));
}

TEST_F(HotupdateUITest, TheServerDownPanelQuits) {
  // One frame runs first, so the panel is seen to stay hidden once the screen is running.
  w.Frame();
  EXPECT_FALSE(Shown("ServerDown"));
  ui->SetServerDown("back at 10:00");
  EXPECT_TRUE(Shown("ServerDown"));
  EXPECT_EQ(Text("ServerDown/Tip"), "back at 10:00");
  Click("ServerDown/Button");
  EXPECT_FALSE(Shown("ServerDown"));
  EXPECT_TRUE(w.World().QuitRequested());
}

TEST(HotupdateUIAutoLogin, AQuickRestartLogsInAutomatically) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;  // "reBeginTime"; {NOW-n} stands for now - n
    std::optional<std::string> autoLogin;
    std::optional<std::string> reBegin;
  };
  // A restart counts as quick when now minus the stored time is below 100 s: 99 logs in, 100 does
  // not, and a time in the future gives a negative difference and does. On success the stored time
  // is replaced by 100, otherwise it is left alone. Without a readable integer nothing is written.
  const Case cases[] = {
      {"99 s ago", "{NOW-99}", R"({"value":true})", R"({"value":100})"},
      {"100 s ago", "{NOW-100}", R"({"value":false})", "{NOW-100}"},
      {"in the future", "{NOW+5}", R"({"value":true})", R"({"value":100})"},
      {"absent", std::nullopt, std::nullopt, std::nullopt},
      {"not JSON", "soon", std::nullopt, "soon"},
      {"no integer", R"({"value":"12"})", std::nullopt, R"({"value":"12"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Local time is 09:00 at two hours ahead of UTC, so now is 07:00 UTC. Taking local time for
    // UTC would be off by 7,200 s, far more than the limit of 100.
    app::test::AppWorld w(platform::LocalTime{2024, 3, 5, 9, 0, 0, 0});
    w.Clock().SetUtcOffsetSeconds(2 * 3600);
    // 2024-03-05 07:00:00 UTC.
    const std::int64_t now = 1709622000;
    ASSERT_EQ(w.World().GetClock().UnixSeconds(), now);
    // Replaces a string only if it is one of the tokens as a whole; others, such as "soon", pass
    // through unchanged. It serves the stored value and the expected one alike.
    auto expand = [&](std::string s) {
      for (const auto& [token, delta] :
           {std::pair<const char*, int>{"{NOW-99}", -99}, {"{NOW-100}", -100}, {"{NOW+5}", 5}}) {
        if (s == token) return R"({"value":)" + std::to_string(now + delta) + "}";
      }
      return s;
    };
    platform::Prefs& prefs = w.World().GetPrefs();
    if (c.stored) prefs.SetString("reBeginTime", expand(*c.stored));
    SceneObject* o = w.World().CreateObject("UpdateScreen");
    HotupdateUI::BuildParts(*o);
    o->AddComponent<HotupdateUI>();
    w.Frame();
    // A key that is absent compares as nullopt, so the test can tell a key that was not written
    // from one holding false or an empty text.
    EXPECT_EQ(
        prefs.HasKey("isAutoLogin") ? std::optional(prefs.GetString("isAutoLogin")) : std::nullopt,
        c.autoLogin);
    EXPECT_EQ(
        prefs.HasKey("reBeginTime") ? std::optional(prefs.GetString("reBeginTime")) : std::nullopt,
        c.reBegin ? std::optional(expand(*c.reBegin)) : std::nullopt);
  }
}

}  // namespace
}  // namespace net
