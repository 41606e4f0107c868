// CSSocket on real loopback sockets and on a scripted TCP backend, with frames of chosen length.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/AppWorld.h"
#include "tests/network/net/FakeGameServer.h"
#include "network/net/CSSocket.h"
#include "platform_api/net/Tcp.h"

namespace net {
namespace {

using test::Buf;
using test::FakeGameServer;
using test::WaitFor;

class SocketHost : public platform::Component {
 public:
  SocketHost() : socket(*this) {}
  CSSocket socket;
  int errors = 0;
  std::function<void()> onError;

 protected:
  void OnCreate() override {
    socket.socketErrorClose = [this] {
      ++errors;
      if (onError) onError();
    };
  }
};

class SocketTest : public ::testing::Test {
 protected:
  SocketTest() { host = w.Root()->AddComponent<SocketHost>(); }

  void Step(double seconds = 1.0) { w.World().Step(seconds); }
  bool Running(platform::RoutineId id) { return w.World().Routines().IsRunning(id); }

  // Connects to the server and takes the connection there.
  void Connect(FakeGameServer& server) {
    const platform::RoutineId id =
        host->StartRoutine(host->socket.StartConnect(server.Host(), server.Port()));
    for (int i = 0; i < 4 && Running(id); ++i) {
      WaitFor([&] { return server.Pending(); }, 200);
      Step();
    }
    ASSERT_FALSE(Running(id));
    ASSERT_TRUE(host->socket.Connected());
    ASSERT_TRUE(server.Accept());
  }
  void WaitReadable() {
    ASSERT_TRUE(WaitFor([&] { return host->socket.Poll(true); }));
  }

