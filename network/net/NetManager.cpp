/*
 * Drives one socket through three routines: a connect routine that, once connected, stops the
 * component's routines and starts a send task and a receive task. Callers only queue packets; the
 * send task drains the queue, and the receive task turns the incoming bytes into an opcode and a
 * body for a script function. m_connectingState holds back the automatic reconnect while a connect
 * is pending, so both completion handlers clear it before they call a delegate. Errors in a frame
 * end in closing the socket, after which OnUpdate reconnects as long as a port is set.
 */
#include "network/net/NetManager.h"

#include <cstdio>
#include <exception>
#include <span>
#include <utility>

#include "app/core/AppFacade.h"
#include "app/debug/FPS.h"
#include "app/log/AppLog.h"
#include "app/script/GZipRoutine.h"
#include "app/script/LuaManager.h"
#include "network/net/Frame.h"
#include "network/net/NetCodecs.h"
#include "network/net/NetLimits.h"

namespace net {

namespace {

constexpr const char* kConnectRoutine = "connect";
constexpr const char* kSendTask = "sendTask";
constexpr const char* kReceiveTask = "receiveTask";

}  // namespace

NetManager::NetManager() : m_socket(*this) {}

NetManager::~NetManager() = default;

// ---------------------------------------------------------------- codecs

const std::vector<std::uint8_t>& NetManager::EmptyBytes() {
  static const std::vector<std::uint8_t> m_emptyBytes;
  return m_emptyBytes;
}

std::vector<std::uint8_t> NetManager::CompressGZip(const std::vector<std::uint8_t>& bytes) {
  // Empty input gives zero bytes, not a gzip stream of nothing, which would still have a header
  // and a trailer.
  if (bytes.empty()) return EmptyBytes();
  return GZipCompress(bytes);
}

std::vector<std::uint8_t> NetManager::DecompressGZip(const std::vector<std::uint8_t>& bytes) {
  return GZipDecompress(bytes);
}

platform::Routine NetManager::DecompressGZipAsync(
    std::vector<std::uint8_t> bytes, std::function<void(std::vector<std::uint8_t>)> onResult,
    std::function<void(const std::string&)> onError) {
  return app::DecompressGZipAsync(std::move(bytes), std::move(onResult), std::move(onError),
                                  NetLimits::uMaxDecodedBytes);
}

platform::ScriptByteBuffer NetManager::LuaCompressGZip(const std::vector<std::uint8_t>& bytes) {
  return platform::ScriptByteBuffer(CompressGZip(bytes));
}

platform::ScriptByteBuffer NetManager::LuaDecompressGZip(const std::vector<std::uint8_t>& bytes) {
  return platform::ScriptByteBuffer(DecompressGZip(bytes));
}

std::vector<std::uint8_t> NetManager::DecompressLZMA(const std::vector<std::uint8_t>& bytes) {
  return LzmaDecompress(bytes);
}

std::string NetManager::OpcodeHex(int opcode) {
  char text[16];
  // The cast prints a negative value as its 32 bits: -1 gives 0xFFFFFFFF and 5 gives 0x0005.
  // ReceiveTask passes a whole header here, whose top bit may be set.
  std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(opcode));
  return text;
}

// ---------------------------------------------------------------- script globals

platform::ScriptFunction& NetManager::GlobalFunction(platform::ScriptFunction& kCache,
                                                     const char* pName) {
  // A miss is not remembered, so a global the scripts define later is found by a later call. After
  // a hit the name is not looked up again.
  if (!kCache) {
    app::LuaManager* lua = app::AppFacade::Instance().LuaMgr();
    if (lua != nullptr && lua->LuaState() != nullptr) kCache = lua->LuaState()->GetFunction(pName);
  }
  return kCache;
}

std::string NetManager::OpcodeName(int opcode) {
  const platform::ScriptFunction& fn = GlobalFunction(m_luaGetOpcodeNameFunc, "GetOpcodeName");
  if (!fn) return {};
  // A failing call is logged with its traceback by the VM's error sink; the name stays empty.
  return fn.Invoke<std::string>(opcode).value_or(std::string());
}

void NetManager::Distribute(int opcode, std::vector<std::uint8_t> body) {
  app::applog::Info("received socket proto " + OpcodeName(opcode) + " " + OpcodeHex(opcode));
  const platform::ScriptFunction& fn =
      GlobalFunction(m_luaDistributePacketFunc, "DistributePacket");
  // Without the function this message is dropped, and the receive task goes on with the next
  // frame.
  if (!fn) {
    app::applog::Error("The script function DistributePacket is missing");
    return;
  }
  fn.Call(opcode, platform::ScriptByteBuffer(std::move(body)));
}

// ---------------------------------------------------------------- connection

