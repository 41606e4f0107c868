// The game-server connection and its heartbeat end to end: a real LuaJIT VM running a small
// script against GSNetManager, a fake game server on loopback, frames of chosen length.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/debug/FPS.h"
#include "app/script/ScriptApi.h"
#include "tests/app/script/ScriptHostFixture.h"
#include "tests/common/ToolData.h"
#include "network/ScriptApi.h"
#include "tests/network/net/FakeGameServer.h"
#include "network/net/GSNetManager.h"
#include "platform_api/net/Tcp.h"
#include "tests/common/LuaStackGuard.h"

namespace net {
namespace {

using test::Buf;
using test::FakeGameServer;
using test::WaitFor;
using testing_support::Bytes;
using testing_support::FilterThroughTool;
using testing_support::GzipTool;

// Must agree with the opcode 2 written out in the script below, both in SendHeartBeat and in
// DistributePacket.
constexpr int kHeartbeat = 2;

// DistributePacket and the connect callback note what they get; the heartbeat is opcode 2, and
// its answer (opcode 2 from the server) is reported when `answer` is set.
const char* kScript = R"lua(
answer = true
function GetOpcodeName(op) return "OP" .. op end
function DistributePacket(op, body)
  note("packet " .. op .. " " .. body)
  if op == 2 and answer then LuaHelper.GetGSNetManager():ReceiveHeartBeat() end
  if op == 99 then error("script failed on 99") end
end
function SendHeartBeat()
  note("SendHeartBeat")
  LuaHelper.GetGSNetManager():SendPacket(Packet.New(2, "hb"))
end
function ReconnectServer(ok) note("ReconnectServer " .. tostring(ok)) end
function ApplicationFocusTrue() note("focus") end
function Connect(host, port, label)
  LuaHelper.GetGSNetManager():BeginConnect(host, port, function(ok)
    note(label .. " " .. tostring(ok))
  end)
end
function Send(op, body) LuaHelper.GetGSNetManager():SendPacket(Packet.New(op, body)) end
function Main() end
)lua";

struct Line {
  double time;
  std::string text;
  platform::LogKind kind;
};

// Runs GSNetManager inside a stepped world with a live script VM. Two journals record what
// happens: `log` takes console lines as they are written, and `notes` takes what the script passes
// to note(), moved over by Collect(). Game time advances only through Step(), while the sockets
// work in real time, so tests wait for the socket first and step afterwards.
class ConnectionTest : public ::testing::Test, public app::test::ScriptHost {
 public:
  ConnectionTest()
      : m_kSub([this](const std::string& t, const std::string&, platform::LogKind k) {
          log.push_back({world.World().GetTime().GameTime(), t, k});
        }) {
    app::AddScriptBinder(&BindNetManager);
    WriteMain(kScript);
    AddManager();
    gs = app::AppFacade::Instance().AddManager<GSNetManager>();
    // Five short frames, about 0.17 s of game time, get start-up over with. The status line is
    // emptied after them, so text found there later comes from the test.
    for (int i = 0; i < 5; ++i) Step(1.0 / 30);
    app::FPS::netMsg.clear();
  }

