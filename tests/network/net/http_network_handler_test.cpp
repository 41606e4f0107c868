// The scripts' HTTP queue against loopback servers, with a real script VM for the callbacks:
// queue order, retries, cookies per origin, enciphered bodies and the restart.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "tests/app/script/ScriptHostFixture.h"
#include "tests/common/HttpTestServer.h"
#include "network/NetworkInstall.h"
#include "network/net/HttpNetworkHandler.h"
#include "network/net/NetworkManager.h"

namespace net {
namespace {

using testing_support::HttpTestServer;
using Lines = std::vector<std::string>;

constexpr const char* kScripts = R"(
Network = {}
function Network.OnHttpRequestCb(h, err, text) note("global|" .. tostring(err) .. "|" .. text) end
function Network.OnNoHttpRequest(h) note("empty") end
function Main() end
local function reply(tag) return function(err, text) note(tag .. "|" .. err .. "|" .. text) end end
function post(url, body, tag) LuaHelper.DoPost(url, body, reply(tag)) end
function postEnc(url, body, tag) LuaHelper.DoPostNeedEncry(url, body, reply(tag)) end
function reset() LuaHelper.RestNetworkHandler() end
getReply = reply("get")
)";

class HttpQueueTest : public ::testing::Test, public app::test::ScriptHost {
 protected:
  void SetUp() override {
    AddNetworkScriptBinders();
    WriteMain(kScripts);
    AddManager();
    manager = app::AppFacade::Instance().AddManager<NetworkManager>();
    ASSERT_NE(manager, nullptr);
    auto started = [] {
      platform::ScriptVm* vm = app::AppFacade::Instance().LuaMgr()->LuaState();
      return vm != nullptr && vm->GetFunction("post");
    };
    for (int i = 0; i < 20 && !started(); ++i) Frame();
    ASSERT_TRUE(started()) << "the scripts did not start";
    Drain();
  }

  platform::ScriptVm& Vm() { return *app::AppFacade::Instance().LuaMgr()->LuaState(); }
  void Lua(const std::string& chunk) { ASSERT_TRUE(Vm().DoString(chunk).has_value()) << chunk; }
  static std::string Q(const std::string& s) { return "'" + s + "'"; }

  // Frames (a little real time apart) until `done` holds for the journal lines so far, then
  // `settle` more frames; the lines without their frame numbers.
  Lines Pump(const std::function<bool(const Lines&)>& done, int settle = 10) {
    Lines all;
    auto collect = [&] {
      Frame();
      for (const std::string& s : Drain()) all.push_back(s.substr(s.find(':') + 1));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    for (int i = 0; i < 3000 && !done(all); ++i) collect();
    for (int i = 0; i < settle; ++i) collect();
    return all;
  }
  static bool Has(const Lines& l, const std::string& s) {
    return std::find(l.begin(), l.end(), s) != l.end();
  }
  bool LogHolds(const std::string& fragment) const { return ConsoleHas(fragment); }

  NetworkManager* manager = nullptr;
  HttpTestServer server;
};

TEST_F(HttpQueueTest, RepliesAreHandedOnInQueueOrderThenTheEmptyNotice) {
  HttpTestServer::Reply slow;
  slow.body = "a";
  slow.delayMs = 300;
  server.Route("/a", slow);
  server.Route("/b", 200, "b");
  server.Route("/c", 200, "c");
  Lua("post(" + Q(server.Url("/a")) + ", '{\"n\":1}', 'A') post(" + Q(server.Url("/b")) +
      ", '{\"n\":2}', 'B')");
  manager->DoPost(server.Url("/c"), "{}", platform::ScriptValue());  // no callback: the global
  const Lines got = Pump([](const Lines& l) { return Has(l, "empty"); });
  EXPECT_EQ(got, (Lines{"A||a", "B||b", "global||c", "empty"}));

  const auto log = server.Log();
  ASSERT_EQ(log.size(), 3u);
  for (const auto& r : log) {
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.Header("Content-Type").value_or(""), "application/json");
    EXPECT_FALSE(r.Header("Expect").has_value());
    EXPECT_FALSE(r.Header("Cookie").has_value());
  }
  for (const auto& r : log) {
    if (r.path == "/a") {
      EXPECT_EQ(r.body, "{\"n\":1}");
    }
  }
}

TEST_F(HttpQueueTest, AFailingRequestIsTriedFourTimesAheadOfTheQueueThenDropped) {
  HttpTestServer::Reply failing;
  failing.status = 503;
  server.Route("/fail", failing);
  server.Route("/ok", 200, "fine");
  const std::string failUrl = server.Url("/fail?token=s3cr3t");
  Lua("post(" + Q(failUrl) + ", 'body-77', 'F') post(" + Q(server.Url("/ok")) + ", '', 'OK')");
  const Lines got = Pump([](const Lines& l) { return Has(l, "empty"); }, 30);
  EXPECT_EQ(got, (Lines{"OK||fine", "empty"}));

  const auto log = server.Log();
  ASSERT_EQ(server.Requests("/fail?token=s3cr3t"), 4);
  ASSERT_EQ(server.Requests("/ok"), 1);
  for (const auto& r : log) {
    if (r.path != "/fail") continue;
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.body, "body-77") << "a retry repeats the body";
    EXPECT_EQ(r.Header("Content-Type").value_or(""), "application/json");
  }
  EXPECT_TRUE(LogHolds("HTTP POST http://127.0.0.1:" + std::to_string(server.Port()) +
                       "/fail failed 4 times"));
  EXPECT_FALSE(LogHolds("s3cr3t"));
  EXPECT_FALSE(LogHolds("body-77"));
}