  testing_support::ConsoleCapture console;
  app::test::AppWorld w;
  SocketHost* host = nullptr;
};

TEST_F(SocketTest, NamesTheAddressFamilyOfTheConnection) {
  EXPECT_EQ(host->socket.GetSocketIP(), "<NO connection>");
  FakeGameServer v4;
  Connect(v4);
  EXPECT_EQ(host->socket.GetSocketIP(), "InterNetwork");
  host->socket.Close(false);
  EXPECT_EQ(host->socket.GetSocketIP(), "<NO connection>");
  if (!FakeGameServer::HasV6Loopback()) GTEST_SKIP() << "no IPv6 loopback on this machine";
  FakeGameServer v6(true);
  Connect(v6);
  EXPECT_EQ(host->socket.GetSocketIP(), "InterNetworkV6");
}

TEST_F(SocketTest, ReadsAndSendsWholeRanges) {
  FakeGameServer server;
  Connect(server);
  Buf bytes;
  const platform::RoutineId read = host->StartRoutine(host->socket.Read(bytes, 5));
  server.Send({1, 2});
  WaitReadable();
  Step();
  EXPECT_TRUE(Running(read));
  server.Send({3, 4, 5, 6});  // one byte more than asked: it stays for the next read
  WaitReadable();
  Step();
  EXPECT_FALSE(Running(read));
  EXPECT_EQ(bytes, (Buf{1, 2, 3, 4, 5}));
  Buf rest;
  host->StartRoutine(host->socket.Read(rest, 1));
  EXPECT_EQ(rest, Buf{6}) << "bytes already there are read within the start";

  bool sent = false;
  host->StartRoutine(host->socket.Send({'p', 'i', 'n', 'g'}, &sent));
  EXPECT_TRUE(sent);
  EXPECT_EQ(server.Received(4), "ping");
  EXPECT_EQ(host->errors, 0);
}

TEST_F(SocketTest, ShortReadsGiveUpOnlyAfterThirtySecondsWhenMoreArrives) {
  FakeGameServer server;
  Connect(server);
  Buf bytes;
  const platform::RoutineId read = host->StartRoutine(host->socket.Read(bytes, 8));
  server.Send({1, 2, 3});
  WaitReadable();
  Step();
  for (int i = 0; i < 40; ++i) Step();
  EXPECT_TRUE(Running(read)) << "no limit while nothing arrives";
  EXPECT_EQ(host->errors, 0);
  server.Send({4});
  WaitReadable();
  Step();
  EXPECT_FALSE(Running(read));
  EXPECT_EQ(host->errors, 1);
  EXPECT_FALSE(host->socket.Connected());
}

TEST_F(SocketTest, ThreeBytesThenSilenceWaitsAsLongAsTheLinkStays) {
  FakeGameServer server;
  Connect(server);
  Buf bytes;
  const platform::RoutineId read = host->StartRoutine(host->socket.Read(bytes, 8));
  server.Send({1, 2, 3});
  WaitReadable();
  for (int i = 0; i < 100; ++i) Step();
  EXPECT_TRUE(Running(read));
  EXPECT_TRUE(host->socket.Connected());
  EXPECT_EQ(host->errors, 0);
}

TEST_F(SocketTest, PeerCloseEndsTheReadWithTheErrorAtOnce) {
  FakeGameServer server;
  Connect(server);
  Buf bytes;
  const platform::RoutineId read = host->StartRoutine(host->socket.Read(bytes, 8));
  server.Send({1, 2, 3});
  server.CloseClient();
  WaitReadable();
  Step();
  if (Running(read)) Step();  // the end of the stream may come one poll after the bytes
  EXPECT_FALSE(Running(read));
  EXPECT_EQ(host->errors, 1);
  EXPECT_FALSE(host->socket.Connected());
}

TEST_F(SocketTest, ReadsWithoutAConnection) {
  Buf bytes;
  const platform::RoutineId none = host->StartRoutine(host->socket.Read(bytes, 0));
  EXPECT_FALSE(Running(none));
  EXPECT_EQ(host->errors, 0) << "nothing asked, nothing missing";
  host->StartRoutine(host->socket.Read(bytes, 8));
  EXPECT_EQ(host->errors, 1) << "a short read closes with the error flag";
  bool sent = true;
  host->StartRoutine(host->socket.Send({1}, &sent));
  EXPECT_FALSE(sent);
  EXPECT_EQ(host->errors, 2);
}

TEST_F(SocketTest, CloseCallsTheHandlerOnlyWithTheErrorFlag) {
  FakeGameServer server;
  Connect(server);
  bool connectedInHandler = false;
  host->onError = [&] { connectedInHandler = host->socket.Connected(); };
  host->socket.Close(false);
  EXPECT_EQ(host->errors, 0);
  EXPECT_TRUE(server.PeerClosed());
  host->socket.Close(false);
  host->socket.Close(true);
  EXPECT_EQ(host->errors, 1) << "even without a socket";
  Connect(server);
  host->socket.Close(true);
  EXPECT_EQ(host->errors, 2);
  EXPECT_TRUE(connectedInHandler) << "the handler runs before the socket closes";
  EXPECT_FALSE(host->socket.Connected());
}

TEST_F(SocketTest, AReconnectInsideTheErrorHandlerSurvivesTheClose) {
  FakeGameServer server;
  Connect(server);
  const std::uint64_t first = host->socket.SocketId();
  host->onError = [&] {
    host->onError = nullptr;
    host->StartRoutine(host->socket.StartConnect(server.Host(), server.Port()));
  };
  Buf bytes;
  host->StartRoutine(host->socket.Read(bytes, 8));
  server.CloseClient();
  WaitReadable();
  Step();
  EXPECT_EQ(host->errors, 1);
  EXPECT_NE(host->socket.SocketId(), 0u) << "the new socket is kept";
  EXPECT_NE(host->socket.SocketId(), first);
  for (int i = 0; i < 3 && !host->socket.Connected(); ++i) {
    WaitFor([&] { return server.Pending(); }, 200);
    Step();
  }
  EXPECT_TRUE(host->socket.Connected());
  EXPECT_TRUE(server.Accept());
  server.Send({9});
  WaitReadable();
  Buf next;
  host->StartRoutine(host->socket.Read(next, 1));
  EXPECT_EQ(next, Buf{9});
}

// A scripted network: names resolve to what the table says; connects go as scripted.
class ScriptedTcp : public platform::TcpBackend {
 public:
  std::map<std::string, std::vector<platform::TcpAddress>> names;
  bool ipv6 = true;
  std::deque<platform::TcpConnectState> connects;  // per attempt; then Pending, never completing
  std::vector<std::string> calls;
  int nextSocket = 100;

