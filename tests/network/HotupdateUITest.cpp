// The update screen's states as start-up and the script manager use them.
#include <gtest/gtest.h>

#include "app/AppWorld.h"
#include "network/hotupdate/HotupdateUI.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Text.h"

namespace net {
namespace {

using app::HotupdateState;
using platform::SceneObject;

// Puts the update screen into one state after another and checks what a player would see and could
// press. The fixture builds the screen's child objects, adds HotupdateUI to the same object, and
// reaches texts and buttons by their path below it. Each test sets a state with an action, clicks,
// and then looks at the action's counter, the visible dialog and the world's quit request.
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

  // Declared before the world, so it exists while the world is built and is destroyed after it.
  app::test::ConsoleLines console;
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
  // The dialog closed with the last click, so it has to be raised again before its quit button can
  // be pressed.
  ui->SetState(HotupdateState::Network_Error_Retry, [&] { ++retries; }, {});
  Click("Dialog2/bottom/cancleBtn");
  EXPECT_EQ(retries, 2);
  EXPECT_TRUE(w.World().QuitRequested());
}

TEST_F(HotupdateUITest, OneButtonDialogsAndTheExitDialog) {
  // The three actions add 1, 10 and 100, so the total tells which of them have run: 11 after the
  // first two, and still 11 after the exit dialog is cancelled.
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
  ui->SetState(HotupdateState::Exit_Game, [&] { calls += 100; }, {});
  Click("Dialog3/bottom/firmBtn");
  EXPECT_EQ(calls, 111);
}

TEST_F(HotupdateUITest, TheStatusLineGrowsItsDots) {
  ui->SetState(HotupdateState::Text, nullptr, {std::string("加载本地资源中")});
  EXPECT_TRUE(console.Has("Patching State  is:--------- Text", platform::LogKind::Log));
  std::vector<std::string> seen{Text("ShowText")};
  // Each pass covers one step of 0.3 s. The dots go from none to three and then start over, so the
  // fifth text equals the first.
  for (int i = 0; i < 4; ++i) {
    for (int f = 0; f < 9; ++f) w.Frame();  // 0.3 s at 1/30 s per frame
    seen.push_back(Text("ShowText"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"加载本地资源中", "加载本地资源中.", "加载本地资源中..",
                                            "加载本地资源中...", "加载本地资源中"}));
  EXPECT_FALSE(Shown("ProgressBar"));
  // A value without a name is printed as its number.
  EXPECT_EQ(HotupdateUI::StateName(static_cast<HotupdateState>(18)), "18");
}

}  // namespace
}  // namespace net