TEST_F(HttpQueueTest, AnUnreachableServerIsDroppedWithoutACallback) {
  const std::string url = "http://127.0.0.1:" + std::to_string(HttpTestServer::ClosedPort()) + "/x";
  Lua("post(" + Q(url) + ", '{}', 'X')");
  const Lines got = Pump([](const Lines& l) { return Has(l, "empty"); }, 30);
  EXPECT_EQ(got, (Lines{"empty"}));
  EXPECT_TRUE(manager->Handler()->mRequestList.empty());
}

TEST_F(HttpQueueTest, CookiesStayWithTheirOriginAndOffTheLog) {
  HttpTestServer other;
  HttpTestServer::Reply login;
  login.body = "in";
  login.headers = {{"Set-Cookie", "sid=abc; Path=/; HttpOnly"}};
  server.Route("/login", login);
  server.Route("/next", 200, "n");
  server.Route("/get", 200, "g");
  HttpTestServer::Reply redirect;
  redirect.redirectTo = "http://localhost:" + std::to_string(other.Port()) + "/land";
  server.Route("/away", redirect);
  other.Route("/land", 200, "landed");
  other.Route("/post", 200, "o");

  Lua("post(" + Q(server.Url("/login")) + ", '{}', 'L')");
  Pump([](const Lines& l) { return Has(l, "empty"); }, 0);
  EXPECT_EQ(manager->Handler()->mHeaderCookie, "sid=abc");

  Lua("post(" + Q(server.Url("/next")) + ", '{}', 'N') post(" + Q(other.Url("/post")) +
      ", '{}', 'O') post(" + Q(server.Url("/away")) + ", '{}', 'R')");
  manager->DoGetNoEncry(server.Url("/get"), platform::ScriptValue(Vm().GetFunction("getReply")));
  const Lines got = Pump([](const Lines& l) { return Has(l, "get||g"); });
  EXPECT_EQ(got, (Lines{"N||n", "O||o", "R||landed", "get||g", "empty"}));

  for (const auto& r : server.Log()) {
    const std::string cookie = r.Header("Cookie").value_or("<none>");
    if (r.path == "/next" || r.path == "/away") {
      EXPECT_EQ(cookie, "sid=abc") << r.path;
    }
    if (r.path == "/login") {
      EXPECT_EQ(cookie, "<none>");
    }
    if (r.path == "/get") {
      EXPECT_EQ(r.method, "GET");
      EXPECT_EQ(cookie, "<none>") << "GETs carry no headers";
      EXPECT_FALSE(r.Header("Content-Type").has_value());
    }
  }
  ASSERT_EQ(other.Log().size(), 2u);
  for (const auto& r : other.Log())
    EXPECT_FALSE(r.Header("Cookie").has_value()) << "another origin never sees it: " << r.path;
  EXPECT_FALSE(LogHolds("abc"));
}

