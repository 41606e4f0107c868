// The client's start-up killed at every step of a hot update: this test program re-runs itself as
// a child (the case PatchingKill.Child, which runs only when PATCHING_KILL_CHILD names its
// folder) that starts the client as its executable does (the network services, the first scene
// with the real update screen, the main component, then the scripts) against a loopback update
// server, with a player tapping the update screen's download button. The parent sends SIGKILL at
// a step, checks what is on disk, then runs the child again healthy and checks that the install
// is complete and the patched scripts run.
//
// The package holds version 1.2 / 5 with its own scripts; the server offers 1.2 / 7: a new script
// archive and asset manifest (packed by the archive packer), a 2 MB data file and a new
// configuration table (gzip), each listed with its md5sum digest.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/assets/ArchivePacker.h"
#include "app/config/AppConst.h"
#include "app/core/AppFacade.h"
#include "app/script/LuaManager.h"
#include "network/FirstScene.h"
#include "network/NetworkInstall.h"
#include "network/hotupdate/HotupdateUI.h"
#include "network/hotupdate/PatchList.h"
#include "platform_api/crypto/Digest.h"
#include "platform_api/env/Device.h"
#include "platform_api/input/InputReplay.h"
#include "platform_api/log/Console.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/Text.h"
#include "tests/app/TempFolder.h"
#include "tests/common/HttpTestServer.h"
#include "tests/common/ToolData.h"

extern char** environ;

namespace net {
namespace {

namespace fs = std::filesystem;
using app::test::TempFolder;
using testing_support::HttpTestServer;

constexpr const char* kEnv = "PATCHING_KILL_CHILD";
constexpr const char* kPackagedVersion =
    R"({"largeVersion":"1.2","smallVersion":5,"productVersion":"0.0.8"})";
constexpr const char* kServerVersion =
    R"({"largeVersion":"1.2","smallVersion":7,"productVersion":"0.0.9"})";
constexpr const char* kPackagedMarker = "Main: packaged scripts";
constexpr const char* kPatchedMarker = "Main: patched scripts";
constexpr const char* kTamperedMarker = "Main: tampered scripts";
constexpr const char* kFoundUpdateTitle = "发现更新";

// ---------------------------------------------------------------- the child: the client's start

// A player at the update screen: once the dialog offering the download shows, a touch goes down
// on the centre of its button and comes up a frame later, through the input and the event system
// as a real tap does.
class DownloadTapper : public platform::Component {
 public:
  void SetScreen(platform::SceneObject* pScreen) { m_kScreen = pScreen; }

 protected:
  void OnLateUpdate(float) override {
    platform::Input& input = GetWorld().GetInput();
    if (m_bDown) {
      input.EndTouch(kFinger);
      m_bDown = false;
      return;
    }
    platform::SceneObject* screen = m_kScreen.Get();
    platform::SceneObject* dialog = screen != nullptr ? screen->Find("Dialog") : nullptr;
    if (dialog == nullptr || !dialog->ActiveInHierarchy()) return;
    platform::SceneObject* title = dialog->Find("Title");
    const platform::Text* text = title != nullptr ? title->GetComponent<platform::Text>() : nullptr;
    if (text == nullptr || text->GetText() != kFoundUpdateTitle) return;
    platform::SceneObject* button = dialog->Find("Button");
    const std::optional<platform::Vector2> at =
        button != nullptr ? platform::InputReplay::CentreOnScreen(*button) : std::nullopt;
    if (!at) return;
    std::printf("TAP %.0f %.0f\n", static_cast<double>(at->x), static_cast<double>(at->y));
    std::fflush(stdout);
    input.BeginTouch(kFinger, *at);
    m_bDown = true;
  }