  // Moves the script journal into `notes`.
  void Collect() {
    for (std::string& s : Drain()) {
      // Cuts the prefix up to the first colon; later colons stay in the note. Without a colon,
      // find gives npos, npos + 1 wraps to 0 and the entry is kept whole.
      notes.push_back(s.substr(s.find(':') + 1));
      noteTimes.push_back(Now());
    }
  }
  // Advances one frame, then checks that the Lua stack is back at one entry and the native call
  // depth at 0. A leak is thus reported with the frame in which it appeared, not at some later
  // failure.
  void Step(double dt) {
    ++frame;
    world.World().Step(dt);
    if (platform::ScriptVm* vm = app::AppFacade::Instance().LuaMgr()->LuaState()) {
      testing_support::LuaStackGuard::ExpectAt(vm->State(), 1,
                                               "after frame " + std::to_string(frame));
    }
    EXPECT_EQ(platform::script::g_iNativeDepth, 0);
    Collect();
  }
  void Steps(int n, double dt) {
    for (int i = 0; i < n; ++i) Step(dt);
  }
  double Now() { return world.World().GetTime().GameTime(); }
  // Collects straight after the call, so notes written by the called function can be checked
  // without stepping a frame.
  void Call(const std::string& fn, std::vector<platform::ScriptValue> args) {
    app::AppFacade::Instance().LuaMgr()->CallFunction(fn, args);
    Collect();
  }
  // The label comes back in the note of the connect callback, which tells apart the callbacks of
  // several BeginConnect calls.
  void Connect(FakeGameServer& server, const char* label = "connected") {
    Call("Connect", {server.Host(), server.Port(), label});
  }
  // Steps frames of dt until the client is connected and the server has taken a new connection.
  void Establish(FakeGameServer& server, double dt = 0.5) {
    // Comparing against this count keeps a connection taken earlier from passing for the new one
    // when a test reconnects to the same server.
    const int before = server.Accepted();
    for (int i = 0; i < 20; ++i) {
      // The handshake needs real time, which stepping does not provide, so each round gives it up
      // to 50 ms. Twenty rounds allow about one second of waiting and, at the default dt, 10 s of
      // game time.
      if (server.Pending(50)) server.Accept();
      // Both ends are needed: the kernel can complete a connection before the client has noticed
      // it in a frame.
      if (gs->Connected() && server.Accepted() > before) {
        Collect();
        return;
      }
      Step(dt);
    }
    FAIL() << "no connection";
  }
  // Waits in real time until the client's socket has something to read, so that the next Step()
  // finds it. Stepping at once could miss bytes still on their way.
  void WaitReadable() {
    ASSERT_TRUE(WaitFor([&] { return gs->Socket().Poll(true); }));
  }
  int Count(const std::string& fragment, platform::LogKind kind) const {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const Line& l) {
      return l.kind == kind && l.text.find(fragment) != std::string::npos;
    }));
  }
  int CountLog(const std::string& fragment) const {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const Line& l) {
      return l.text.find(fragment) != std::string::npos;
    }));
  }
  // Compares whole notes, unlike the log counters, which look for a fragment.
  int CountNote(const std::string& note) const {
    return static_cast<int>(std::count(notes.begin(), notes.end(), note));
  }
  // Game times of the log lines holding the fragment.
  std::vector<double> Times(const std::string& fragment) const {
    std::vector<double> out;
    for (const Line& l : log)
      if (l.text.find(fragment) != std::string::npos) out.push_back(l.time);
    return out;
  }

  GSNetManager* gs = nullptr;
  std::vector<Line> log;
  std::vector<std::string> notes;
  std::vector<double> noteTimes;

 private:
  // Declared last on purpose of lifetime: `log` exists before the subscription can deliver a line
  // and is destroyed only after the subscription has gone.
  platform::ConsoleSubscription m_kSub;
};

Buf LzmaBody(const std::string& text) {
  Buf file = FilterThroughTool("xz --format=lzma -c", Bytes(text));
  // Drops the size, bytes 5 to 12 of the 13-byte .lzma header.
  file.erase(file.begin() + 5, file.begin() + 13);
  return file;
}

