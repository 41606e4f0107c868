// The hot update driver against a loopback update and package server, with temporary packaged and
// persistent folders, the recording Android layer and a screen that records every state.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "tests/app/AppWorld.h"
#include "app/assets/AssetBundleManager.h"
#include "app/assets/ResourceManager.h"
#include "app/config/AppConst.h"
#include "tests/common/HttpTestServer.h"
#include "tests/common/ToolData.h"
#include "network/hotupdate/Patching.h"
#include "network/platform/AndroidUtil.h"
#include "platform_api/android/JavaBridge.h"
#include "platform_api/files/Prefs.h"

namespace net {
namespace {

namespace fs = std::filesystem;
using app::HotupdateState;
using testing_support::HttpTestServer;

// Records every state with its action and its arguments in text form.
class RecordingScreen : public app::UpdateScreen {
 public:
  struct Call {
    HotupdateState eState;
    std::function<void()> kAction;
    std::vector<std::string> kArgs;
    std::int64_t iFrame;
  };
  void SetState(HotupdateState eState, std::function<void()> kCallback,
                std::vector<std::any> kArgs) override {
    std::vector<std::string> args;
    for (const std::any& a : kArgs) {
      char buf[64];
      if (const float* f = std::any_cast<float>(&a)) {
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
        args.push_back(std::string("f") + buf);
      } else if (const int* i = std::any_cast<int>(&a)) {
        args.push_back("i" + std::to_string(*i));
      } else if (const std::string* s = std::any_cast<std::string>(&a)) {
        args.push_back(*s);
      } else {
        args.push_back("?");
      }
    }
    calls.push_back(
        {eState, std::move(kCallback), std::move(args), GetWorld().GetTime().FrameCount()});
  }
  void SetServerDown(const std::string& strDesc) override { serverDown = strDesc; }
  std::vector<HotupdateState> States() const {
    std::vector<HotupdateState> out;
    for (const Call& c : calls) out.push_back(c.eState);
    return out;
  }
  // The states without the progress reports.
  std::vector<HotupdateState> Milestones() const {
    std::vector<HotupdateState> out;
    for (const Call& c : calls)
      if (c.eState != HotupdateState::Download_Asset) out.push_back(c.eState);
    return out;
  }
  const Call& Last() const { return calls.back(); }
  std::vector<Call> calls;
  std::string serverDown;
};

constexpr const char* kPackagedVersion =
    R"({"largeVersion":"1.2","smallVersion":5,"productVersion":"0.0.8"})";
constexpr const char* kReplyPkg =
    R"({"code":200,"data":{"noticeDesc":"","serverStatus":1,"version":"1.2","has":0,"url":"",)"
    R"("updateDesc":"","hasPkg":1,"pkgUrl":"PKG","pkgVer":7,"delta":"","updateSize":"",)"
    R"("producVer":"0.0.9"}})";

class PatchingTest : public ::testing::Test {
 protected:
  PatchingTest() {
    app::SetCurrentGameMode(app::GameMode::REL);
    app::AppConst::Settings settings;
    settings.strReleaseServerUrl = server.Url("/");
    app::AppConst::SetSettings(settings);
    AndroidUtil::ResetInstance();
    auto backend = std::make_unique<platform::RecordingJavaBackend>();
    rec = backend.get();
    rec->Reply("getFileMd5", platform::JavaValue::Str("pkgmd5"));
    platform::JavaBridge::Of(w.World()).SetBackend(std::move(backend));
    app::AppFacade::Instance().AddManager<app::AssetBundleManager>();
    app::AppFacade::Instance().AddManager<app::ResourceManager>();
    screen = w.World().CreateObject("Screen")->AddComponent<RecordingScreen>();
    patching = w.Root()->AddComponent<Patching>();
    patching->SetUIScript(screen);
    fs::create_directories(Persistent());
  }
  ~PatchingTest() override {
    app::AppConst::ResetSettings();
    app::SetCurrentGameMode(app::BuildGameMode());
    AndroidUtil::ResetInstance();
  }