 private:
  static constexpr int kFinger = 7;
  platform::Ref<platform::SceneObject> m_kScreen;
  bool m_bDown = false;
};

TEST(PatchingKill, Child) {
  const char* env = std::getenv(kEnv);
  if (env == nullptr) GTEST_SKIP() << "runs only as the child of the kill tests";
  const std::string folder = env;
  // Every console line, one output line per text line, for the parent to follow.
  platform::ConsoleSubscription echo(
      [](const std::string& t, const std::string&, platform::LogKind) {
        std::size_t from = 0;
        while (from <= t.size()) {
          const std::size_t nl = std::min(t.find('\n', from), t.size());
          std::printf("LOG %s\n", t.substr(from, nl - from).c_str());
          from = nl + 1;
        }
        std::fflush(stdout);
      });
  platform::Console::SetEcho(false);
  platform::WorldOptions options;
  options.folders.data = folder + "/data";
  options.folders.streaming = folder + "/streaming";
  options.folders.persistent = folder + "/persistent";
  options.iScreenWidth = 1080;  // the phone's portrait screen, as the client's default
  options.iScreenHeight = 2160;
  options.device = std::make_shared<platform::FakeDevice>();
  platform::World world(options);
  net::InstallNetworkServices();
  platform::SceneObject* screen = SetUpFirstScene(world).Find("UIRoot/CanvasRoot/UpdateScreen");
  world.CreateObject("Player")->AddComponent<DownloadTapper>()->SetScreen(screen);
  bool reached = false;
  for (int i = 0, after = 0; i < 20000 && after < 3; ++i) {
    world.Step(1.0 / 30.0);
    const app::LuaManager* lua = app::AppFacade::Instance().GetManager<app::LuaManager>();
    reached = lua != nullptr && lua->MainReached();
    if (reached) ++after;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::printf("%s\n", reached ? "FINISHED" : "GAVE UP");
  std::fflush(stdout);
  EXPECT_TRUE(reached);
}

// ---------------------------------------------------------------- the parent

// A running child with the lines it has written so far.
class Child {
 public:
  explicit Child(const std::string& folder) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=PatchingKill.Child";
    std::string envText = std::string(kEnv) + "=" + folder;
    std::vector<char*> envp;
    for (char** e = environ; *e != nullptr; ++e) envp.push_back(*e);
    envp.push_back(envText.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(self.c_str()), filter.data(), nullptr};
    if (posix_spawn(&m_iPid, self.c_str(), &actions, nullptr, argv, envp.data()) != 0) m_iPid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    m_iFd = fds[0];
  }
  ~Child() {
    if (m_iPid > 0) Kill();
    if (m_iFd >= 0) ::close(m_iFd);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Started() const { return m_iPid > 0; }
  const std::vector<std::string>& Lines() const { return m_kLines; }

  // Follows the output until a new line satisfies `line`, `poll` answers true, the child ends or
  // a minute passes; true in the first two cases.
  bool RunUntil(const std::function<bool(const std::string&)>& line,
                const std::function<bool()>& poll = nullptr) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      const std::size_t seen = m_kLines.size();
      const bool open = Pump();
      for (std::size_t i = seen; i < m_kLines.size(); ++i)
        if (line && line(m_kLines[i])) return true;
      if (poll && poll()) return true;
      if (!open) return false;
    }
    return false;
  }
  void Kill() {
    ::kill(m_iPid, SIGKILL);
    int status = 0;
    ::waitpid(m_iPid, &status, 0);
    m_iPid = -1;
  }
  // Waits for the end (a minute at most); the exit code, -1 when it did not exit by itself.
  int Finish() {
    RunUntil(nullptr);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(m_iPid, &status, WNOHANG) != m_iPid) {
      if (std::chrono::steady_clock::now() > deadline) {
        Kill();
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_iPid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool Has(const std::string& text) const {
    for (const std::string& l : m_kLines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  // The last lines, for failure messages.
  std::string Tail() const {
    std::string out;
    for (std::size_t i = m_kLines.size() > 40 ? m_kLines.size() - 40 : 0; i < m_kLines.size(); ++i)
      out += "  | " + m_kLines[i] + "\n";
    return out;
  }

 private:
  // Reads what has arrived (waiting a few milliseconds); false once the output has ended.
  bool Pump() {
    if (m_iFd < 0) return false;
    pollfd p{m_iFd, POLLIN, 0};
    if (::poll(&p, 1, 5) <= 0) return true;
    char buf[8192];
    const ssize_t n = ::read(m_iFd, buf, sizeof buf);
    if (n <= 0) return false;
    m_strPending.append(buf, static_cast<std::size_t>(n));
    for (std::size_t nl; (nl = m_strPending.find('\n')) != std::string::npos;) {
      m_kLines.push_back(m_strPending.substr(0, nl));
      m_strPending.erase(0, nl + 1);
    }
    return true;
  }

  pid_t m_iPid = -1;
  int m_iFd = -1;
  std::string m_strPending;
  std::vector<std::string> m_kLines;
};

struct File {
  std::string name;
  std::string bytes;
  std::string md5;  // by md5sum
};

// What a killed run's server does differently.
struct Fault {
  std::string heldPath;  // held (before its headers, or after holdAfter body bytes)
  long holdAfter = -1;
  bool tamperedScripts = false;  // other script bytes under the genuine digest
};

class PatchingKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The package: version 1.2 / 5, its scripts and its table.
    Pack("packaged", kPackagedMarker);
    for (const char* name : {"AssetManifest", "lua.ab"})
      tmp.Write(std::string("streaming/") + name, Packed("packaged", name));
    tmp.Write("streaming/version.manifest", kPackagedVersion);
    tmp.Write("streaming/project.manifest",
              R"({"largeVersion":"1.2","smallVersion":5,"productVersion":"0.0.8","assets":{}})");
    packagedTable = Gzip("T-old\n");
    tmp.Write("streaming/common.table", packagedTable);

    // The patch: new scripts, a data file large enough to be cut in the middle, a new table.
    Pack("patched", kPatchedMarker);
    Pack("tampered", kTamperedMarker);
    tamperedScripts = Packed("tampered", "lua.ab");
    std::string big(2u << 20, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 + i / 977);
    files = {{"lua.ab", Packed("patched", "lua.ab"), ""},
             {"AssetManifest", Packed("patched", "AssetManifest"), ""},
             {"data/x.bin", big, ""},
             {"cfg/common.table", Gzip("T-new\n"), ""}};
    for (File& f : files) f.md5 = testing_support::Md5sum(f.bytes);
  }

  // Packs a script tree whose Main logs `marker` and the configuration table it was handed.
  void Pack(const std::string& name, const std::string& marker) {
    tmp.Write("src/" + name + "/Lua/Main.lua",
              "TableConfig = {}\n"
              "function TableConfig:SetTableConfigStr(text) self.text = text end\n"
              "function Main()\n"
              "  LuaHelper.Log(\"" +
                  marker + ", table \" .. tostring(TableConfig.text))\n" + "end\n");
    app::PackOptions o;
    o.strSourceDir = tmp / ("src/" + name);
    o.strOutDir = tmp / ("packed/" + name);
    o.strKey = app::AppConst::Settings().strEncryptKey;
    std::string error;
    ASSERT_TRUE(app::ArchivePacker::Pack(o, nullptr, &error)) << error;
  }
  std::string Packed(const std::string& name, const std::string& file) const {
    const std::string bytes = TempFolder::Read(tmp / ("packed/" + name + "/" + file));
    EXPECT_FALSE(bytes.empty()) << name << "/" << file;
    return bytes;
  }
  static std::string Gzip(const std::string& text) {
    return testing_support::Text(testing_support::GzipTool(testing_support::Bytes(text)));
  }

  // The update service and package server on `server`, with `fault`; the installation's settings
  // name it.
  void Serve(HttpTestServer& server, const Fault& fault = {}) {
    tmp.Write("data/app_settings.json", R"({"ReleaseServerUrl": ")" + server.Url("/") + R"("})");
    auto route = [&](const std::string& path, std::string body) {
      HttpTestServer::Reply r;
      r.body = std::move(body);
      if (path == fault.heldPath) {
        r.hold = fault.holdAfter < 0;
        r.holdAfter = fault.holdAfter;
      }
      server.Route(path, r);
    };
    route("//getUpdateInfo",
          R"({"code":200,"data":{"serverStatus":1,"version":"1.2","hasPkg":1,"pkgUrl":")" +
              server.Url("/pkg/") + R"(","pkgVer":7,"producVer":"0.0.9"}})");
    std::string assets;
    for (const File& f : files) {
      const bool tampered = fault.tamperedScripts && f.name == "lua.ab";
      // The tampered archive's size is announced, so only its digest can give it away.
      const std::size_t size = tampered ? tamperedScripts.size() : f.bytes.size();
      if (!assets.empty()) assets += ",";
      assets +=
          "\"" + f.name + "\":{\"md5\":\"" + f.md5 + "\",\"size\":" + std::to_string(size) + "}";
      route("/pkg/Android/1.2.7/" + f.name, tampered ? tamperedScripts : f.bytes);
    }
    route("/pkg/Android/project.manifest",
          R"({"largeVersion":"1.2","smallVersion":7,"productVersion":"0.0.9","assets":{)" + assets +
              "}}");
  }