  bool Resolve(const std::string& host, std::vector<platform::TcpAddress>& out,
               std::string& error) override {
    auto it = names.find(host);
    if (it == names.end()) {
      error = "Name or service not known";
      return false;
    }
    out = it->second;
    return true;
  }
  bool SupportsIPv6() override { return ipv6; }
  int Open(platform::TcpFamily, std::string&) override {
    calls.push_back("open " + std::to_string(nextSocket));
    return nextSocket++;
  }
  platform::TcpConnectState Connect(int s, const platform::TcpAddress& a, int port,
                                    std::string& error) override {
    calls.push_back("connect " + std::to_string(s) + " " + a.ToString() + ":" +
                    std::to_string(port));
    platform::TcpConnectState st = platform::TcpConnectState::Pending;
    if (!connects.empty()) {
      st = connects.front();
      connects.pop_front();
    }
    if (st == platform::TcpConnectState::Failed) error = "refused";
    return st;
  }
  platform::TcpConnectState CheckConnect(int, std::string&) override {
    return platform::TcpConnectState::Pending;
  }
  bool Poll(int, bool) override { return false; }
  long Receive(int, std::span<std::uint8_t>, std::string&) override { return 0; }
  long Send(int, std::span<const std::uint8_t>, std::string&) override { return 0; }
  bool Shutdown(int s, std::string&) override {
    calls.push_back("shutdown " + std::to_string(s));
    return true;
  }
  void Close(int s) override { calls.push_back("close " + std::to_string(s)); }
};

TEST_F(SocketTest, ConnectAttemptsOnAScriptedNetwork) {
  auto tcp = std::make_shared<ScriptedTcp>();
  platform::Tcp::Of(w.World()).SetBackend(tcp);
  tcp->names["silent"] = {platform::TcpAddress::V4(10, 0, 0, 1)};
  tcp->names["empty"] = {};
  tcp->names["two"] = {platform::TcpAddress::V6Loopback(), platform::TcpAddress::V4(10, 0, 0, 3),
                       platform::TcpAddress::V6Loopback()};

  // Never answers: the attempt ends after 5 s of frame time, still pending, not cancelled.
  Step();  // the attempt starts inside a frame of 1 s
  platform::RoutineId id = host->StartRoutine(host->socket.StartConnect("silent", 4000));
  int frames = 0;
  while (Running(id) && frames < 20) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 5);
  EXPECT_FALSE(host->socket.Connected());
  EXPECT_EQ(tcp->calls, (std::vector<std::string>{"open 100", "connect 100 10.0.0.1:4000"}));

  // No address on a system with IPv6: ends at once without a socket (the old one is closed).
  tcp->calls.clear();
  id = host->StartRoutine(host->socket.StartConnect("empty", 4000));
  EXPECT_FALSE(Running(id));
  EXPECT_EQ(tcp->calls, std::vector<std::string>{"close 100"});
  EXPECT_EQ(host->socket.SocketId(), 0u);

  // Unknown name: logged, no socket.
  id = host->StartRoutine(host->socket.StartConnect("nowhere", 4000));
  EXPECT_FALSE(Running(id));
  EXPECT_TRUE(console.Has("Dns resolve failed: nowhere: Name or service not known",
                          platform::LogKind::Error));

  // The first address's family decides; its addresses are tried in order, a fresh socket each.
  tcp->calls.clear();
  tcp->connects = {platform::TcpConnectState::Failed, platform::TcpConnectState::Connected};
  id = host->StartRoutine(host->socket.StartConnect("two", 4001));
  EXPECT_FALSE(Running(id));
  EXPECT_TRUE(host->socket.Connected());
  EXPECT_EQ(host->socket.GetSocketIP(), "InterNetworkV6");
  EXPECT_EQ(tcp->calls, (std::vector<std::string>{"open 101", "connect 101 ::1:4001", "close 101",
                                                  "open 102", "connect 102 ::1:4001"}));

  // Without IPv6 support IPv4 is taken: the IPv6-only list leaves nothing to connect to.
  tcp->ipv6 = false;
  tcp->names["six"] = {platform::TcpAddress::V6Loopback()};
  id = host->StartRoutine(host->socket.StartConnect("six", 4002));
  EXPECT_FALSE(Running(id));
  EXPECT_TRUE(console.Has("m_socket.BeginConnect Exception:no address of the socket's family",
                          platform::LogKind::Error));
  EXPECT_FALSE(host->socket.Connected());
  EXPECT_EQ(host->errors, 0);
}

}  // namespace
}  // namespace net