  std::string Persistent() const { return w.Persistent(); }
  std::string Streaming(const std::string& rel) const {
    return w.Tmp() / ("data/StreamingAssets/" + rel);
  }
  void Package(const std::string& rel, const std::string& bytes) {
    w.Tmp().Write("data/StreamingAssets/" + rel, bytes);
  }
  void Store(const std::string& rel, const std::string& bytes) {
    w.Tmp().Write("persistent/" + rel, bytes);
  }
  std::string Stored(const std::string& rel) const {
    return app::test::TempFolder::Read(Persistent() + "/" + rel);
  }
  bool StoredExists(const std::string& rel) const { return fs::exists(Persistent() + "/" + rel); }

  // The package in 1.2 / 5 and the reply offering 1.2 / 7 from /pkg/.
  void PackagedOneTwoFive() {
    Package("version.manifest", kPackagedVersion);
    Package("project.manifest", std::string(R"({"largeVersion":"1.2","smallVersion":5,)") +
                                    R"("productVersion":"0.0.8","assets":{}})");
  }
  void OfferPkg(const std::string& pkgUrl = "") {
    std::string reply = kReplyPkg;
    reply.replace(reply.find("PKG"), 3, pkgUrl.empty() ? server.Url("/pkg/") : pkgUrl);
    server.Route("//getUpdateInfo", 200, reply);
  }
  // Serves the files under /pkg/Android/1.2.7/ and the server manifest listing them (each digest
  // by md5sum).
  void ServeFiles(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string assets;
    for (const auto& [name, bytes] : files) {
      std::string key = name;
      for (std::size_t i = 0; (i = key.find('\\', i)) != std::string::npos; i += 2)
        key.replace(i, 1, "\\\\");
      if (!assets.empty()) assets += ",";
      assets += "\"" + key + "\":{\"md5\":\"" + testing_support::Md5sum(bytes) +
                "\",\"size\":" + std::to_string(bytes.size()) + "}";
      std::string route = name;
      for (char& c : route)
        if (c == '\\') c = '/';
      server.Route("/pkg/Android/1.2.7/" + route, 200, bytes);
    }
    server.Route("/pkg/Android/project.manifest", 200,
                 R"({"largeVersion":"1.2","smallVersion":7,"productVersion":"0.0.9","assets":{)" +
                     assets + "}}");
  }