TEST(HttpCipher, KnownVectorsAndBadReplies) {
  const struct {
    const char* plain;
    const char* sent;
  } kCases[] = {
      {"{}", "QPdP1yPQnmU="},
      {"{\"code\":0}", "8mN4wI9pY36A7qsvDdizFw=="},
      {"{\"uid\":1}", "8+d4JhLH2a6qhgc7UcvBgg=="},
      {"", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(HttpNetworkHandler::Encipher(c.plain, "QV8"), c.sent) << c.plain;
    EXPECT_EQ(HttpNetworkHandler::Decipher(c.sent, "QV8").value_or("<none>"), c.plain);
  }
  for (const char* bad : {"QPdP1yPQnmU", "QPdP1yPQ nmU=", "%%%%", "AAAAAAAAAAA=", "QQ=="})
    EXPECT_FALSE(HttpNetworkHandler::Decipher(bad, "QV8").has_value()) << bad;
  EXPECT_FALSE(HttpNetworkHandler::Decipher("QPdP1yPQnmU=", "other").has_value());
}

TEST_F(HttpQueueTest, EncipheredRequestsAndTheirReplies) {
  server.Route("/enc", 200, "8mN4wI9pY36A7qsvDdizFw==");
  server.Route("/empty", 200, "");
  server.Route("/junk", 200, "not base64!");
  server.Route("/plain", 200, "8mN4wI9pY36A7qsvDdizFw==");
  Lua("postEnc(" + Q(server.Url("/enc")) + ", '{}', 'E') postEnc(" + Q(server.Url("/empty")) +
      ", '', 'Z') postEnc(" + Q(server.Url("/junk")) + ", '{}', 'J') post(" +
      Q(server.Url("/plain")) + ", '{}', 'P')");
  const Lines got = Pump([](const Lines& l) { return Has(l, "empty"); });
  EXPECT_EQ(got, (Lines{"E||{\"code\":0}", "Z||", "J|decipher failed|",
                        "P||8mN4wI9pY36A7qsvDdizFw==", "empty"}));
  const auto log = server.Log();
  for (const auto& r : log) {
    if (r.path == "/enc" || r.path == "/junk") {
      EXPECT_EQ(r.body, "QPdP1yPQnmU=");
    }
    if (r.path == "/empty") {
      EXPECT_EQ(r.body, "");
    }
    if (r.path == "/plain") {
      EXPECT_EQ(r.body, "{}");
    }
  }
}

TEST_F(HttpQueueTest, RestartForgetsTheQueuedRequests) {
  HttpTestServer::Reply slow;
  slow.body = "old";
  slow.delayMs = 150;
  server.Route("/old", slow);
  server.Route("/new", 200, "new");
  Lua("post(" + Q(server.Url("/old")) + ", '{}', 'O1') post(" + Q(server.Url("/old")) +
      ", '{}', 'O2') post(" + Q(server.Url("/old")) + ", '{}', 'O3')");
  Frame();
  Lua("reset()");
  EXPECT_TRUE(manager->Handler()->mRequestList.empty());
  // Long enough for the forgotten transfers to finish.
  const Lines waited = Pump([&](const Lines&) { return server.Requests("/old") == 3; }, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Lua("post(" + Q(server.Url("/new")) + ", '{}', 'N')");
  Lines got = Pump([](const Lines& l) { return Has(l, "empty"); }, 20);
  got.insert(got.begin(), waited.begin(), waited.end());
  EXPECT_EQ(got, (Lines{"N||new", "empty"}));
  EXPECT_EQ(platform::Web::Of(world.World()).InFlight(), 0u) << "the forgotten transfers are freed";
}

}  // namespace
}  // namespace net
