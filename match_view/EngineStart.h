// The match view host: the component on a match view's 2D pitch rectangle. It owns one engine
// facade (single-thread mode) from creation to CloseStadium, feeds it the server's round lists,
// steps it on every fixed step while the match runs, carries out skip and get-all requests once
// the engine has computed enough, and relays the engine's notifications to the scripts through a
// per-type filter (MatchEventRelay.cpp). The scripts reach it through the UI toolkit's match
// doors; the view factory (MyFactory) on the same object makes the pitch tokens.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/ViewStatics.h"
#include "match_engine/facade/Dispath.h"
#include "match_engine/facade/Stadium.h"
#include "match_engine/stance/StanceCollection.h"
#include "platform_api/core/Object.h"
#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"

namespace app {
class LanguageTable;
}
namespace platform {
class Image;
}

namespace matchview {

class MyFactory;
class TobraPlayer;
class TobraBall;

// Kit information of one team: club number and kit family (3D kit texture names), outfield and
// goalkeeper 2D kit colour ids.
struct TEAM_CLUB_INFO {
  std::string ClubId;
  std::string Tag;
  std::string ClothId;
  std::string GK;
};

// What the template gives a host.
struct EngineStartSettings {
  platform::Image* TransitionImage = nullptr;
};

class EngineStart : public platform::Component {
 public:
  // --- shared by every host of the process ---
  static inline std::shared_ptr<Tobra::StanceCollection> SC;
  static inline bool USE_3D = false;
  // The 3D stage is on screen; the framework's idle timer reads the same variable.
  static inline bool& Swich3D = app::ViewStatics::Swich3D;
  static inline std::string TEMP_PLAYERNAME = " ";
  // The facade of the most recently initialised host, while it is open.
  static inline std::weak_ptr<Tobra::Stadium> StaticStadium;

  static constexpr const char* stancedataDir = "Localization/stancedata";
  static constexpr const char* textTableDir = "Localization/match_zh_cn";
  // The fixed step the host gives the engine: the single-precision 0.01667, not 1/60.
  static constexpr float kFixedStep = 0.01667f;
  static constexpr int kFrameRate = 30;

  // Loads SC from "Localization/stancedata" unless it is loaded; an unreadable or unusable
  // library logs one error and leaves SC empty, so a later caller retries. Returns SC.
  static std::shared_ptr<Tobra::StanceCollection> LoadStanceLibrary();

  explicit EngineStart(EngineStartSettings settings = {});
  ~EngineStart() override;

  // --- operations the scripts' match doors call ---
  void StartStadium();
  void StopStadium();
  void CloseStadium();
  void SetMatchInfo(const std::string* matchData);
  void SetFlowInfo(const std::string* matchData) { SetMatchInfo(matchData); }
  void Skip();
  void GetAllInfo(Tobra::DispathEvent callback, const std::string* matchInfo);
  void GetAllEvent(Tobra::DispathEvent callback, const std::string* matchInfo);
  std::string GetMatchTextDesc(int MatchID, const std::vector<std::string>& players) const;
  void PlayerTextH2V();
  void PlayerTextV2H();
  void ShowTacticsEffect(int type, int team);
  void SetGuideState() {}
  void SetMatchTime(float) {}
  const std::string* GetCurrentStatus() const { return nullptr; }
  void ShowEntitiesHide() {}

  // --- the relay (MatchEventRelay.cpp) ---
  void RegisterEngineEvent(Tobra::DispathMatchEvent callback);
  void RegisterTimeUpdate(Tobra::DispathTime callback);
  void RegisterScoreUpdate(Tobra::DispathScore callback);
  void RegisterPenaltyScoreUpdate(Tobra::DispathEvent callback);
  // The host's handler of every notification the registry dispatches.
  void OnEngineEvent(Tobra::EventType eventType, const std::shared_ptr<Tobra::EventArgs>& args);
  // The script's match-event callback, when set.
  void DispathLua(int eventType, const std::string& json, int teamId);
  // The 3D relay: an event leaving a stage buffer goes to the registry.
  static void NotifyRelyOn3D(std::optional<Tobra::EventType> type,
                             const std::shared_ptr<Tobra::EventArgs>& args);
  // The player-name query: asks the script, then answers TEMP_PLAYERNAME.
  std::string QueryPlayerName(const std::string& playerId);

