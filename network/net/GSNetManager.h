// The game server's connection: NetManager with a heartbeat. Every 30 s of connected time it asks
// the scripts ("SendHeartBeat") to send their heartbeat and expects them to report the answer
// (ReceiveHeartBeat) within 5 s of engine time; a missing answer, a socket error or a packet sent
// while the link is down reconnects. Every reconnect result goes to the script global
// "ReconnectServer"; focus changes go to the script manager.
#pragma once

#include "network/net/NetManager.h"

namespace net {

class GSNetManager : public NetManager {
 public:
  static constexpr int HB_SEND_FAIL_LIMIT = 1;
  static constexpr float HB_SEND_INTERVAL = 30.0f;
  static constexpr float HEART_IGONRE_INTERVAL_IG = 1.0f;
  static constexpr float kAnswerWait = 5.0f;
  static constexpr const char* kAnswerTimer = "heartBeatNotReceive";

  void RequestHeartBeat();
  void ReceiveHeartBeat();
  void SendPacket(std::shared_ptr<Packet> pak) override;
  void ReconnectServer() override;

  float LastSendHeartTime() const { return mLastSendHeartTime; }
  float PulseIntervalTimer() const { return m_pulseIntervalTimer; }

 protected:
  void OnCreate() override;
  void OnUpdate(float dt) override;
  void OnApplicationFocus(bool bFocus) override;

 private:
  platform::Routine HeartBeatNotReceive();
  void SocketError();
  void ReconnectEvt(bool bConnected);
  float EngineClock() const;

  float mLastSendHeartTime = 0.0f;
  float m_pulseIntervalTimer = 0.0f;
  platform::ScriptFunction m_luaSendHeartBeatFunc;
  platform::ScriptFunction m_luaReconnectFunc;
};

}  // namespace net
