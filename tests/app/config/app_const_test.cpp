// Settings per build mode, folders and the settings file.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/AppWorld.h"
#include "app/config/AppConst.h"
#include "app/log/LogManager.h"

namespace app {
namespace {

using platform::LogKind;
using test::AppWorld;
using testing_support::ConsoleCapture;

TEST(AppConst, PerMode) {
  struct Case {
    GameMode mode;
    std::string url;
    std::string name;
  };
  const AppConst::Settings s;
  const Case cases[] = {
      {GameMode::DEV, s.strDevServerUrl, "DEV"},
      {GameMode::QA, s.strDevServerUrl, "QA"},
      {GameMode::REL, s.strReleaseServerUrl, "REL"},
      {GameMode::BETA, s.strBetaServerUrl, "BETA"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AppConst::ServerUrl(c.mode), c.url);
    EXPECT_EQ(AppConst::GAMEMDOE(c.mode), c.name);
  }
  EXPECT_EQ(AppConst::ServerUrl(), s.strReleaseServerUrl) << "this build answers REL";
  EXPECT_EQ(AppConst::GAMEMDOE(), "REL");
  EXPECT_EQ(AppConst::ServerChannelID(), 0);
  EXPECT_FALSE(AppConst::IsPublicTest());
  EXPECT_EQ(s.strEncryptKey, "QV8");
  EXPECT_EQ(AppConst::EncryptKey(), "QV8");
  for (const std::string& url : {s.strDevServerUrl, s.strReleaseServerUrl, s.strBetaServerUrl}) {
    EXPECT_EQ(url.rfind("http://", 0), 0u);
    EXPECT_EQ(url.back(), '/');
  }
  EXPECT_NE(s.strDevServerUrl.find(":80/"), std::string::npos);
  EXPECT_NE(s.strReleaseServerUrl.find(":8080/"), std::string::npos);
  EXPECT_NE(s.strBetaServerUrl.find(":7070/"), std::string::npos);
  EXPECT_EQ(AppConst::EncryptList(), std::vector<std::string>{"lua"});
  EXPECT_EQ(AppConst::ABPostfix().front(), '.');
}

TEST(AppConst, UnknownModeLogsAndAnswersEmpty) {
  ConsoleCapture console;
  AppWorld w;
  EXPECT_EQ(AppConst::ServerUrl(static_cast<GameMode>(7)), "") << "no log manager yet: no line";
  EXPECT_TRUE(console.lines.empty());
  AppFacade::Instance().AddManager<LogManager>();
  EXPECT_EQ(AppConst::ServerUrl(static_cast<GameMode>(7)), "");
  EXPECT_EQ(AppConst::GAMEMDOE(static_cast<GameMode>(-1)), "");
  ASSERT_EQ(console.lines.size(), 2u);
  EXPECT_NE(console.lines[0].text.find("[INF]"), std::string::npos);
  EXPECT_NE(console.lines[0].text.find("\nServerUrl, GameMode error7\n"), std::string::npos);
  EXPECT_NE(console.lines[1].text.find("\nGAMEMDOE, GameMode error-1\n"), std::string::npos);
  EXPECT_EQ(console.lines[1].kind, LogKind::Log);
}

TEST(AppConst, FoldersOfTheWorld) {
  AppWorld w;
  const std::string data = w.Tmp() / "data";
  EXPECT_EQ(AppConst::FrameworkRoot(), data + "/Develop");
  EXPECT_EQ(AppConst::ResDir(), data + "/Resources/");
  EXPECT_EQ(AppConst::AssetBundleDir(), data + "/StreamingAssets");
  EXPECT_EQ(AppConst::AssetBundlePatchDir(), w.Persistent());
}

TEST(AppConst, SettingsFile) {
  test::TempFolder tmp;
  struct Case {
    const char* json;
    bool ok;
    const char* key;
    const char* rel;
  };
  const Case cases[] = {
      {R"({"EncryptKey":"K12","ReleaseServerUrl":"https://rel.test:8080"})", true, "K12",
       "https://rel.test:8080/"},
      {R"({"BetaServerUrl":"http://beta.test:7070/"})", true, "QV8", nullptr},
      {R"({})", true, "QV8", nullptr},
      {R"({"EncryptKey":""})", false, "QV8", nullptr},
      {R"({"EncryptKey":5})", false, "QV8", nullptr},
      {R"({"DevServerUrl":"ftp://x/"})", false, "QV8", nullptr},
      {R"({"EncryptKey":"NEW","DevServerUrl":"file:///etc"})", false, "QV8", nullptr},
      {R"([1,2])", false, "QV8", nullptr},
      {R"({"EncryptKey":)", false, "QV8", nullptr},
  };
  for (const Case& c : cases) {
    AppConst::ResetSettings();
    std::string error;
    EXPECT_EQ(AppConst::LoadSettings(tmp.Write("settings.json", c.json), &error), c.ok) << c.json;
    EXPECT_EQ(error.empty(), c.ok) << c.json;
    EXPECT_EQ(AppConst::EncryptKey(), c.key) << c.json;
    if (c.rel) {
      EXPECT_EQ(AppConst::ServerUrl(GameMode::REL), c.rel);
    }
  }
  AppConst::ResetSettings();
  EXPECT_FALSE(AppConst::LoadSettings(tmp / "missing.json"));
  // The package servers default to the update server's origin.
  EXPECT_EQ(AppConst::PackageServerUrls(GameMode::REL),
            std::vector<std::string>{"http://update.clubclient.example:8080/"});
  EXPECT_TRUE(AppConst::LoadSettings(
      tmp.Write("settings.json",
                R"({"SupportGroup":"4242","PackageServerUrls":["https://cdn.test/pkg/"]})")));
  EXPECT_EQ(AppConst::SupportGroup(), "4242");
  EXPECT_EQ(AppConst::PackageServerUrls(GameMode::REL),
            std::vector<std::string>{"https://cdn.test/pkg/"});
  for (const char* bad :
       {R"({"PackageServerUrls":"https://cdn.test/"})",
        R"({"PackageServerUrls":["ftp://cdn.test/"]})", R"({"PackageServerUrls":[1]})"}) {
    EXPECT_FALSE(AppConst::LoadSettings(tmp.Write("settings.json", bad))) << bad;
  }
  AppConst::ResetSettings();
  EXPECT_EQ(AppConst::ServerUrl(GameMode::BETA), AppConst::Settings().strBetaServerUrl);
}

}  // namespace
}  // namespace app
