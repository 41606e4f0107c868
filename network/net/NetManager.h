// The game-server connection component. Scripts start it with a host, a port and a result
// callback; it connects through CSSocket, queues the packets scripts hand it and sends each as a
// gzip frame from a send task, while a receive task reads frames, decodes their bodies and hands
// at most 6 messages a frame to the script global "DistributePacket". While the link is down and
// a port is set, it reconnects every 5 s. It also carries the body codecs scripts may call
// without a connection. GSNetManager adds the heartbeat.
//
// Tasks are routines of this component; each connect stops them all and starts a fresh pair. A
// task also ends by itself once the socket it began on is no longer the current one (a stopped
// routine still runs on to its next pause).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "network/net/CSSocket.h"
#include "network/net/Packet.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/scene/Component.h"
#include "platform_api/script/ScriptByteBuffer.h"
#include "platform_api/script/ScriptCore.h"

namespace net {

class NetManager : public platform::Component {
 public:
  using NetDelegate = std::function<void(bool connected)>;
  struct RevCallBack : std::function<void()> {
    using std::function<void()>::function;
  };

  static constexpr float RECONNECT_INTERVAL = 5.0f;
  static constexpr int ReconnectWarningMaxCount = 3;
  static constexpr int kFramesPerUpdate = 6;
  static constexpr int kQuietOpcode = 5;  // sent without a status line

  NetManager();
  ~NetManager() override;

  // ---- body codecs (no connection needed) ----
  static std::vector<std::uint8_t> CompressGZip(const std::vector<std::uint8_t>& bytes);
  static std::vector<std::uint8_t> DecompressGZip(const std::vector<std::uint8_t>& bytes);
  // Stepped over frames; the result goes to onResult, a failure to onError.
  static platform::Routine DecompressGZipAsync(
      std::vector<std::uint8_t> bytes, std::function<void(std::vector<std::uint8_t>)> onResult,
      std::function<void(const std::string&)> onError);
  static platform::ScriptByteBuffer LuaCompressGZip(const std::vector<std::uint8_t>& bytes);
  static platform::ScriptByteBuffer LuaDecompressGZip(const std::vector<std::uint8_t>& bytes);
  static std::vector<std::uint8_t> DecompressLZMA(const std::vector<std::uint8_t>& bytes);
  // The shared empty array CompressGZip gives for an empty input.
  static const std::vector<std::uint8_t>& EmptyBytes();

  // ---- connection ----
  void BeginConnect(std::string host, int port, NetDelegate dele);
  void Disconnect();
  virtual void SendPacket(std::shared_ptr<Packet> pak);
  bool Connected() const { return m_socket.Connected(); }
  std::string GetSocketIP() const { return m_socket.GetSocketIP(); }
  void SetReconnectEvent(NetDelegate dele) { m_reconnectEvent = std::move(dele); }
  void SetSocketErrorEvent(CSSocket::SocketErrorClose handler) {
    m_socket.socketErrorClose = std::move(handler);
  }
  virtual void ReconnectServer();
  virtual void GZIPHeaderBrokenProcess();

  int ReconnectWarningCount() const { return m_reconnectWarningCount; }
  void SetReconnectWarningCount(int iCount) { m_reconnectWarningCount = iCount; }
  // A script table (int -> NetManager.RevCallBack) kept for the scripts; never read here.
  platform::ScriptTable revCallBackDic;

  // Read-outs for the scripts' and tests' view of the state.
  const std::string& ServerHost() const { return m_serverHost; }
  int ServerPort() const { return m_serverPort; }
  bool IsConnecting() const { return m_connectingState; }
  int PulseSendCount() const { return m_pulseSendCount; }
  int ReconnectCount() const { return m_reconnectCount; }
  std::size_t PendingSendCount() const { return m_pendingSendQueue.size(); }
  CSSocket& Socket() { return m_socket; }

  // "0x" and the opcode in upper-case hexadecimal, at least four digits.
  static std::string OpcodeHex(int opcode);

 protected:
  // The per-frame step: the automatic reconnect while the link is down.
  void OnUpdate(float dt) override;
  void OnDestroy() override;

  CSSocket m_socket;
  std::string m_serverHost;
  int m_serverPort = 0;
  bool m_connectingState = false;
  NetDelegate m_connectDoneDelegate;
  NetDelegate m_reconnectEvent;
  float m_reconnectInterval = 0.0f;
  int m_reconnectCount = 0;
  std::deque<std::shared_ptr<Packet>> m_pendingSendQueue;
  int m_pulseSendCount = 0;
  int m_reconnectWarningCount = ReconnectWarningMaxCount;
  platform::ScriptFunction m_luaGetOpcodeNameFunc;
  platform::ScriptFunction m_luaDistributePacketFunc;

  // The script global of that name from the script manager's VM, looked up until found.
  static platform::ScriptFunction& GlobalFunction(platform::ScriptFunction& kCache,
                                                  const char* pName);

 private:
  platform::Routine ConnectRoutine(bool bReconnect);
  platform::Routine SendTask();
  platform::Routine ReceiveTask();
  void OnConnectDone(bool bConnected);
  void OnReconnectDone(bool bConnected);
  void TellConnectDelegate(bool bConnected);
  std::string OpcodeName(int opcode);
  void Distribute(int opcode, std::vector<std::uint8_t> body);

  std::uint64_t m_uDelegateGeneration = 0;
};

}  // namespace net