  void Start() {
    patching->StartPatching([this] {
      ++finished;
      finishedFrame = w.World().GetTime().FrameCount();
    });
  }
  // Frames (with a little real time for the server) until the predicate holds.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 1500) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      w.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  bool RunUntilState(HotupdateState e) {
    const std::size_t from = screen->calls.size();
    return RunUntil([&] {
      for (std::size_t i = from; i < screen->calls.size(); ++i)
        if (screen->calls[i].eState == e) return true;
      return false;
    });
  }
  // Idle frames, so anything late would show.
  void Settle(int n = 20) {
    for (int i = 0; i < n; ++i) {
      w.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::string AssetVersion() const { return app::AppFacade::Instance().ABMgr()->VersionName(); }
  int Calls(const std::string& described) const {
    int n = 0;
    for (const std::string& c : rec->Described()) n += c == described ? 1 : 0;
    return n;
  }
  bool Logged(const std::string& text) const {
    for (const auto& l : console.lines)
      if (l.text == text) return true;
    return false;
  }
  bool LoggedStart(const std::string& text) const {
    for (const auto& l : console.lines)
      if (l.text.rfind(text, 0) == 0) return true;
    return false;
  }

  testing_support::ConsoleCapture console;
  HttpTestServer server;
  app::test::AppWorld w;
  platform::RecordingJavaBackend* rec = nullptr;
  RecordingScreen* screen = nullptr;
  Patching* patching = nullptr;
  int finished = 0;
  std::int64_t finishedFrame = -1;
};

constexpr const char* kKill = "static com.orvanta.util.Util.KillApplication()";

TEST_F(PatchingTest, DevModeCallsBackAtOnce) {
  app::SetCurrentGameMode(app::GameMode::DEV);
  Start();
  EXPECT_EQ(finished, 1);
  Settle(5);
  EXPECT_TRUE(screen->calls.empty());
  EXPECT_TRUE(server.Log().empty());
}

TEST_F(PatchingTest, WithoutAnyVersionManifestNoQueryIsMade) {
  Start();
  ASSERT_TRUE(RunUntil([&] { return finished > 0; }));
  Settle(5);
  EXPECT_EQ(finished, 1);
  ASSERT_EQ(screen->calls.size(), 2u);
  EXPECT_EQ(screen->calls[0].kArgs, std::vector<std::string>{"检查资源中"});
  EXPECT_EQ(screen->calls[1].eState, HotupdateState::Text);
  EXPECT_EQ(screen->calls[1].kArgs, std::vector<std::string>{"检查本地文件中"});
  EXPECT_EQ(finishedFrame, screen->calls[1].iFrame + 1) << "the callback on the next frame";
  EXPECT_EQ(AssetVersion(), "0.0.0");
  EXPECT_TRUE(server.Log().empty());
  EXPECT_TRUE(Logged("Patching.PatchingEx: streaming version file not found"));
  EXPECT_TRUE(Logged("Patching.PatchingEx: streaming project file not found"));
}

TEST_F(PatchingTest, WithoutAScreenSeedingRunsThenItFinishesWithoutAQuery) {
  patching->SetUIScript(nullptr);
  PackagedOneTwoFive();
  Start();
  ASSERT_TRUE(RunUntil([&] { return finished > 0; }));
  EXPECT_TRUE(server.Log().empty());
  EXPECT_EQ(Stored("version.manifest"), kPackagedVersion);
}

TEST_F(PatchingTest, ANewerPackageSeedsThePersistentFolderThenAsksWithItsVersion) {
  PackagedOneTwoFive();
  Package("common.table", "TABLE-BYTES");
  Package("key", " ab\ncd\t\r ef\n");
  Store("version.manifest", R"({"largeVersion":"1.1","smallVersion":9,"productVersion":"x"})");
  Store("1.1.9/old.bin", "old");
  Store("stale.txt", "stale");
  w.World().GetPrefs().SetString("keep", "me");
  server.Route("//getUpdateInfo", 200,
               R"({"code":200,"data":{"serverStatus":1,"version":"1.2","pkgVer":5}})");
  Start();
  ASSERT_TRUE(RunUntil([&] { return finished > 0; }));
  EXPECT_FALSE(StoredExists("stale.txt"));
  EXPECT_FALSE(StoredExists("1.1.9"));
  EXPECT_TRUE(StoredExists(platform::Prefs::kFileName)) << "the preferences stay";
  EXPECT_EQ(w.World().GetPrefs().GetString("keep"), "me");
  EXPECT_EQ(w.World().GetPrefs().GetString("common_md5"), "abcdef");
  EXPECT_EQ(Stored("common.table"), "TABLE-BYTES");
  EXPECT_EQ(Stored("version.manifest"), kPackagedVersion);
  EXPECT_EQ(Stored("project.manifest"), app::test::TempFolder::Read(Streaming("project.manifest")));
  const auto log = server.Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].method, "POST");
  EXPECT_EQ(log[0].target, "//getUpdateInfo");
  EXPECT_EQ(log[0].Header("Content-Type").value_or(""), "application/json");
  EXPECT_EQ(log[0].body, R"({"data":{"channelId":0,"version":"1.2","pkgVer":5,"producVer":"0.0.8",)"
                         R"("md5":"pkgmd5"},"sign":"","ts":0})");
  EXPECT_TRUE(Logged("No Need Update"));
  EXPECT_EQ(AssetVersion(), "1.2.5");
  EXPECT_EQ(app::AppFacade::Instance().ResMgr()->ProductVersion(), "0.0.8");
  EXPECT_EQ(screen->Milestones(),
            (std::vector<HotupdateState>{HotupdateState::Text, HotupdateState::Download_Version,
                                         HotupdateState::Text}));
}

TEST_F(PatchingTest, AnEqualOrNewerStoredVersionIsKeptAndAsked) {
  PackagedOneTwoFive();
  Package("common.table", "PACKAGED");
  const std::string stored = R"({"largeVersion":"1.3","smallVersion":0,"productVersion":"p"})";
  Store("version.manifest", stored);
  Store("common.table", "DOWNLOADED");
  server.Route("//getUpdateInfo", 200, R"({"code":200,"data":{"serverStatus":1}})");
  Start();
  ASSERT_TRUE(RunUntil([&] { return finished > 0; }));
  EXPECT_EQ(Stored("common.table"), "DOWNLOADED");
  EXPECT_EQ(Stored("version.manifest"), stored);
  ASSERT_EQ(server.Log().size(), 1u);
  EXPECT_NE(server.Log()[0].body.find(R"("version":"1.3","pkgVer":0,"producVer":"p")"),
            std::string::npos);
}

// The roads that end in a dialog or a hand-over, never in the callback.
TEST_F(PatchingTest, RepliesThatEndTheUpdate) {
  struct Case {
    const char* name;
    HttpTestServer::Reply reply;
    HotupdateState state;  // Default: no dialog expected
    const char* logStart;
  };
  auto reply = [](int status, std::string body) {
    HttpTestServer::Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
  };
  HttpTestServer::Reply dropped;
  dropped.drop = true;
  const Case cases[] = {
      {"code 500", reply(200, R"({"code":500})"), HotupdateState::Network_Error, nullptr},
      {"HTTP 503", reply(503, "busy"), HotupdateState::Network_Error, "Update query failed"},
      {"dropped", dropped, HotupdateState::Network_Error, "Update query failed"},
      {"not JSON", reply(200, "<html>"), HotupdateState::Network_Error, "Update reply refused"},
      {"no data", reply(200, R"({"code":200})"), HotupdateState::Network_Error,
       "Update reply refused"},
      {"bad version",
       reply(200, R"({"code":200,"data":{"serverStatus":1,"hasPkg":1,)"
                  R"("version":"1.x","pkgUrl":"http://127.0.0.1/"}})"),
       HotupdateState::Network_Error, "Update reply refused"},
      {"foreign package server",
       reply(200, R"({"code":200,"data":{"serverStatus":1,"hasPkg":1,"version":"1.2",)"
                  R"("pkgVer":7,"pkgUrl":"http://evil.example/pkg/"}})"),
       HotupdateState::Network_Error, "Package server address refused: http://evil.example/pkg/"},
      {"file package server",
       reply(200, R"({"code":200,"data":{"serverStatus":1,"hasPkg":1,"version":"1.2",)"
                  R"("pkgVer":7,"pkgUrl":"file:///etc/"}})"),
       HotupdateState::Network_Error, "Package server address refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen->calls.clear();
    console.Clear();
    PackagedOneTwoFive();
    server.Route("//getUpdateInfo", c.reply);
    patching->StartRoutine(patching->Process(), "Process");
    ASSERT_TRUE(RunUntilState(c.state));
    Settle(5);
    EXPECT_EQ(screen->Last().eState, c.state);
    if (c.logStart != nullptr) {
      EXPECT_TRUE(LoggedStart(c.logStart));
    }
    EXPECT_EQ(finished, 0);
    const int kills = Calls(kKill);
    ASSERT_TRUE(screen->Last().kAction);
    screen->Last().kAction();  // quit
    EXPECT_EQ(Calls(kKill), kills + 1);
  }
  EXPECT_EQ(server.Requests("/pkg/Android/project.manifest"), 0);
}

TEST_F(PatchingTest, ServerDownAndTheWholePackageUpdate) {
  PackagedOneTwoFive();
  server.Route("//getUpdateInfo", 200,
               R"({"code":200,"data":{"serverStatus":0,"noticeDesc":"maintenance"}})");
  Start();
  ASSERT_TRUE(RunUntil([&] { return !screen->serverDown.empty(); }));
  EXPECT_EQ(screen->serverDown, "maintenance");

  server.Route("//getUpdateInfo", 200,
               R"({"code":200,"data":{"serverStatus":1,"has":1,"delta":"d1","url":"http://ch/",)"
               R"("updateDesc":"new","updateSize":"12M"}})");
  patching->StartRoutine(patching->Process(), "Process");
  const std::string cdn = R"(cdnUpdate("d1", "http://ch/", "new", "12M", "1"))";
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& c : rec->Described())
      if (c.find(cdn) != std::string::npos) return true;
    return false;
  }));
  Settle(5);
  EXPECT_EQ(finished, 0);
}

TEST_F(PatchingTest, NothingChangedMovesTheFolderAndWritesTheVersion) {
  PackagedOneTwoFive();
  Store("version.manifest", kPackagedVersion);
  Store("1.2.5/kept.bin", "kept");
  OfferPkg();
  ServeFiles({});
  Start();
  ASSERT_TRUE(RunUntil([&] { return finished > 0; }));
  EXPECT_EQ(Stored("1.2.7/kept.bin"), "kept");
  EXPECT_FALSE(StoredExists("1.2.5"));
  EXPECT_EQ(Stored("version.manifest"),
            R"({"largeVersion":"1.2","smallVersion":7,"productVersion":"0.0.9"})");
  EXPECT_EQ(AssetVersion(), "1.2.7");
  EXPECT_EQ(screen->Milestones(),
            (std::vector<HotupdateState>{HotupdateState::Text, HotupdateState::Download_Version,
                                         HotupdateState::Download_End, HotupdateState::Text}));
}

TEST_F(PatchingTest, MovingOntoAnExistingFolderMerges) {
  Store("a/x.bin", "new-x");
  Store("a/sub/y.bin", "new-y");
  Store("b/x.bin", "old-x");
  Store("b/z.bin", "old-z");
  EXPECT_TRUE(MoveFolderMerging(Persistent() + "/a", Persistent() + "/b"));
  EXPECT_FALSE(StoredExists("a"));
  EXPECT_EQ(Stored("b/x.bin"), "new-x");
  EXPECT_EQ(Stored("b/sub/y.bin"), "new-y");
  EXPECT_EQ(Stored("b/z.bin"), "old-z");
  EXPECT_TRUE(MoveFolderMerging(Persistent() + "/b", Persistent() + "/b"));
  EXPECT_EQ(Stored("b/x.bin"), "new-x");
  EXPECT_TRUE(MoveFolderMerging(Persistent() + "/missing", Persistent() + "/c"));
  EXPECT_FALSE(StoredExists("c"));
}

TEST_F(PatchingTest, ConfirmedDownloadStoresEveryVerifiedFile) {
  PackagedOneTwoFive();
  Store("version.manifest", kPackagedVersion);
  Store("project.manifest", app::test::TempFolder::Read(Streaming("project.manifest")));
  OfferPkg();
  const std::string big(300000, 'z');
  ServeFiles({{"data/x.bin", big},
              {"a\\b.txt", "backslash"},
              {"cfg/common.table", "NEW-TABLE"},
              {"empty.bin", ""}});
  Start();
  ASSERT_TRUE(RunUntilState(HotupdateState::Download_DiffFile));
  const RecordingScreen::Call dialog = screen->Last();
  ASSERT_EQ(dialog.kArgs.size(), 1u);
  EXPECT_EQ(dialog.kArgs[0], "f0.286119");  // 300018 bytes in MB
  ASSERT_TRUE(dialog.kAction);
  Settle(5);
  EXPECT_EQ(server.Requests("/pkg/Android/1.2.7/data/x.bin"), 0) << "waits for the player";
  dialog.kAction();
  ASSERT_TRUE(RunUntil([&] { return finished > 0; }));
  EXPECT_EQ(Stored("1.2.7/data/x.bin"), big);
  EXPECT_EQ(Stored("1.2.7/a/b.txt"), "backslash");
  EXPECT_EQ(Stored("common.table"), "NEW-TABLE");
  EXPECT_FALSE(StoredExists("1.2.7/cfg/common.table"));
  EXPECT_TRUE(StoredExists("1.2.7/empty.bin"));
  EXPECT_EQ(Stored("1.2.7/empty.bin"), "");
  EXPECT_EQ(Stored("version.manifest"),
            R"({"largeVersion":"1.2","smallVersion":7,"productVersion":"0.0.9"})");
  PatchList local;
  local.InitFromFile(Persistent() + "/project.manifest");
  ASSERT_EQ(local.PatchDataList().size(), 4u);
  EXPECT_EQ(local.Version()->ToString(), "1.2.5") << "the local manifest keeps its triple";
  EXPECT_EQ(local.PatchDataList()[1].Name(), "a/b.txt");
  // Progress: the last report has all bytes; the rate's divisor is 1.
  const RecordingScreen::Call* progress = nullptr;
  for (const auto& c : screen->calls)
    if (c.eState == HotupdateState::Download_Asset) progress = &c;
  ASSERT_NE(progress, nullptr);
  ASSERT_EQ(progress->kArgs.size(), 4u);
  EXPECT_EQ(progress->kArgs[0], "f0.286119");
  EXPECT_EQ(progress->kArgs[1], "f0.286119");
  EXPECT_EQ(progress->kArgs[2], "i1");
  EXPECT_TRUE(LoggedStart("Read Length "));
  EXPECT_TRUE(Logged("AAAAAdata/x.bin"));
  EXPECT_FALSE(StoredExists(".patch-download/incoming.part"));
  const auto milestones = screen->Milestones();
  EXPECT_EQ(std::vector<HotupdateState>(milestones.end() - 1, milestones.end()),
            std::vector<HotupdateState>{HotupdateState::Download_End});
}

TEST_F(PatchingTest, AZeroTotalIsDownloadedWithoutAsking) {
  PackagedOneTwoFive();
  Store("version.manifest", kPackagedVersion);
  OfferPkg();
  ServeFiles({{"e1.bin", ""}, {"dir/e2.bin", ""}});
  Start();
  ASSERT_TRUE(RunUntil([&] { return finished > 0; }));
  EXPECT_EQ(screen->Milestones(),
            (std::vector<HotupdateState>{HotupdateState::Text, HotupdateState::Download_Version,
                                         HotupdateState::Download_End, HotupdateState::Text}));
  EXPECT_TRUE(StoredExists("1.2.7/dir/e2.bin"));
  EXPECT_EQ(Stored("version.manifest"),
            R"({"largeVersion":"1.2","smallVersion":7,"productVersion":"0.0.9"})");
}

TEST_F(PatchingTest, AFailedFileIsFetchedAgainAloneOnCheckAgain) {
  PackagedOneTwoFive();
  Store("version.manifest", kPackagedVersion);
  OfferPkg();
  ServeFiles({{"one.bin", "first"}, {"two.bin", "second"}, {"three.bin", "third"}});
  server.Route("/pkg/Android/1.2.7/two.bin", 404, "gone");
  Start();
  ASSERT_TRUE(RunUntilState(HotupdateState::Download_DiffFile));
  screen->Last().kAction();
  ASSERT_TRUE(RunUntilState(HotupdateState::Asset_Miss));
  EXPECT_TRUE(LoggedStart("Get Response Failed!"));
  EXPECT_EQ(Stored("1.2.7/one.bin"), "first");
  EXPECT_FALSE(StoredExists("1.2.7/two.bin"));
  EXPECT_EQ(Stored("version.manifest"), kPackagedVersion) << "the old version stays";
  server.Route("/pkg/Android/1.2.7/two.bin", 200, "second");
  screen->Last().kAction();  // check again
  ASSERT_TRUE(RunUntilState(HotupdateState::Download_DiffFile));
  screen->Last().kAction();
  ASSERT_TRUE(RunUntil([&] { return finished > 0; }));
  EXPECT_EQ(server.Requests("/pkg/Android/1.2.7/one.bin"), 1) << "not fetched twice";
  EXPECT_EQ(server.Requests("/pkg/Android/1.2.7/two.bin"), 2);
  EXPECT_EQ(Stored("1.2.7/three.bin"), "third");
}

// Bodies that must not be recorded: the file never reaches its name, the manifest and the
// version stay as they were.
TEST_F(PatchingTest, BadBodiesAreRefused) {
  struct Case {
    const char* name;
    HttpTestServer::Reply reply;
    HotupdateState state;
    const char* logStart;
  };
  HttpTestServer::Reply other;
  other.body = "OTHER";  // same size, other digest
  HttpTestServer::Reply longer;
  longer.body = "GOOD-BYTES";
  longer.noLength = true;
  HttpTestServer::Reply shorter;
  shorter.body = "GOOD";
  HttpTestServer::Reply cut;
  cut.body = "GOOD!";
  cut.shortBy = 2;
  HttpTestServer::Reply dropped;
  dropped.drop = true;
  const Case cases[] = {
      {"other bytes", other, HotupdateState::Asset_Miss, "Patch file x.bin refused: its MD5"},
      {"too long", longer, HotupdateState::Asset_Miss,
       "Patch file x.bin refused: more bytes than its size"},
      {"announced shorter", shorter, HotupdateState::Asset_Miss,
       "Patch file x.bin refused: the server announces 4 bytes"},
      {"short body", cut, HotupdateState::Network_Error, "Patch file x.bin failed"},
      {"dropped", dropped, HotupdateState::Asset_Miss, "Get Response Failed!"},
  };
  PackagedOneTwoFive();
  Store("version.manifest", kPackagedVersion);
  Store("1.2.5/x.bin", "previous");
  patching->m_LocalVersion = PatchVersion("1.2", 5, "0.0.8");  // moved to 1.2.7 by the first run
  OfferPkg();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServeFiles({{"x.bin", "GOOD!"}});
    server.Route("/pkg/Android/1.2.7/x.bin", c.reply);
    screen->calls.clear();
    console.Clear();
    patching->StartRoutine(patching->Process(), "Process");
    ASSERT_TRUE(RunUntilState(HotupdateState::Download_DiffFile));
    screen->Last().kAction();
    ASSERT_TRUE(RunUntilState(c.state));
    Settle(5);
    EXPECT_EQ(screen->Last().eState, c.state);
    EXPECT_TRUE(LoggedStart(c.logStart));
    EXPECT_EQ(Stored("1.2.7/x.bin"), "previous") << "the old file stays";
    EXPECT_FALSE(StoredExists(".patch-download/incoming.part"));
    EXPECT_EQ(Stored("version.manifest"), kPackagedVersion);
    PatchList local;
    local.InitFromFile(Persistent() + "/project.manifest");
    EXPECT_TRUE(local.PatchDataList().empty());
  }
  EXPECT_EQ(finished, 0);
}

