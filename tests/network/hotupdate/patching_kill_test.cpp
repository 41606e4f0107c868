// The hot update killed at every step: this test program re-runs itself as a child (the case
// PatchingKill.Child, which runs only when PATCHING_KILL_CHILD names its folders and server) that
// runs the driver against the loopback server and confirms the download dialog; the parent sends
// SIGKILL at a step, checks what is on disk, then runs the child again to the end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/app/AppWorld.h"
#include "app/config/AppConst.h"
#include "tests/common/HttpTestServer.h"
#include "network/hotupdate/Patching.h"
#include "platform_api/crypto/Digest.h"
#include "platform_api/log/Console.h"

extern char** environ;

namespace net {
namespace {

namespace fs = std::filesystem;
using app::HotupdateState;
using testing_support::HttpTestServer;

constexpr const char* kEnv = "PATCHING_KILL_CHILD";
constexpr const char* kPackagedVersion =
    R"({"largeVersion":"1.2","smallVersion":5,"productVersion":"0.0.8"})";
constexpr const char* kServerVersion =
    R"({"largeVersion":"1.2","smallVersion":7,"productVersion":"0.0.9"})";

// Prints every state and confirms the download dialog on the next frame.
class ConfirmingScreen : public app::UpdateScreen {
 public:
  void SetState(HotupdateState eState, std::function<void()> kCallback,
                std::vector<std::any>) override {
    std::printf("STATE %d\n", static_cast<int>(eState));
    std::fflush(stdout);
    if (eState == HotupdateState::Download_DiffFile) pending = std::move(kCallback);
  }
  std::function<void()> pending;

 protected:
  void OnUpdate(float) override {
    if (!pending) return;
    std::function<void()> action = std::move(pending);
    pending = nullptr;
    action();
  }
};

TEST(PatchingKill, Child) {
  const char* env = std::getenv(kEnv);
  if (env == nullptr) GTEST_SKIP() << "runs only as the child of the kill tests";
  const std::string spec = env;  // "<folder>|<server url>"
  const std::string folder = spec.substr(0, spec.find('|'));
  const std::string url = spec.substr(spec.find('|') + 1);
  platform::ConsoleSubscription echo(
      [](const std::string& t, const std::string&, platform::LogKind) {
        std::printf("LOG %s\n", t.c_str());
        std::fflush(stdout);
      });
  platform::Console::SetEcho(false);
  app::SetCurrentGameMode(app::GameMode::REL);
  app::AppConst::Settings settings;
  settings.strReleaseServerUrl = url;
  app::AppConst::SetSettings(settings);
  platform::WorldOptions options;
  options.folders.data = folder + "/data";
  options.folders.streaming = folder + "/streaming";
  options.folders.persistent = folder + "/persistent";
  platform::World world(options);
  platform::SceneObject* root = world.CreateObject("GameMain");
  root->SetTag("GameMain");
  auto* screen = world.CreateObject("Screen")->AddComponent<ConfirmingScreen>();
  auto* patching = root->AddComponent<Patching>();
  patching->SetUIScript(screen);
  bool finished = false;
  patching->StartPatching([&] { finished = true; });
  for (int i = 0; i < 20000 && !finished; ++i) {
    world.Step(1.0 / 30.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::printf("%s\n", finished ? "FINISHED" : "GAVE UP");
  std::fflush(stdout);
  EXPECT_TRUE(finished);
}

struct File {
  std::string name;
  std::string bytes;
};

class PatchingKillTest : public ::testing::Test {
 protected:
  PatchingKillTest() {
    tmp.Write("streaming/version.manifest", kPackagedVersion);
    tmp.Write("streaming/project.manifest",
              R"({"largeVersion":"1.2","smallVersion":5,"productVersion":"0.0.8","assets":{}})");
    std::string big(2u << 20, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 + i / 977);
    files = {
        {"data/x.bin", big}, {"lua/main.bytes", "print('patched')"}, {"cfg/common.table", "T2"}};
    std::string assets;
    for (const File& f : files) {
      if (!assets.empty()) assets += ",";
      assets += "\"" + f.name + "\":{\"md5\":\"" + platform::digest::Md5Hex(f.bytes) +
                "\",\"size\":" + std::to_string(f.bytes.size()) + "}";
    }
    manifest = std::string(R"({"largeVersion":"1.2","smallVersion":7,"productVersion":"0.0.9",)") +
               R"("assets":{)" + assets + "}}";
  }

  // Routes of a healthy package server on `server`, with `hold` (a path) held.
  void Serve(HttpTestServer& server, const std::string& heldPath = "", long holdAfter = -1) {
    auto route = [&](const std::string& path, std::string body) {
      HttpTestServer::Reply r;
      r.body = std::move(body);
      if (path == heldPath) {
        r.hold = holdAfter < 0;
        r.holdAfter = holdAfter;
      }
      server.Route(path, r);
    };
    route("//getUpdateInfo",
          R"({"code":200,"data":{"serverStatus":1,"version":"1.2","hasPkg":1,"pkgUrl":")" +
              server.Url("/pkg/") + R"(","pkgVer":7,"producVer":"0.0.9"}})");
    route("/pkg/Android/project.manifest", manifest);
    for (const File& f : files) route("/pkg/Android/1.2.7/" + f.name, f.bytes);
  }

  struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;
  };
  Child Spawn(const HttpTestServer& server) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=PatchingKill.Child";
    std::string envText = std::string(kEnv) + "=" + tmp.Path() + "|" + server.Url("/");
    std::vector<char*> envp;
    for (char** e = environ; *e != nullptr; ++e) envp.push_back(*e);
    envp.push_back(envText.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(self.c_str()), filter.data(), nullptr};
    Child c;
    EXPECT_EQ(posix_spawn(&c.pid, self.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    c.out = ::fdopen(fds[0], "r");
    return c;
  }
  // Reads the child's lines until `until` returns true (or the child ends); false at its end.
  static bool ReadUntil(Child& c, const std::function<bool(const std::string&)>& until) {
    char line[4096];
    while (std::fgets(line, sizeof line, c.out) != nullptr) {
      std::string s(line);
      if (!s.empty() && s.back() == '\n') s.pop_back();
      if (until(s)) return true;
    }
    return false;
  }
  static void Kill(Child& c) {
    ::kill(c.pid, SIGKILL);
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    std::fclose(c.out);
  }
  static int Finish(Child& c) {
    bool finished = false;
    ReadUntil(c, [&](const std::string& s) {
      finished = finished || s == "FINISHED";
      return false;
    });
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    std::fclose(c.out);
    return finished && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Persistent(const std::string& rel) const { return tmp / ("persistent/" + rel); }
  std::string PathOf(const File& f) const {
    return f.name.find("common.table") != std::string::npos ? Persistent("common.table")
                                                            : Persistent("1.2.7/" + f.name);
  }
  // What must hold at every kill point.
  void CheckDisk(const std::string& where) {
    SCOPED_TRACE(where);
    const std::string version = app::test::TempFolder::Read(Persistent("version.manifest"));
    PatchList local;
    local.Init(app::test::TempFolder::Read(Persistent("project.manifest")));
    EXPECT_FALSE(local.Malformed()) << local.Error();
    std::size_t recorded = 0;
    for (const File& f : files) {
      const std::string md5 = platform::digest::Md5Hex(f.bytes);
      const PatchData* entry = local.Find(f.name);
      if (entry != nullptr && entry->MD5() == md5) {
        ++recorded;
        EXPECT_EQ(platform::digest::FileMd5Hex(PathOf(f)).value_or("missing"), md5) << f.name;
      }
      // No final name holds bytes that were not verified.
      if (fs::exists(PathOf(f)) && f.name.find("common.table") == std::string::npos) {
        EXPECT_EQ(platform::digest::FileMd5Hex(PathOf(f)).value_or(""), md5) << f.name;
      }
    }
    if (recorded < files.size()) {
      EXPECT_EQ(version, kPackagedVersion) << "old until all is in";
    }
    EXPECT_TRUE(version == kPackagedVersion || version == kServerVersion) << version;
  }
  void CheckComplete() {
    EXPECT_EQ(app::test::TempFolder::Read(Persistent("version.manifest")), kServerVersion);
    for (const File& f : files)
      EXPECT_EQ(app::test::TempFolder::Read(PathOf(f)), f.bytes) << f.name;
  }

  // Kills the child where `at` says (from its lines, or once the server holds a connection),
  // checks the disk, then restarts it healthy.
  void KillAndRestart(const std::string& where, const std::string& heldPath, long holdAfter,
                      const std::function<bool(const std::string&)>& at,
                      const std::function<bool()>& poll = nullptr) {
    fs::remove_all(tmp / "persistent");
    {
      HttpTestServer server;
      Serve(server, heldPath, holdAfter);
      Child c = Spawn(server);
      if (!heldPath.empty()) {
        for (int i = 0; i < 10000 && server.Held() == 0; ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_GT(server.Held(), 0) << where;
      } else if (poll) {
        // Drain the child's lines meanwhile, so it never waits on a full pipe.
        const int fd = ::fileno(c.out);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        char scratch[4096];
        for (int i = 0; i < 20000 && !poll(); ++i) {
          while (::read(fd, scratch, sizeof scratch) > 0) {
          }
          std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_TRUE(poll()) << where;
      } else {
        EXPECT_TRUE(ReadUntil(c, at)) << where << ": the child ended first";
      }
      Kill(c);
      CheckDisk(where);
      server.Release();
    }
    HttpTestServer server;
    Serve(server);
    Child again = Spawn(server);
    EXPECT_EQ(Finish(again), 0) << where << ": the restart";
    CheckComplete();
  }

  app::test::TempFolder tmp;
  std::vector<File> files;
  std::string manifest;
};

TEST_F(PatchingKillTest, EveryStepLeavesAnInstallThatAStartCompletes) {
  KillAndRestart("held query", "//getUpdateInfo", -1, nullptr);
  KillAndRestart("held manifest", "/pkg/Android/project.manifest", -1, nullptr);
  KillAndRestart("mid-body", "/pkg/Android/1.2.7/data/x.bin", 1 << 20, nullptr);
  for (int n = 1; n <= 3; ++n) {
    int seen = 0;
    KillAndRestart("after update " + std::to_string(n), "", -1, [&](const std::string& s) {
      return s.rfind("LOG Patch List Update: ", 0) == 0 && ++seen == n;
    });
  }
  const std::string end = "STATE " + std::to_string(static_cast<int>(HotupdateState::Download_End));
  KillAndRestart("after Download_End", "", -1, [&](const std::string& s) { return s == end; });
  // The last step: the new version.manifest is on disk, the callback not yet called.
  KillAndRestart("after the version write", "", -1, nullptr, [&] {
    return app::test::TempFolder::Read(Persistent("version.manifest")) == kServerVersion;
  });
}

}  // namespace
}  // namespace net