  std::string Persistent(const std::string& rel) const { return tmp / ("persistent/" + rel); }
  std::string PathOf(const File& f) const {
    return f.name.find("common.table") != std::string::npos ? Persistent("common.table")
                                                            : Persistent("1.2.7/" + f.name);
  }

  // What must hold wherever the update was cut off.
  void CheckDisk() {
    const std::string version = TempFolder::Read(Persistent("version.manifest"));
    EXPECT_TRUE(version == kPackagedVersion || version == kServerVersion) << version;
    const std::string project = TempFolder::Read(Persistent("project.manifest"));
    EXPECT_FALSE(project.empty());
    PatchList local;
    local.Init(project);
    EXPECT_FALSE(local.Malformed()) << local.Error();
    std::size_t recorded = 0;
    for (const File& f : files) {
      const PatchData* entry = local.Find(f.name);
      if (entry != nullptr && entry->MD5() == f.md5) {
        ++recorded;
        EXPECT_EQ(platform::digest::FileMd5Hex(PathOf(f)).value_or("missing"), f.md5) << f.name;
      }
      // A final name holds verified bytes (the table: the packaged one or the verified one).
      if (fs::exists(PathOf(f))) {
        const std::string bytes = TempFolder::Read(PathOf(f));
        const bool packaged = f.name == "cfg/common.table" && bytes == packagedTable;
        EXPECT_TRUE(bytes == f.bytes || packaged) << f.name << " holds unverified bytes";
      }
    }
    if (recorded < files.size()) {
      EXPECT_EQ(version, kPackagedVersion) << "old until all is in";
    }
  }
  void CheckComplete(const Child& c) {
    EXPECT_EQ(TempFolder::Read(Persistent("version.manifest")), kServerVersion);
    PatchList local;
    local.InitFromFile(Persistent("project.manifest"));
    for (const File& f : files) {
      EXPECT_EQ(TempFolder::Read(PathOf(f)), f.bytes) << f.name;
      const PatchData* entry = local.Find(f.name);
      EXPECT_TRUE(entry != nullptr && entry->MD5() == f.md5) << f.name << " not recorded";
    }
    EXPECT_TRUE(c.Has(std::string(kPatchedMarker) + ", table T-new")) << c.Tail();
    EXPECT_FALSE(c.Has(kPackagedMarker)) << c.Tail();
  }