  // --- the factory's and the relay's calls ---
  void AddPlayer(const std::shared_ptr<TobraPlayer>& player);
  void AddBall(const std::shared_ptr<TobraBall>& ball);
  void ShowPlayerAndBall();
  void HidePlayerAndBall();

  // --- read by the tokens and the adapters ---
  Tobra::GetStrEventFromLua GetPlayerNameCb;
  TEAM_CLUB_INFO TEAM_CLUB1{"0", "01", "04", "01"};
  TEAM_CLUB_INFO TEAM_CLUB2{"0", "02", "03", "02"};
  float targetW = 110.0f;
  float targetH = 75.0f;
  float roatAngle = 0.0f;
  float MovingfactorX = 1.0f;
  float MovingfactorY = 1.0f;
  float OffsiteFactorX = 0.0f;
  float OffsiteFactorY = 0.0f;
  bool useTransition = false;

  // The local position under "2dRoot" of a pitch point (metres), with z as given.
  platform::Vector3 PitchToView(float x, float y, float z) const {
    return {x * MovingfactorX + OffsiteFactorX, -OffsiteFactorY - y * MovingfactorY, z};
  }

  // Sets both teams' kit records; an id that is not 1 to 16 letters, digits or "_" keeps the
  // default record's value and logs a warning (the ids become resource paths).
  void SetTeamClubInfo(const TEAM_CLUB_INFO& club1, const TEAM_CLUB_INFO& club2);

  Tobra::Stadium* GetStadium() const { return myStadium.get(); }
  MyFactory* GetFactory() const;
  platform::Image* GetTransitionImage() const;
  const std::vector<std::shared_ptr<TobraPlayer>>& PlayerLists() const { return mPlayerLists; }
  const std::shared_ptr<TobraBall>& Ball() const { return mBall; }
  bool IsStarted() const { return isStart; }
  bool IsClosed() const { return isClosed; }
  bool HasTextTable() const { return matchTextTable != nullptr; }

  static void RegisterFactory();

 protected:
  void OnCreate() override;
  void OnUpdate(float dt) override;
  void OnFixedUpdate(float dt) override;
  void OnDestroy() override;

 private:
  void Init();
  void SkipStep();
  void GetAllStep();
  void DeliverPending(bool bTexts, bool bEvents);
  void SendFinalReadOuts();
  void CreateListeners();
  void FadeTransition(bool bShow);

  // Per-type filter pieces.
  void SendEvent(Tobra::EventType eventType, const std::shared_ptr<Tobra::EventArgs>& args);
  void SendReadOut(int eventType, const std::string& json, int teamId);
  void SendScore();
  void SendPenaltyScore();

  bool isSkip = false;
  bool isGetLost = false;
  bool getEvents = false;
  bool getTexts = false;
  bool isStart = false;
  bool isClosed = false;
  bool listenersAttached = false;

  platform::Ref<MyFactory> myFactory;
  std::shared_ptr<Tobra::Stadium> myStadium;
  Tobra::DispathEvent getAllTextCb;
  Tobra::DispathEvent getAllEventCb;
  Tobra::DispathMatchEvent luaEventCb;
  std::shared_ptr<app::LanguageTable> matchTextTable;
  std::vector<std::shared_ptr<TobraPlayer>> mPlayerLists;
  std::shared_ptr<TobraBall> mBall;
  int mLastFrameRate = -1;
  double mLastFixedTime = 1.0 / 60.0;
  platform::Ref<platform::Image> TransitionImage;
};

// Hides the 3D stage: deactivates "3DEngineNode/3DEngine" when both exist ("3DEngineNode" found
// among active objects).
void Close3DMatchObj(platform::World& world);

}  // namespace matchview