// Files larger than this cannot be written while it lives (writes fail with EFBIG).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_kOld);
    m_pOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_kOld;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_kOld);
    std::signal(SIGXFSZ, m_pOldHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_kOld{};
  void (*m_pOldHandler)(int) = nullptr;
};

// A patch file that cannot be written ends the update like a broken transfer: whether the write
// fails while the body still streams (the transfer is stopped) or once it has all arrived.
TEST_F(PatchingTest, AFailedWriteEndsTheUpdate) {
  PackagedOneTwoFive();
  Store("version.manifest", kPackagedVersion);
  Store("1.2.5/x.bin", "previous");
  patching->m_LocalVersion = PatchVersion("1.2", 5, "0.0.8");
  OfferPkg();
  for (const std::size_t size : {std::size_t{2} << 20, std::size_t{12} << 20}) {
    SCOPED_TRACE(size);
    ServeFiles({{"x.bin", std::string(size, 'w')}});
    screen->calls.clear();
    console.Clear();
    patching->StartRoutine(patching->Process(), "Process");
    ASSERT_TRUE(RunUntilState(HotupdateState::Download_DiffFile));
    {
      const FileSizeLimit limit(1u << 20);
      screen->Last().kAction();
      ASSERT_TRUE(RunUntilState(HotupdateState::Network_Error));
    }
    Settle(5);
    EXPECT_EQ(screen->Last().eState, HotupdateState::Network_Error);
    EXPECT_TRUE(Logged("Patch file x.bin failed: the file cannot be written"));
    EXPECT_EQ(Stored("1.2.7/x.bin"), "previous") << "the old file stays";
    EXPECT_FALSE(StoredExists(".patch-download/incoming.part"));
    EXPECT_EQ(Stored("version.manifest"), kPackagedVersion);
    PatchList local;
    local.InitFromFile(Persistent() + "/project.manifest");
    EXPECT_TRUE(local.PatchDataList().empty());
    const int kills = Calls(kKill);
    ASSERT_TRUE(screen->Last().kAction);
    screen->Last().kAction();  // quit
    EXPECT_EQ(Calls(kKill), kills + 1);
  }
  EXPECT_EQ(server.Requests("/pkg/Android/1.2.7/x.bin"), 2);
  EXPECT_EQ(finished, 0);
}