TEST_F(ConnectionTest, PacketsTravelBothWaysThroughTheScripts) {
  FakeGameServer server;
  Connect(server);
  Establish(server);
  EXPECT_EQ(notes, std::vector<std::string>{"connected true"});
  // The answer is the name of the address family, not an address.
  EXPECT_EQ(gs->GetSocketIP(), "InterNetwork");

  Call("Send", {1001, "hello"});
  // The explicit length keeps the leading zero byte; built from a plain C string, the body would
  // be empty. It checks that bodies pass through the script as counted bytes.
  Call("Send", {5, std::string("\0quiet", 6)});
  Step(0.5);
  const std::vector<test::ReceivedFrame>& sent = server.Frames(2);
  ASSERT_EQ(sent.size(), 2u);
  // 1001 is 0x3E9, and bit 31 marks the gzip body.
  EXPECT_EQ(sent[0].header, 0x800003E9u);
  EXPECT_EQ(sent[0].text, "hello");
  EXPECT_EQ(sent[1].header, 0x80000005u);
  EXPECT_EQ(sent[1].text, std::string("\0quiet", 6));
  EXPECT_EQ(Count("sended socket proto OP1001 0x03E9", platform::LogKind::Log), 1);
  EXPECT_EQ(Count("sended socket proto OP5 0x0005", platform::LogKind::Log), 1);
  EXPECT_EQ(app::FPS::netMsg, "最后发送消息OP1001 0x03E9") << "opcode 5 leaves the status line";

  // Seven frames in one write: six reach the scripts in this frame, the seventh in the next.
  Buf burst;
  auto add = [&burst](std::uint32_t header, const Buf& body) {
    const Buf f = test::FrameBytes(header, body);
    burst.insert(burst.end(), f.begin(), f.end());
  };
  add(0x00000001u, Bytes("plain"));
  add(0x80000002u, GzipTool(Bytes("zipped")));
  add(0x40000003u, LzmaBody("packed"));
  add(0xC0000004u, LzmaBody("both bits"));
  // An empty body is delivered rather than skipped; it shows up below as "packet 6 " with nothing
  // after the space.
  add(0x80000006u, {});
  add(10, Bytes("ten"));
  add(0x12345, Bytes("last"));
  notes.clear();
  server.Send(burst);
  WaitFor([&] { return gs->Socket().Poll(true); });
  Step(0.5);
  EXPECT_EQ(notes, (std::vector<std::string>{"packet 1 plain", "packet 2 zipped", "packet 3 packed",
                                             "packet 4 both bits", "packet 6 ", "packet 10 ten"}));
  // The seventh frame was already read or waiting, so nothing more is sent. Its opcode 0x12345 is
  // 74565 in the note.
  Step(0.5);
  EXPECT_EQ(notes.size(), 7u);
  EXPECT_EQ(notes.back(), "packet 74565 last");
  EXPECT_EQ(CountLog("received socket proto OP10 0x000A"), 1);
  EXPECT_EQ(CountLog("received socket proto OP74565 0x12345"), 1);

  // A script error in DistributePacket is logged; reception goes on.
  server.Send(test::FrameBytes(99, Bytes("x")));
  server.Send(test::FrameBytes(7, Bytes("after")));
  WaitReadable();
  Step(0.5);
  EXPECT_EQ(notes.back(), "packet 7 after");
  EXPECT_GE(CountLog("script failed on 99"), 1);
  EXPECT_TRUE(gs->Connected());
}

// The machine's sockets, except that connects stay pending until `open` is set.
class GatedTcp : public platform::TcpBackend {
 public:
  bool open = false;

  bool Resolve(const std::string& host, std::vector<platform::TcpAddress>& out,
               std::string& error) override {
    return m_kReal.Resolve(host, out, error);
  }
  bool SupportsIPv6() override { return m_kReal.SupportsIPv6(); }
  int Open(platform::TcpFamily family, std::string& error) override {
    return m_kReal.Open(family, error);
  }
  platform::TcpConnectState Connect(int s, const platform::TcpAddress& a, int port,
                                    std::string& error) override {
    // The real connect is started, so the handshake goes ahead in the kernel, but even an
    // immediate success is reported as pending. Failures pass through unchanged.
    const platform::TcpConnectState st = m_kReal.Connect(s, a, port, error);
    return st == platform::TcpConnectState::Failed ? st : platform::TcpConnectState::Pending;
  }
  platform::TcpConnectState CheckConnect(int s, std::string& error) override {
    return open ? m_kReal.CheckConnect(s, error) : platform::TcpConnectState::Pending;
  }
  bool Poll(int s, bool read) override { return m_kReal.Poll(s, read); }
  long Receive(int s, std::span<std::uint8_t> into, std::string& error) override {
    return m_kReal.Receive(s, into, error);
  }
  long Send(int s, std::span<const std::uint8_t> bytes, std::string& error) override {
    return m_kReal.Send(s, bytes, error);
  }
  bool Shutdown(int s, std::string& error) override { return m_kReal.Shutdown(s, error); }
  void Close(int s) override { m_kReal.Close(s); }

 private:
  platform::PosixTcpBackend m_kReal;
};

TEST_F(ConnectionTest, ASecondBeginConnectWhileConnectingIsIgnored) {
  auto gate = std::make_shared<GatedTcp>();
  // Installed before the first Connect, so that its socket is opened through the gate. The shared
  // pointer lets the test flip `open` while the connect is running.
  platform::Tcp::Of(world.World()).SetBackend(gate);
  FakeGameServer server;
  Connect(server, "first");
  Connect(server, "second");
  EXPECT_TRUE(gs->IsConnecting());
  Steps(2, 0.5);
  EXPECT_TRUE(notes.empty());
  gate->open = true;
  Establish(server);
  // Extra frames give a second callback or a second connection time to show up, if there were one.
  Steps(4, 0.5);
  // Both calls log their attempt, the ignored one too. The callback note and the accept count
  // below show that only the first had an effect.
  EXPECT_EQ(CountLog("Begin Connect 127.0.0.1:" + std::to_string(server.Port())), 2);
  EXPECT_EQ(notes, std::vector<std::string>{"first true"});
  EXPECT_EQ(server.Accepted(), 1);
}

