/*
 * Watches the game-server link with one counter, m_pulseSendCount. At 0 RequestHeartBeat asks for
 * a heartbeat, raises it to 1 and starts the answer timer; at 1 a further request raises it to 2
 * and reconnects; at 2 requests are only logged. ReceiveHeartBeat and a successful reconnect set
 * it back to 0. The pulse, the answer timer, socket errors and sends on a dead link all enter
 * through RequestHeartBeat.
 */
#include "network/net/GSNetManager.h"

#include <utility>

#include "app/core/AppFacade.h"
#include "app/log/AppLog.h"
#include "app/script/LuaManager.h"
#include "platform_api/scene/World.h"

namespace net {

void GSNetManager::OnCreate() {
  SetSocketErrorEvent([this] { SocketError(); });
  SetReconnectEvent([this](bool bConnected) { ReconnectEvt(bConnected); });
}

float GSNetManager::EngineClock() const {
  return static_cast<float>(GetWorld().GetTime().GameTime());
}

void GSNetManager::OnUpdate(float dt) {
  NetManager::OnUpdate(dt);
  // Time without a connection does not count; the timer keeps its value until the link is back.
  if (!Connected()) return;
  m_pulseIntervalTimer += dt;
  if (m_pulseIntervalTimer >= HB_SEND_INTERVAL) {
    m_pulseIntervalTimer = 0.0f;
    RequestHeartBeat();
  }
}

void GSNetManager::RequestHeartBeat() {
  // Within 1 s of the last heartbeat a second request is ignored. Returning before StopRoutine
  // leaves the answer timer running, so a lost link is still noticed when it expires.
  if (m_pulseSendCount == HB_SEND_FAIL_LIMIT &&
      EngineClock() - mLastSendHeartTime < HEART_IGONRE_INTERVAL_IG) {
    return;
  }
  StopRoutine(kAnswerTimer);
  if (m_pulseSendCount == HB_SEND_FAIL_LIMIT) {
    ++m_pulseSendCount;
    app::applog::Info("[HeartBeat:]The net connect is lost. will try reconnect the net.");
    ReconnectServer();
  } else if (m_pulseSendCount < HB_SEND_FAIL_LIMIT) {
    app::applog::Warning("SendHeartBeat");
    ++m_pulseSendCount;
    if (const platform::ScriptFunction& fn =
            GlobalFunction(m_luaSendHeartBeatFunc, "SendHeartBeat")) {
      fn.Call();
    }
    mLastSendHeartTime = EngineClock();
    StartRoutine(HeartBeatNotReceive(), kAnswerTimer);
  } else {
    app::applog::Warning("not SendHeartBeat" + std::to_string(m_pulseSendCount));
  }
}

void GSNetManager::ReceiveHeartBeat() {
  app::applog::Warning("ReceiveHeartBeat");
  m_pulseSendCount = 0;
  StopRoutine(kAnswerTimer);
}

platform::Routine GSNetManager::HeartBeatNotReceive() {
  co_await platform::WaitSeconds{kAnswerWait};
  RequestHeartBeat();
}

void GSNetManager::SocketError() { RequestHeartBeat(); }

void GSNetManager::ReconnectEvt(bool bConnected) {
  if (bConnected) m_pulseSendCount = 0;
  if (const platform::ScriptFunction& fn = GlobalFunction(m_luaReconnectFunc, "ReconnectServer")) {
    fn.Call(bConnected);
  }
}

void GSNetManager::ReconnectServer() { NetManager::ReconnectServer(); }

void GSNetManager::SendPacket(std::shared_ptr<Packet> pak) {
  if (m_serverPort <= 0) {
    // Disconnected on purpose (or never connected): nothing to send it to, nothing to reconnect.
    app::applog::Warning("SendPacket: no game server is set; packet " +
                         OpcodeHex(pak ? pak->PacketHeader() : 0) + " dropped");
    return;
  }
  NetManager::SendPacket(std::move(pak));
  if (Connected()) return;
  // Makes the heartbeat look overdue: with the counter at 1 and the send time at 0,
  // RequestHeartBeat goes straight to reconnecting once the engine clock has reached 1 s.
  if (m_pulseSendCount < HB_SEND_FAIL_LIMIT) {
    mLastSendHeartTime = 0.0f;
    m_pulseSendCount = HB_SEND_FAIL_LIMIT;
  }
  RequestHeartBeat();
}

void GSNetManager::OnApplicationFocus(bool bFocus) {
  // A full timer makes the next connected OnUpdate request a heartbeat at once instead of waiting
  // out the interval.
  if (bFocus && Connected()) m_pulseIntervalTimer = HB_SEND_INTERVAL;
  if (app::LuaManager* lua = app::AppFacade::Instance().LuaMgr()) lua->DoApplicationFocus(bFocus);
}

}  // namespace net