TEST_F(PatchingTest, BadServerManifests) {
  struct Case {
    const char* name;
    HttpTestServer::Reply reply;
    HotupdateState state;
  };
  auto manifest = [](const std::string& assets) {
    HttpTestServer::Reply r;
    r.body = R"({"largeVersion":"1.2","smallVersion":7,"productVersion":"0.0.9","assets":{)" +
             assets + "}}";
    return r;
  };
  HttpTestServer::Reply missing;
  missing.status = 404;
  HttpTestServer::Reply dropped;
  dropped.drop = true;
  const std::string md5 = "\"md5\":\"0123456789abcdef0123456789abcdef\"";
  const Case cases[] = {
      {"traversal", manifest("\"../../evil.sh\":{" + md5 + ",\"size\":1}"),
       HotupdateState::DiffFile_Miss},
      {"absolute", manifest("\"/etc/x\":{" + md5 + ",\"size\":1}"), HotupdateState::DiffFile_Miss},
      {"backslash traversal", manifest("\"a\\\\..\\\\..\\\\x\":{" + md5 + ",\"size\":1}"),
       HotupdateState::DiffFile_Miss},
      {"short digest", manifest("\"x\":{\"md5\":\"abc\",\"size\":1}"),
       HotupdateState::DiffFile_Miss},
      {"negative size", manifest("\"x\":{" + md5 + ",\"size\":-1}"), HotupdateState::DiffFile_Miss},
      {"HTTP 404", missing, HotupdateState::DiffFile_Miss},
      {"dropped", dropped, HotupdateState::Network_Error},
  };
  PackagedOneTwoFive();
  Store("version.manifest", kPackagedVersion);
  OfferPkg();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.Route("/pkg/Android/project.manifest", c.reply);
    screen->calls.clear();
    patching->StartRoutine(patching->Process(), "Process");
    ASSERT_TRUE(RunUntilState(c.state));
    Settle(5);
    EXPECT_EQ(screen->Last().eState, c.state);
    ASSERT_TRUE(screen->Last().kAction);
  }
  for (const auto& r : server.Log())
    EXPECT_EQ(r.path.find("/pkg/Android/1.2.7/"), std::string::npos);
  EXPECT_FALSE(fs::exists(w.Tmp() / "evil.sh"));
  EXPECT_EQ(Stored("version.manifest"), kPackagedVersion);
}

TEST_F(PatchingTest, TheRequestBodyKeepsItsKeyOrderAndTypes) {
  EXPECT_EQ(Patching::CombineData(3, "2.0", 11, "1.0.1", "ab\"c"),
            R"({"data":{"channelId":3,"version":"2.0","pkgVer":11,"producVer":"1.0.1",)"
            R"("md5":"ab\"c"},"sign":"","ts":0})");
}

}  // namespace
}  // namespace net
