// The relay of the match view host: registrations, the 2D listener set, and the per-type filter
// that decides what each engine notification delivers to the scripts.
#include <array>

#include "app/log/AppLog.h"
#include "app/script/LuaHelper.h"
#include "match_engine/facade/EngineMatchMgr.h"
#include "match_engine/facade/MatchFunc.h"
#include "match_view/EngineStart.h"
#include "match_view/stage3d/Adapters.h"
#include "match_view/stage3d/RealTimeMatchMgr.h"
#include "match_view/stage3d/StadiumManager.h"
#include "platform_api/ui/Image.h"

namespace matchview {
namespace {

using Tobra::EventType;

// Types a 2D view listens to, in attach order.
constexpr std::array<int, 36> k2DListenerSet = {42, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 26,
                                                27, 28, 31, 35, 36, 37, 38, 39, 40, 41, 45, 47};

// What the scripts receive for one notification. kFilter assigns one of these to each type by
// position, and the switch in OnEngineEvent carries it out; that switch has no default, so a new
// enumerator without a case there would deliver nothing.
enum class Delivery {
  Event,          // the event itself
  Nothing,        // stops here
  PenaltyScore,   // the shoot-out callback only
  Sound,          // event sound 207 only
  ScoreAndEvent,  // the score callback, then the event
  Formation,      // read-out Formation(team) as 36
  PlayerStats,    // read-out PlayerStatistics as 37, team 0
  Stats,          // read-out Statistics as 38, team 0
  PlayerStatus,   // read-out GetPlayerStatus(team, ids) as 39
  Tactics,        // read-out Tactics(team) as 40
  Duties,         // Duties 1, Duties 2, Formation 1, Formation 2
};

// What each of the 49 types delivers, by value.
constexpr std::array<Delivery, 49> kFilter = {
    Delivery::Event,     Delivery::Event,       Delivery::Event,        Delivery::Event,
    Delivery::Event,     Delivery::Event,       Delivery::Event,        Delivery::Event,
    Delivery::Event,     Delivery::Event,       Delivery::Event,        Delivery::Event,
    Delivery::Nothing,   Delivery::Event,       Delivery::Event,        Delivery::Event,
    Delivery::Event,     Delivery::Event,       Delivery::PenaltyScore, Delivery::Event,
    Delivery::Event,     Delivery::Nothing,     Delivery::Event,        Delivery::Event,
    Delivery::Event,     Delivery::Event,       Delivery::Event,        Delivery::Event,
    Delivery::Event,     Delivery::Nothing,     Delivery::Event,        Delivery::Sound,
    Delivery::Nothing,   Delivery::Nothing,     Delivery::Nothing,      Delivery::ScoreAndEvent,
    Delivery::Formation, Delivery::PlayerStats, Delivery::Stats,        Delivery::PlayerStatus,
    Delivery::Tactics,   Delivery::Duties,      Delivery::Nothing,      Delivery::Event,
    Delivery::Event,     Delivery::Event,       Delivery::Event,        Delivery::Nothing,
    Delivery::Nothing,
};

constexpr int kPassSound = 207;

}  // namespace

// Completes the path of an event: the facade's listeners pass it to the shared registry, the
// registry calls OnEngineEvent, and the filter there decides what reaches luaEventCb. The callback
// is stored first, so it is in place before any listener is attached.
void EngineStart::RegisterEngineEvent(Tobra::DispathMatchEvent callback) {
  luaEventCb = std::move(callback);
  // The registry is shared by the process and can outlive this host, so the handler holds a
  // reference that turns empty instead of a raw pointer.
  platform::Ref<EngineStart> self(this);
  Tobra::EngineMatchMgr::Instance().RegisterEvent(
      [self](EventType type, const std::shared_ptr<Tobra::EventArgs>& args) {
        if (EngineStart* host = self.Get()) host->OnEngineEvent(type, args);
      });
  CreateListeners();
}

void EngineStart::CreateListeners() {
  // One listener set per facade: a repeated registration only replaces the callbacks.
  if (!myStadium || isClosed || listenersAttached) return;
  listenersAttached = true;
  if (USE_3D) {
    // Set before the listeners are added, so that an event leaving the stage's buffer already has
    // its way back to the registry.
    RealTimeMatchMgr::Instance().OnNotify = NotifyRelyOn3D;
    StadiumManager* stage = StadiumManager::Instance.Get();
    if (stage == nullptr) {
      WarnNoStage();
      return;
    }
    // In 3D the stage listens to all values from 0 to 48, the same range kFilter covers; a new
    // type means changing both.
    for (int type = 0; type < 49; ++type)
      myStadium->AddListener(static_cast<EventType>(type), stage->Listener());
    return;
  }
  // One forwarder serves the whole set. Types missing from the set, such as 21 or 23, are not
  // subscribed to in a 2D view, whatever kFilter says about them.
  auto forward = std::make_shared<Tobra::MatchFunc>();
  for (int type : k2DListenerSet) myStadium->AddListener(static_cast<EventType>(type), forward);
}

void EngineStart::NotifyRelyOn3D(std::optional<EventType> type,
                                 const std::shared_ptr<Tobra::EventArgs>& args) {
  // An entry without a type ends here. The others join the path 2D events take, so the same filter
  // applies to both views.
  if (type) Tobra::EngineMatchMgr::Instance().DispathEngineEvent(*type, args);
}

// This callback and the two score callbacks below are kept by the shared registry and not by the
// host, unlike the match-event callback in luaEventCb.
void EngineStart::RegisterTimeUpdate(Tobra::DispathTime callback) {
  Tobra::EngineMatchMgr::Instance().RegisterTimeUpdate(std::move(callback));
}

void EngineStart::RegisterScoreUpdate(Tobra::DispathScore callback) {
  Tobra::EngineMatchMgr::Instance().RegisterScoreUpdate(std::move(callback));
}

void EngineStart::RegisterPenaltyScoreUpdate(Tobra::DispathEvent callback) {
  Tobra::EngineMatchMgr::Instance().RegisterPenaltyScoreUpdate(std::move(callback));
}

void EngineStart::DispathLua(int eventType, const std::string& json, int teamId) {
  if (luaEventCb) luaEventCb(eventType, json, teamId);
}

std::string EngineStart::QueryPlayerName(const std::string& playerId) {
  // Any result of the call is ignored: the script has to have written TEMP_PLAYERNAME by the time
  // it returns. Otherwise the previous answer is given, or a single space if there has been none.
  if (GetPlayerNameCb) GetPlayerNameCb(playerId);
  return TEMP_PLAYERNAME;
}

void EngineStart::SendEvent(EventType type, const std::shared_ptr<Tobra::EventArgs>& args) {
  // An event without arguments still reaches the scripts, as its type with empty text and team 0.
  if (!args) {
    DispathLua(static_cast<int>(type), "", 0);
    return;
  }
  DispathLua(static_cast<int>(type), args->ToString(), static_cast<int>(args->TeamId()));
}

// The code sent may differ from the type that caused it: a notification of type 41 also sends
// read-outs with code 36.
void EngineStart::SendReadOut(int eventType, const std::string& json, int teamId) {
  DispathLua(eventType, json, teamId);
}

void EngineStart::SendScore() {
  if (!myStadium) return;
  // Goes to the registry's score callback, with team 1 first, and not through luaEventCb.
  Tobra::EngineMatchMgr::Instance().DispathScoreUpdate(myStadium->GetScore(1),
                                                       myStadium->GetScore(2));
}

void EngineStart::SendPenaltyScore() {
  if (!myStadium) return;
  Tobra::EngineMatchMgr::Instance().DispathPenaltyScoreUpdate(myStadium->GetPenaltyScore());
}

void EngineStart::OnEngineEvent(EventType type, const std::shared_ptr<Tobra::EventArgs>& args) {
  const int value = static_cast<int>(type);
  // Guards the array access below: kFilter has 49 entries, so 0 to 48 pass and 49 is dropped.
  if (value < 0 || value >= static_cast<int>(kFilter.size())) return;
  // These view changes depend on the type alone and happen before the filter, so they take effect
  // even for a type whose delivery is Nothing.
  if (type == EventType::EntitiesShow) ShowPlayerAndBall();
  if (type == EventType::EntitiesHide) HidePlayerAndBall();
  if (type == EventType::PenaltyStart) {
    if (platform::Image* image = TransitionImage.Get()) {
      // From here on, showing and hiding the tokens fades the image. This is set only when an
      // image exists, and it lasts until Init resets it.
      useTransition = true;
      image->GetObject().SetActive(true);
    }
  }
  if (!myStadium) return;
  // Team 0 stands for "no arguments"; the cases that need a real team test args before they use
  // it.
  const int team = args ? static_cast<int>(args->TeamId()) : 0;
  switch (kFilter[value]) {
    case Delivery::Event:
      SendEvent(type, args);
      break;
    case Delivery::Nothing:
      break;
    case Delivery::PenaltyScore:
      SendPenaltyScore();
      break;
    case Delivery::Sound:
      app::LuaHelper::PlayEventAudio(kPassSound);
      break;
    case Delivery::ScoreAndEvent:
      // The score goes first, so a script reacting to the event already has the new score.
      SendScore();
      SendEvent(type, args);
      break;
    case Delivery::Formation:
      // The text is read from the facade at this moment; args supplies only the team.
      if (args) SendReadOut(36, myStadium->Formation(team), team);
      break;
    case Delivery::PlayerStats:
      SendReadOut(37, myStadium->PlayerStatistics(), 0);
      break;
    case Delivery::Stats:
      SendReadOut(38, myStadium->Statistics(), 0);
      break;
    case Delivery::PlayerStatus:
      if (args) {
        std::string json;
        try {
          // Missing player ids count as an empty list.
          json = myStadium->GetPlayerStatus(team,
                                            args->PlayerIds().value_or(std::vector<std::string>{}));
        } catch (const std::exception& e) {
          app::applog::Warning(std::string("UpdatePlayerStatus read-out failed: ") + e.what());
          // Leaves the switch, so a failed read-out costs only this one delivery and the exception
          // does not travel back into the registry.
          break;
        }
        SendReadOut(39, json, team);
      }
      break;
    case Delivery::Tactics:
      if (args) SendReadOut(40, myStadium->Tactics(team), team);
      break;
    case Delivery::Duties:
      // Four read-outs for both teams, whichever team the event names, with both duties ahead of
      // both formations.
      SendReadOut(41, myStadium->Duties(1), 1);
      SendReadOut(41, myStadium->Duties(2), 2);
      SendReadOut(36, myStadium->Formation(1), 1);
      SendReadOut(36, myStadium->Formation(2), 2);
      break;
  }
}

}  // namespace matchview