TEST_F(ConnectionTest, AFailedFirstConnectIsRetriedEveryFiveSecondsForTheSameCallback) {
  // Binding without listening reserves the port while connects to it are refused, so the same
  // address can start answering later in the test.
  FakeGameServer server(false, /*bListen=*/false);  // refuses until it listens
  Connect(server);
  for (int i = 0; i < 4 && notes.empty(); ++i) Step(0.5);
  EXPECT_EQ(notes, std::vector<std::string>{"connected false"});
  EXPECT_EQ(gs->ServerPort(), server.Port()) << "the port stays set";
  const double failedAt = Now();
  // 11 * 0.5 = 5.5 s: enough to pass the retry 5 s after the failure, too short for the one after
  // it.
  Steps(11, 0.5);  // the first reconnect, 5 s later, is refused as well
  EXPECT_EQ(Times("[Reconnect:]Request reconnect the server: 127.0.0.1 port: ").size(), 1u);
  EXPECT_EQ(CountLog("[Reconnect:]The connect time is too long. please quit game."), 1);
  EXPECT_EQ(CountLog("[Reconnect:]Try reconnect game server count is 1"), 1);
  // Events fall on frames of 0.5 s, so the interval may be off by one frame; the extra 0.01
  // absorbs rounding.
  EXPECT_NEAR(Times("[Reconnect:]Request reconnect")[0] - failedAt, 5.0, 0.51);

  server.Listen();
  notes.clear();
  for (int i = 0; i < 14 && !gs->Connected(); ++i) Step(0.5);
  ASSERT_TRUE(gs->Connected());
  ASSERT_TRUE(server.Accept());
  // The order is part of the check: the script's global ReconnectServer hears of the success
  // before the callback given to BeginConnect.
  EXPECT_EQ(notes, (std::vector<std::string>{"ReconnectServer true", "connected true"}));
  // The two spaces before "successful" belong to the logged text and must stay for the search to
  // match.
  EXPECT_EQ(CountLog("[Reconnect:]Try reconnect game server is  successful."), 1);
  EXPECT_EQ(CountLog("[Reconnect:]Try reconnect game server count is 0"), 1);

  // The callback is forgotten once it heard success.
  notes.clear();
  gs->ReconnectServer();
  Establish(server);
  EXPECT_EQ(notes, std::vector<std::string>{"ReconnectServer true"});
}