void NetManager::BeginConnect(std::string host, int port, NetDelegate dele) {
  app::applog::Info("Begin Connect " + host + ":" + std::to_string(port));
  // While a connect is pending, the new host, port and delegate are not stored, and the pending
  // attempt goes on.
  if (m_connectingState) return;
  m_serverHost = std::move(host);
  m_serverPort = port;
  m_connectDoneDelegate = std::move(dele);
  // Lets TellConnectDelegate see that a callback began a new connect; two std::function values
  // cannot be compared.
  ++m_uDelegateGeneration;
  m_connectingState = true;
  // Must come before StartRoutine, or it would stop the new connect routine as well.
  StopAllRoutines();
  StartRoutine(ConnectRoutine(false), kConnectRoutine);
}

void NetManager::Disconnect() {
  app::applog::Info("NetManager.Disconnect");
  m_connectingState = false;
  m_socket.Close(false);
  // Port 0 switches the automatic reconnect off: OnUpdate and ReconnectServer do nothing until
  // BeginConnect sets a port again.
  m_serverPort = 0;
  m_serverHost.clear();
  m_pendingSendQueue.clear();
}

void NetManager::SendPacket(std::shared_ptr<Packet> pak) {
  // Nulls are kept out because SendTask dereferences what it takes. Packets queued while the link
  // is down wait here: BeginConnect leaves them for the new send task, while ReconnectServer drops
  // them.
  if (pak) m_pendingSendQueue.push_back(std::move(pak));
}

void NetManager::ReconnectServer() {
  if (m_serverPort <= 0) {
    app::applog::Warning("[Reconnect:]No game server is set; nothing to reconnect");
    return;
  }
  // Unlike BeginConnect, this does not turn back when a connect is pending: it closes the socket
  // and starts over with the stored host and port.
  m_socket.Close(false);
  const std::size_t dropped = m_pendingSendQueue.size();
  m_pendingSendQueue.clear();
  if (dropped > 0) {
    app::applog::Warning("[Reconnect:]Dropped " + std::to_string(dropped) + " queued packets");
  }
  app::applog::Info("[Reconnect:]Request reconnect the server: " + m_serverHost +
                    " port: " + std::to_string(m_serverPort));
  m_connectingState = true;
  StopAllRoutines();
  StartRoutine(ConnectRoutine(true), kConnectRoutine);
}

void NetManager::GZIPHeaderBrokenProcess() {
  m_socket.Close(false);
  // Fills the timer, so the next OnUpdate that finds the link down reconnects at once instead of
  // after 5 seconds.
  m_reconnectInterval = RECONNECT_INTERVAL;
}

void NetManager::OnUpdate(float dt) {
  if (m_connectingState || m_socket.Connected() || m_serverPort <= 0) return;
  // Time counts only while the link is down and no connect is pending. Zeroing the timer before
  // the call gives a failed attempt a full 5 second wait before the next one.
  m_reconnectInterval += dt;
  if (m_reconnectInterval >= RECONNECT_INTERVAL) {
    m_reconnectInterval = 0.0f;
    ReconnectServer();
  }
}

void NetManager::OnDestroy() { Disconnect(); }

platform::Routine NetManager::ConnectRoutine(bool bReconnect) {
  co_await m_socket.StartConnect(m_serverHost, m_serverPort);
  // Read once, so the tasks and the completion handler act on the same outcome even if a callback
  // closes the socket.
  const bool bConnected = m_socket.Connected();
  if (bConnected) {
    StopAllRoutines();  // this routine runs on to its end: it has no pause left
    StartRoutine(SendTask(), kSendTask);
    StartRoutine(ReceiveTask(), kReceiveTask);
    m_reconnectInterval = 0.0f;
  }
  if (bReconnect) {
    OnReconnectDone(bConnected);
  } else {
    OnConnectDone(bConnected);
  }
}

void NetManager::TellConnectDelegate(bool bConnected) {
  if (!m_connectDoneDelegate) return;
  // The callback may call BeginConnect, which replaces the member while it is running, so a copy
  // is called. After a failure the member is kept, and a later reconnect reports to it too.
  const NetDelegate dele = m_connectDoneDelegate;
  const std::uint64_t generation = m_uDelegateGeneration;
  dele(bConnected);
  if (bConnected) {
    m_pulseSendCount = 0;
    // Forgotten unless the callback itself began a new connect with a new one.
    if (generation == m_uDelegateGeneration) m_connectDoneDelegate = nullptr;
  }
}

void NetManager::OnConnectDone(bool bConnected) {
  // Cleared first so that the delegate may call BeginConnect, which would otherwise return early.
  m_connectingState = false;
  TellConnectDelegate(bConnected);
}