  // Runs the child with `fault`, kills it where `line` or `poll` says (or, with a held path, once
  // the server holds the request), checks the disk, then restarts it healthy and checks the
  // install.
  void KillAndRestart(const std::string& where, const Fault& fault,
                      const std::function<bool(const std::string&)>& line,
                      const std::function<bool()>& poll = nullptr) {
    SCOPED_TRACE(where);
    fs::remove_all(tmp / "persistent");
    {
      HttpTestServer server;
      Serve(server, fault);
      Child c(tmp.Path());
      ASSERT_TRUE(c.Started());
      const bool reached = !fault.heldPath.empty()
                               ? c.RunUntil(nullptr, [&] { return server.Held() > 0; })
                               : c.RunUntil(line, poll);
      EXPECT_TRUE(reached) << "the kill point was not reached\n" << c.Tail();
      c.Kill();
      EXPECT_FALSE(c.Has(kTamperedMarker)) << c.Tail();
      CheckDisk();
      server.Release();
    }
    HttpTestServer server;
    Serve(server);
    Child again(tmp.Path());
    ASSERT_TRUE(again.Started());
    EXPECT_EQ(again.Finish(), 0) << "the restart\n" << again.Tail();
    EXPECT_TRUE(again.Has("FINISHED")) << again.Tail();
    EXPECT_FALSE(again.Has(kTamperedMarker)) << again.Tail();
    CheckComplete(again);
  }

  static std::function<bool(const std::string&)> Starts(const std::string& prefix) {
    return [prefix](const std::string& s) { return s.rfind(prefix, 0) == 0; };
  }

  TempFolder tmp;
  std::string packagedTable;
  std::string tamperedScripts;
  std::vector<File> files;
};

TEST_F(PatchingKillTest, KilledWhileARequestIsHeld) {
  KillAndRestart("held query", {"//getUpdateInfo"}, nullptr);
  KillAndRestart("held manifest", {"/pkg/Android/project.manifest"}, nullptr);
  KillAndRestart("mid-body", {"/pkg/Android/1.2.7/data/x.bin", 1 << 20}, nullptr);
}

TEST_F(PatchingKillTest, KilledAfterEachRecordedFile) {
  for (std::size_t n = 1; n <= files.size(); ++n) {
    std::size_t seen = 0;
    KillAndRestart("after update " + std::to_string(n), {}, [&](const std::string& s) {
      return s.rfind("LOG Patch List Update: ", 0) == 0 && ++seen == n;
    });
  }
}

TEST_F(PatchingKillTest, KilledAtTheEnd) {
  KillAndRestart("after Download_End", {},
                 Starts(std::string("LOG ") + HotupdateUI::kStateLogPrefix + "Download_End"));
  // The new version.manifest is on disk; the scripts may not have started yet.
  KillAndRestart("after the version write", {}, nullptr, [&] {
    return TempFolder::Read(Persistent("version.manifest")) == kServerVersion;
  });
}

TEST_F(PatchingKillTest, ATamperedScriptArchiveIsRefusedAndNeverRuns) {
  Fault tampered;
  tampered.tamperedScripts = true;
  KillAndRestart("tampered scripts", tampered, Starts("LOG Patch file lua.ab refused: its MD5 is"));
}

}  // namespace
}  // namespace net