TEST_F(ConnectionTest, BrokenFramesCloseAndReconnectOnTheNextFrame) {
  Buf corrupt = GzipTool(Bytes("will not decode"));
  corrupt[corrupt.size() - 7] ^= 0x10;  // a CRC byte
  const struct {
    const char* name;
    Buf bytes;
    const char* reason;
  } cases[] = {
      {"corrupt gzip", test::FrameBytes(0x80000011u, corrupt), "damaged"},
      {"negative length", Buf{0x80, 0, 0, 0, 0, 0, 0, 0x11}, "broken frame: negative body length"},
      {"short LZMA body", test::FrameBytes(0x40000011u, Bytes("abcd")),
       "input .lzma bytes is too short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeGameServer server;
    Connect(server);
    Establish(server);
    // The cases share one world and one pair of journals. Without clearing them here, the exact
    // counts below would include the previous case.
    log.clear();
    notes.clear();
    server.Send(c.bytes);
    // A valid frame right behind the broken one. It must be thrown away with the connection, since
    // nothing after a broken frame can be relied on to start at a frame boundary.
    server.SendFrame(0x01, Bytes("dropped with the link"));
    WaitReadable();
    Step(0.5);
    EXPECT_EQ(Count(c.reason, platform::LogKind::Error), 1);
    EXPECT_TRUE(notes.empty()) << "nothing reaches the scripts";
    EXPECT_FALSE(gs->Connected());
    // The server must see the end of the stream, which shows that the client closed the socket and
    // did not just change its own state.
    EXPECT_TRUE(server.PeerClosed());
    EXPECT_EQ(CountLog("[Reconnect:]Request reconnect"), 0);
    Step(0.5);
    EXPECT_EQ(CountLog("[Reconnect:]Request reconnect the server: 127.0.0.1 port: " +
                       std::to_string(server.Port())),
              1)
        << "on the next frame";
    Establish(server);
    EXPECT_EQ(server.Accepted(), 2);
    // Ends the link on purpose before this case's server is destroyed; otherwise the client would
    // see a lost connection and could start reconnecting during the next case.
    gs->Disconnect();
  }
}

TEST_F(ConnectionTest, DisconnectStopsEverything) {
  FakeGameServer server;
  Connect(server);
  Establish(server);
  // No frame is stepped before Disconnect(), so this packet is still in the queue when the link
  // goes down.
  Call("Send", {3, "queued"});
  gs->Disconnect();
  EXPECT_EQ(CountLog("NetManager.Disconnect"), 1);
  EXPECT_FALSE(gs->Connected());
  EXPECT_EQ(gs->PendingSendCount(), 0u);
  Call("Send", {4, "after"});
  EXPECT_EQ(Count("packet 0x0004 dropped", platform::LogKind::Warning), 1);
  // 60 s of game time, twice the 30 s heartbeat interval and twelve times the 5 s reconnect
  // interval, so a timer left running would show.
  Steps(120, 0.5);
  EXPECT_TRUE(server.Frames().empty());
  EXPECT_FALSE(server.Pending());
  EXPECT_EQ(server.Accepted(), 1);
  EXPECT_EQ(CountLog("[Reconnect:]Request reconnect"), 0);
  EXPECT_EQ(CountLog("[HeartBeat:]"), 0);
  EXPECT_TRUE(notes == std::vector<std::string>{"connected true"});
}

TEST_F(ConnectionTest, QueuedPacketsAreDroppedByAReconnectWithAWarning) {
  FakeGameServer server;
  Connect(server);
  Establish(server);
  Call("Send", {3, "a"});
  Call("Send", {4, "b"});
  // Called before any step, so neither packet has been written yet and both count as dropped.
  gs->ReconnectServer();
  EXPECT_EQ(Count("[Reconnect:]Dropped 2 queued packets", platform::LogKind::Warning), 1);
  Establish(server);
  Steps(2, 0.5);
  // The server keeps its recorded frames when a client is replaced, so an empty list covers the
  // old connection as well as the new one.
  EXPECT_TRUE(server.Frames().empty());
}

TEST_F(ConnectionTest, TheScriptApi) {
  // 1073741824 is 2^30, the first opcode that no longer fits in 30 bits. The zero byte in "a\0b"
  // checks that PacketBytes keeps all three bytes.
  app::AppFacade::Instance().LuaMgr()->LuaState()->DoString(R"lua(
    local ok, err = pcall(Packet.New, 1073741824, "x")
    note(tostring(ok) .. " " .. tostring(string.find(err, "outside", 1, true) ~= nil))
    note(tostring(pcall(Packet.New, -1, "x")))
    local p = Packet.New(7, "a\0b")
    note(p.PacketHeader .. " " .. #p.PacketBytes)
    note(NetManager.LuaDecompressGZip(NetManager.CompressGZip("abc")))
    note(NetManager.DecompressGZip(NetManager.LuaCompressGZip("xyz")))
    local lok, lerr = pcall(NetManager.DecompressLZMA, "abcd")
    note(tostring(lok) .. " " .. tostring(string.find(lerr, "input .lzma bytes is too short", 1, true) ~= nil))
    note(NetManager.RECONNECT_INTERVAL .. " " .. GSNetManager.HB_SEND_FAIL_LIMIT .. " " ..
         GSNetManager.HB_SEND_INTERVAL .. " " .. GSNetManager.HEART_IGONRE_INTERVAL_IG)
    local gs = LuaHelper.GetGSNetManager()
    note(tostring(gs.Connected) .. " " .. gs:GetSocketIP() .. " " .. gs.ReconnectWarningCount)
    gs.ReconnectWarningCount = 1
    gs.revCallBackDic[1] = function() end
    note(type(gs.revCallBackDic[1]))
    NetManager.DecompressGZipAsync(NetManager.CompressGZip(string.rep("z", 300000)),
      function(b, e) note("async " .. tostring(b and #b) .. " " .. tostring(e)) end)
    NetManager.DecompressGZipAsync("not gzip", function(b, e) note("bad " .. tostring(b)) end)
  )lua");
  Collect();
  // "bad nil" is there already because damaged input is reported when the routine starts. The
  // 300000-byte result is missing: it spans 73 full chunks of 4096 bytes, so the routine pauses
  // once, after the fiftieth.
  EXPECT_EQ(notes, (std::vector<std::string>{"false true", "false", "7 3", "abc", "xyz",
                                             "false true", "5 1 30 1", "false <NO connection> 3",
                                             "function", "bad nil"}));
  EXPECT_EQ(gs->ReconnectWarningCount(), 1);
  Step(1.0 / 30);
  EXPECT_EQ(notes.back(), "async 300000 nil") << "after one pause";
}

// ---- heartbeat, on 0.5 s frames

// Steps 0.5 s frames for `seconds`, answering every heartbeat the server receives when `answer`.
void RunHeartbeats(ConnectionTest& t, FakeGameServer& server, double seconds, bool answer,
                   std::size_t& seen) {
  // Two frames make a second: 95 s become 190 steps.
  const int frames = static_cast<int>(seconds * 2);
  for (int i = 0; i < frames; ++i) {
    t.Step(0.5);
    if (server.Pending()) server.Accept();
    const std::vector<test::ReceivedFrame>& got = server.Frames();
    // `seen` belongs to the caller and carries over between calls, so no heartbeat is answered
    // twice. As an index it stays valid because the server's list only grows, even across a
    // reconnect.
    for (; seen < got.size(); ++seen) {
      if (answer && got[seen].header == (0x80000000u | kHeartbeat)) {
        server.SendFrame(kHeartbeat, Bytes("ack"));
        // Waits until the answer has reached the client, so the next step reads it. Otherwise the
        // frame in which it counts would depend on the machine's speed.
        WaitFor([&] { return t.gs->Socket().Poll(true); }, 500);
      }
    }
  }
}

TEST_F(ConnectionTest, AnsweredHeartbeatsEveryThirtySecondsNeverReconnect) {
  FakeGameServer server;
  Connect(server);
  Establish(server);
  const double connectedAt = Now();
  std::size_t seen = 0;
  // 95 s hold the heartbeats due at about 30, 60 and 90 s, with some seconds left for the last
  // answer.
  RunHeartbeats(*this, server, 95, true, seen);
  const std::vector<double> sends = Times("SendHeartBeat");
  ASSERT_EQ(sends.size(), 3u);
  EXPECT_NEAR(sends[0] - connectedAt, 30.0, 0.51) << "the first after 30 s of connected time";
  EXPECT_NEAR(sends[1] - sends[0], 30.0, 0.01);
  EXPECT_NEAR(sends[2] - sends[1], 30.0, 0.01);
  EXPECT_EQ(Count("ReceiveHeartBeat", platform::LogKind::Warning), 3);
  EXPECT_EQ(Count("SendHeartBeat", platform::LogKind::Warning), 3);
  EXPECT_EQ(CountLog("[HeartBeat:]"), 0);
  EXPECT_EQ(CountLog("[Reconnect:]"), 0);
  EXPECT_EQ(server.Accepted(), 1);
  EXPECT_EQ(gs->PulseSendCount(), 0);
}

TEST_F(ConnectionTest, AnUnansweredHeartbeatReconnectsFiveSecondsLater) {
  // Keeps the script from calling ReceiveHeartBeat, so nothing but the manager's own timing
  // decides what follows.
  app::AppFacade::Instance().LuaMgr()->LuaState()->DoString("answer = false");
  FakeGameServer server;
  Connect(server);
  Establish(server);
  const double connectedAt = Now();
  std::size_t seen = 0;
  RunHeartbeats(*this, server, 30.0, false, seen);
  ASSERT_EQ(Times("SendHeartBeat").size(), 1u);
  const double sentAt = Times("SendHeartBeat")[0];
  EXPECT_NEAR(sentAt - connectedAt, 30.0, 0.51);

  // A request 0.5 s after the send is ignored: nothing is logged and the timer keeps running.
  log.clear();
  Step(0.5);
  gs->RequestHeartBeat();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(gs->PulseSendCount(), 1);

  // Together with the 0.5 s above this reaches 6.5 s after the send, past the 5 s limit and with
  // time left to reconnect. The helper also accepts the new connection.
  RunHeartbeats(*this, server, 6.0, false, seen);
  const std::vector<double> lost =
      Times("[HeartBeat:]The net connect is lost. will try reconnect the net.");
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_NEAR(lost[0] - sentAt, 5.0, 0.01);
  // Equal times mean that the reconnect is requested in the very frame that reports the loss, not
  // one frame later.
  EXPECT_EQ(Times("[Reconnect:]Request reconnect")[0], lost[0]);
  EXPECT_TRUE(gs->Connected());
  EXPECT_EQ(CountNote("ReconnectServer true"), 1);
  EXPECT_EQ(gs->PulseSendCount(), 0);
  EXPECT_EQ(server.Accepted(), 2);
}

TEST_F(ConnectionTest, FocusForwardsAndRegainingItWhileConnectedSendsAHeartbeat) {
  gs->GetWorld().SetApplicationFocus(true);
  Step(0.5);
  EXPECT_EQ(CountNote("focus"), 1) << "forwarded to the script manager";
  EXPECT_EQ(CountNote("SendHeartBeat"), 0) << "not while disconnected";

  FakeGameServer server;
  Connect(server);
  Establish(server);
  Steps(2, 0.5);
  gs->GetWorld().SetApplicationFocus(true);
  EXPECT_EQ(CountNote("SendHeartBeat"), 0);
  // Regaining focus only marks the heartbeat as due; the script's SendHeartBeat runs when the next
  // frame is stepped.
  Step(0.5);
  EXPECT_EQ(CountNote("SendHeartBeat"), 1) << "on the next frame";
  EXPECT_EQ(CountNote("focus"), 2);
}

TEST_F(ConnectionTest, AfterAFailedReconnectRequestsOnlyWarn) {
  app::AppFacade::Instance().LuaMgr()->LuaState()->DoString("answer = false");
  // Held by pointer so that it can be destroyed in mid-test, which closes its listening socket and
  // makes the reconnect fail.
  auto server = std::make_unique<FakeGameServer>();
  Connect(*server);
  Establish(*server);
  std::size_t seen = 0;
  RunHeartbeats(*this, *server, 30.0, false, seen);
  ASSERT_EQ(gs->PulseSendCount(), 1);
  // Read before the reset below, as the expected log line still needs the port.
  const int port = server->Port();
  server.reset();  // the server is gone: the reconnect is refused
  // At most 7 s: the 5 s wait for the missing answer plus some frames for the refusal to come
  // back. It stops at the first failure, before another retry is due.
  for (int i = 0; i < 14 && CountNote("ReconnectServer false") == 0; ++i) Step(0.5);
  ASSERT_EQ(CountNote("ReconnectServer false"), 1);
  EXPECT_EQ(gs->PulseSendCount(), 2);
  EXPECT_EQ(
      CountLog("[Reconnect:]Request reconnect the server: 127.0.0.1 port: " + std::to_string(port)),
      1);
  gs->RequestHeartBeat();
  EXPECT_EQ(Count("not SendHeartBeat2", platform::LogKind::Warning), 1);
  // A packet while down with the count above the limit: only the warning, the packet waits.
  Call("Send", {8, "later"});
  EXPECT_EQ(Count("not SendHeartBeat2", platform::LogKind::Warning), 2);
  // The packet stays queued here, since no reconnect is started that would drop it; compare the
  // next test, where the count is still 0.
  EXPECT_EQ(gs->PendingSendCount(), 1u);
}

TEST_F(ConnectionTest, APacketWhileDownWithAHealthyCountReconnectsAtOnce) {
  FakeGameServer server;
  Connect(server);
  Establish(server);
  Steps(3, 0.5);                  // more than 1 s of engine time since 0
  gs->GZIPHeaderBrokenProcess();  // down, no error: the count stays 0
  ASSERT_EQ(gs->PulseSendCount(), 0);
  Call("Send", {9, "lost"});
  EXPECT_EQ(CountLog("[HeartBeat:]The net connect is lost."), 1);
  EXPECT_EQ(CountLog("[Reconnect:]Request reconnect"), 1) << "at once";
  // The one dropped packet is the one just sent: it is queued first, and the reconnect it sets off
  // then empties the queue.
  EXPECT_EQ(Count("[Reconnect:]Dropped 1 queued packets", platform::LogKind::Warning), 1);
  Establish(server);
  Steps(2, 0.5);
  // Opcode 9 with the gzip flag. The server must not receive it on either connection, so the
  // packet that triggers the reconnect is not resent.
  for (const test::ReceivedFrame& f : server.Frames()) EXPECT_NE(f.header, 0x80000009u);
}

}  // namespace
}  // namespace net