// Counts failures in a row: two failures and then a success give 1, 2, 0. The reconnect event, if
// set, hears each outcome; the connect delegate hears it only while it is still held, that is,
// until it has been told of a success.
void NetManager::OnReconnectDone(bool bConnected) {
  if (!bConnected) m_socket.Close(false);
  m_connectingState = false;
  if (bConnected) {
    m_reconnectCount = 0;
    if (m_reconnectEvent) m_reconnectEvent(true);
    app::applog::Info("[Reconnect:]Try reconnect game server is  successful.");
  } else {
    ++m_reconnectCount;
    app::applog::Info("[Reconnect:]The connect time is too long. please quit game.");
    if (m_reconnectEvent) m_reconnectEvent(false);
    app::applog::Info("[Reconnect:]The connect request is failed.");
  }
  app::applog::Info("[Reconnect:]Try reconnect game server count is " +
                    std::to_string(m_reconnectCount));
  TellConnectDelegate(bConnected);
}

platform::Routine NetManager::SendTask() {
  // The id ties the task to the socket it began on. It is compared after each wait, as another
  // connection may have taken over meanwhile.
  const std::uint64_t socket = m_socket.SocketId();
  if (!m_socket.Connected()) co_return;
  while (true) {
    while (m_pendingSendQueue.empty()) {
      co_await platform::NextFrame{};
      if (m_socket.SocketId() != socket) co_return;
    }
    // Taken off the queue before the send, so a packet whose send fails is not tried again. The
    // local pointer keeps it alive.
    const std::shared_ptr<Packet> pak = m_pendingSendQueue.front();
    m_pendingSendQueue.pop_front();
    const int opcode = pak->PacketHeader();
    bool bSent = false;
    co_await m_socket.Send(WriteFrame(*pak), &bSent);
    const std::string hex = OpcodeHex(opcode);
    if (bSent) {
      app::applog::Info("sended socket proto " + OpcodeName(opcode) + " " + hex);
      if (opcode != kQuietOpcode)
        app::FPS::netMsg = "最后发送消息" + OpcodeName(opcode) + " " + hex;
    } else {
      app::applog::Warning("send failed socket proto " + OpcodeName(opcode) + " " + hex);
    }
    if (m_socket.SocketId() != socket || !m_socket.Connected()) co_return;
  }
}

platform::Routine NetManager::ReceiveTask() {
  const std::uint64_t socket = m_socket.SocketId();
  std::vector<std::uint8_t> lengthBytes(4);
  std::vector<std::uint8_t> headerBytes(4);
  int handled = 0;
  while (m_socket.SocketId() == socket && m_socket.Connected()) {
    if (!m_socket.Poll(true)) {
      // The wait below begins a new update, which gets its full allowance of frames.
      handled = 0;
      co_await platform::NextFrame{};
      continue;
    }
    co_await m_socket.Read(lengthBytes, 4);
    // A replaced socket ends the task at once, since its state no longer concerns this one. A
    // socket that merely closed sets bFrameDone, which skips the rest of the frame, and the loop
    // condition then ends the task.
    if (m_socket.SocketId() != socket) co_return;
    bool bFrameDone = !m_socket.Connected();
    std::uint32_t header = 0;
    std::int32_t length = 0;
    if (!bFrameDone) {
      co_await m_socket.Read(headerBytes, 4);
      if (m_socket.SocketId() != socket) co_return;
      bFrameDone = !m_socket.Connected();
      // Both words are big-endian, the length first: bytes 00 00 01 00 mean a body of 256 bytes.
      length = ReadBigEndian32(std::span<const std::uint8_t, 4>(lengthBytes.data(), 4));
      header = static_cast<std::uint32_t>(
          ReadBigEndian32(std::span<const std::uint8_t, 4>(headerBytes.data(), 4)));
    }
    std::string reason;
    // Checked before the body is read, because nothing else marks where the next frame starts. The
    // header has been read by now, so the error can show it.
    if (!bFrameDone && !CheckFrameLength(length, reason)) {
      app::applog::Error(reason + "\n  in the receive task, header " +
                         OpcodeHex(static_cast<int>(header)));
      GZIPHeaderBrokenProcess();
      bFrameDone = true;
    }
    std::vector<std::uint8_t> body;
    // A length of 0 skips the read, but the empty body still goes through DecodeFrameBody.
    if (!bFrameDone && length > 0) {
      co_await m_socket.Read(body, length);
      if (m_socket.SocketId() != socket) co_return;
      bFrameDone = !m_socket.Connected();
    }
    if (!bFrameDone) {
      const int opcode = OpcodeOf(header);
      bool bDecoded = true;
      // Only the decoding is inside the try, so an exception from Distribute is not taken for a
      // broken body.
      try {
        body = DecodeFrameBody(header, std::move(body));
      } catch (const std::exception& e) {
        app::applog::Error(std::string(e.what()) + "\n  decoding the body of " + OpcodeHex(opcode) +
                           " (" + std::to_string(length) + " bytes) in the receive task");
        bDecoded = false;
      }
      if (bDecoded) {
        Distribute(opcode, std::move(body));
      } else {
        GZIPHeaderBrokenProcess();
      }
    }
    // Spreads a burst over updates: 14 waiting frames are handled as 6, 6 and 2.
    if (++handled >= kFramesPerUpdate) {
      handled = 0;
      co_await platform::NextFrame{};
    }
  }
}

}  // namespace net
