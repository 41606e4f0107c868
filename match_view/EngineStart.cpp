/*
 * Runs one engine facade from creation to close. OnCreate loads the stance library, sets the frame
 * timing and the pitch-to-view scale, and builds the facade if a MyFactory sits on the same
 * object. After StartStadium the fixed step advances the engine, while the frame update works off
 * skip and get-all requests that were only noted when they were made. The flags isStart and
 * isClosed decide which calls still reach the facade, and once CloseStadium has run the host
 * cannot be started again.
 */
#include "match_view/EngineStart.h"

#include <algorithm>
#include <cctype>

#include "app/assets/ResourceManager.h"
#include "app/core/AppFacade.h"
#include "app/tables/ReadLanguageTable.h"
#include "match_engine/facade/EngineMatchMgr.h"
#include "match_engine/facade/SilentModels.h"
#include "match_engine/stance/StanceValidation.h"
#include "match_view/MyFactory.h"
#include "match_view/TobraBall.h"
#include "match_view/TobraPlayer.h"
#include "match_view/stage3d/Adapters.h"
#include "match_view/stage3d/StadiumManager.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/assets/TextAsset.h"
#include "platform_api/log/Console.h"
#include "platform_api/tween/Tweens.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/RectTransform.h"

namespace matchview {
namespace {

// The facade holds its factory for its whole life; the factory is a component that may go
// first, so the facade gets this forwarder, which answers silent models once it has gone.
class FactoryForwarder final : public Tobra::EntityFactory {
 public:
  explicit FactoryForwarder(MyFactory* factory) : m_kFactory(factory) {}
  std::shared_ptr<Tobra::PlayerModel> CreateAPlayerModel() override {
    if (MyFactory* f = m_kFactory.Get()) return f->CreateAPlayerModel();
    return std::make_shared<Tobra::SilentPlayerModel>();
  }
  std::shared_ptr<Tobra::BallModel> CreateABallModel() override {
    if (MyFactory* f = m_kFactory.Get()) return f->CreateABallModel();
    return std::make_shared<Tobra::SilentBallModel>();
  }

 private:
  platform::Ref<MyFactory> m_kFactory;
};

bool IsKitId(const std::string& s) {
  // The parameter is unsigned char because isalnum is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes. "home_01" passes; "", "a/b" and a 17-character id do not.
  return !s.empty() && s.size() <= 16 && std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return std::isalnum(c) != 0 || c == '_';
  });
}

// Repairs the value in place. The warning names the field but leaves out the rejected text.
void CheckKitField(std::string& value, const std::string& fallback, const char* field) {
  if (IsKitId(value)) return;
  platform::Console::LogWarning(std::string("Match kit: unusable ") + field +
                                " id, the default is kept");
  value = fallback;
}

// Works on a copy, so the caller's record stays as it was. The fields fall back one by one: a bad
// Tag does not discard a good ClubId.
TEAM_CLUB_INFO CheckedClub(TEAM_CLUB_INFO club, const TEAM_CLUB_INFO& fallback) {
  CheckKitField(club.ClubId, fallback.ClubId, "ClubId");
  CheckKitField(club.Tag, fallback.Tag, "Tag");
  CheckKitField(club.ClothId, fallback.ClothId, "ClothId");
  CheckKitField(club.GK, fallback.GK, "GK");
  return club;
}

}  // namespace

std::shared_ptr<Tobra::StanceCollection> EngineStart::LoadStanceLibrary() {
  if (SC) return SC;
  app::ResourceManager* res = app::AppFacade::Instance().ResMgr();
  std::shared_ptr<platform::TextAsset> text = res ? res->LoadTextAsset(stancedataDir) : nullptr;
  if (!text) {
    platform::Console::LogError(std::string("The stance library ") + stancedataDir +
                                " cannot be loaded");
    return nullptr;
  }
  // Filled and validated as a local object and handed to SC only at the end, so other hosts cannot
  // pick up a half-read library.
  auto sc = std::make_shared<Tobra::StanceCollection>();
  try {
    sc->Deserialize(text->Text());
  } catch (const std::exception& e) {
    platform::Console::LogError(std::string("The stance library cannot be read: ") + e.what());
    return nullptr;
  }
  std::vector<std::string> faults = Tobra::ValidateStanceLibrary(*sc);
  if (!faults.empty()) {
    platform::Console::LogError("The stance library is unusable: " + faults.front());
    return nullptr;
  }
  SC = std::move(sc);
  return SC;
}

EngineStart::EngineStart(EngineStartSettings settings)
    : TransitionImage(settings.TransitionImage) {}

EngineStart::~EngineStart() = default;

MyFactory* EngineStart::GetFactory() const { return myFactory.Get(); }
platform::Image* EngineStart::GetTransitionImage() const { return TransitionImage.Get(); }

void EngineStart::OnCreate() {
  LoadStanceLibrary();
  platform::FrameTime& time = GetWorld().GetTime();
  // Both old values must be read before the setters below, since OnDestroy puts them back for
  // whatever the world shows next.
  mLastFrameRate = time.TargetFrameRate();
  mLastFixedTime = time.FixedStep();
  time.SetTargetFrameRate(kFrameRate);
  time.SetFixedStep(kFixedStep);

  // For a 1100 by 750 rectangle both factors are 10 and the offsets are -550 and -375. PitchToView
  // then puts pitch point (0, 0) at (-550, 375), (55, 37.5) at (0, 0) and (110, 75) at (550,
  // -375). Without a rectangle the factors stay 1 and the offsets 0.
  if (auto* rect = GetObject().GetComponent<platform::RectTransform>()) {
    const platform::Rect r = rect->GetRect();
    MovingfactorX = r.width / targetW;
    MovingfactorY = r.height / targetH;
    OffsiteFactorX = -0.5f * r.width;
    OffsiteFactorY = -0.5f * r.height;
  }

  myFactory = GetObject().GetComponent<MyFactory>();
  // Returning before Init leaves myStadium null, which StartStadium, SetMatchInfo and both update
  // methods test for, so such a host stays idle.
  if (!myFactory) {
    platform::Console::LogError("MyFactory is Null !");
    return;
  }
  myFactory->SetEngineStart(this);
  Init();
}

void EngineStart::Init() {
  if (!matchTextTable) matchTextTable = app::ReadLanguageTable(textTableDir);
  myStadium = std::make_shared<Tobra::Stadium>(Tobra::CalculationMode::SingleThread);
  myStadium->SetStanceData(SC);
  myStadium->AddEntityFactory("RuqFactory", std::make_shared<FactoryForwarder>(myFactory.Get()));
  myStadium->SetEntityFactory("RuqFactory");
  isClosed = false;
  listenersAttached = false;
  ResetNoStageWarning();
  // A weak pointer: it does not keep the facade alive, and the next host to run Init takes it
  // over.
  StaticStadium = myStadium;
  // The image stays hidden and the tokens switch without a fade until a PenaltyStart event sets
  // useTransition.
  useTransition = false;
  if (platform::Image* image = TransitionImage.Get()) image->GetObject().SetActive(false);
}

void EngineStart::StartStadium() {
  if (!myStadium) return;
  if (isClosed) {
    platform::Console::LogWarning("StartStadium: the match of this view is closed");
    return;
  }
  platform::Console::Log("Start");
  // Opens OnUpdate and OnFixedUpdate. StopStadium leaves it set, so the fixed steps go on reaching
  // the facade after a stop; only CloseStadium clears it.
  isStart = true;
  myStadium->Start();
}

void EngineStart::StopStadium() {
  if (myStadium && !isClosed) myStadium->Stop();
}

void EngineStart::CloseStadium() {
  // Scripts may close the match before OnDestroy does so again. As the flag is set before the rest
  // of the work, a nested call returns here too.
  if (isClosed) return;
  isClosed = true;
  Close3DMatchObj(GetWorld());
  isStart = false;
  // A newer host may have put its own facade here, and that entry must survive the closing of this
  // one.
  if (myStadium && StaticStadium.lock() == myStadium) StaticStadium.reset();
  // The pointer itself is kept after Destroy, so GetStadium still returns it; callers can ask
  // IsClosed.
  if (myStadium) myStadium->Destroy();
  mPlayerLists.clear();
  if (USE_3D) {
    if (StadiumManager* stage = StadiumManager::Instance.Get()) stage->ReclaimUsingPlayers();
  }
}

void EngineStart::SetMatchInfo(const std::string* matchData) {
  if (matchData == nullptr || !myStadium || isClosed) return;
  myStadium->SetMatchInfo(*matchData);
}

// Requests already waiting are not lost when isGetLost is cleared: getTexts and getEvents stay
// set, and SkipStep delivers them itself.
void EngineStart::Skip() {
  isSkip = true;
  isGetLost = false;
}

// Only notes the request; the callback runs from a later OnUpdate, hence not before StartStadium.
// A second request made before delivery replaces the first callback. Null or empty matchInfo means
// the data the engine already has.
void EngineStart::GetAllInfo(Tobra::DispathEvent callback, const std::string* matchInfo) {
  isGetLost = true;
  getAllTextCb = std::move(callback);
  if (matchInfo != nullptr && !matchInfo->empty()) SetMatchInfo(matchInfo);
  getTexts = true;
}

// Same procedure as GetAllInfo but with its own flag and callback, so one request of each kind can
// wait at the same time.
void EngineStart::GetAllEvent(Tobra::DispathEvent callback, const std::string* matchInfo) {
  isGetLost = true;
  getAllEventCb = std::move(callback);
  if (matchInfo != nullptr && !matchInfo->empty()) SetMatchInfo(matchInfo);
  getEvents = true;
}

void EngineStart::OnUpdate(float) {
  if (!isStart || !myStadium) return;
  if (!USE_3D) Tobra::EngineMatchMgr::Instance().DispathTimeUpdate(myStadium->Time());
  if (isSkip) SkipStep();
  if (isGetLost) GetAllStep();
}

// The flag is cleared and the callback moved out before it is called, so a callback that files a
// new request does not have it wiped on return. A request with no callback, or for which the
// facade returns null, is dropped without a call.
void EngineStart::DeliverPending(bool bTexts, bool bEvents) {
  if (bTexts && getTexts) {
    getTexts = false;
    if (Tobra::DispathEvent cb = std::move(getAllTextCb)) {
      getAllTextCb = nullptr;
      if (auto text = myStadium->GetText()) cb(*text);
    }
  }
  if (bEvents && getEvents) {
    getEvents = false;
    if (Tobra::DispathEvent cb = std::move(getAllEventCb)) {
      getAllEventCb = nullptr;
      if (auto events = myStadium->GetEvents()) cb(*events);
    }
  }
}

void EngineStart::SkipStep() {
  const bool computed = myStadium->MatchCalculationCompleted();
  if (computed) {
    myStadium->Skip();
    DeliverPending(true, true);
  }
  if (!getEvents && !getTexts) {
    isSkip = false;
    SendFinalReadOuts();
  }
}

void EngineStart::GetAllStep() {
  // Asks for DataCalculationCompleted, where SkipStep asks for MatchCalculationCompleted. Until it
  // is true the request stays noted and is tried again on the next frame.
  if (myStadium->DataCalculationCompleted()) DeliverPending(true, true);
  if (!getEvents && !getTexts) isGetLost = false;
}

// Gives the scripts the end state directly, without passing through the relay's filter. The codes
// are the ones the filter uses: 36 formation, 40 tactics, 38 statistics, the last with team 0
// because it is not tied to one side.
void EngineStart::SendFinalReadOuts() {
  SendScore();
  SendPenaltyScore();
  SendReadOut(36, myStadium->Formation(1), 1);
  SendReadOut(36, myStadium->Formation(2), 2);
  SendReadOut(40, myStadium->Tactics(1), 1);
  SendReadOut(40, myStadium->Tactics(2), 2);
  SendReadOut(38, myStadium->Statistics(), 0);
  // OnUpdate reported the time before SkipStep ran, so it is reported again in case the skip has
  // moved the clock.
  if (!USE_3D) Tobra::EngineMatchMgr::Instance().DispathTimeUpdate(myStadium->Time());
}

void EngineStart::OnFixedUpdate(float dt) {
  if (!isStart || !myStadium || isClosed) return;
  // At 30 frames a second a step of 0.01667 gives about two of these calls per frame.
  myStadium->Step(dt);
  myStadium->Update();
}

void EngineStart::OnDestroy() {
  // Swich3D refers to a variable shared with the framework, so it outlives this host and would go
  // on reporting a visible stage.
  if (Swich3D) Swich3D = false;
  platform::FrameTime& time = GetWorld().GetTime();
  time.SetTargetFrameRate(mLastFrameRate);
  time.SetFixedStep(mLastFixedTime);
  CloseStadium();
}

std::string EngineStart::GetMatchTextDesc(int MatchID,
                                          const std::vector<std::string>& players) const {
  if (!matchTextTable) return "";
  std::string text = matchTextTable->GetValue(std::to_string(MatchID));
  // Placeholders count from 1: "{1} passes to {2}" with players A and B becomes "A passes to B".
  // Numbers beyond the list stay in the text as they are.
  for (std::size_t i = 0; i < players.size(); ++i) {
    const std::string placeholder = "{" + std::to_string(i + 1) + "}";
    // The search resumes behind the inserted name; otherwise a name containing its own placeholder
    // would be replaced without end.
    for (std::size_t pos = text.find(placeholder); pos != std::string::npos;
         pos = text.find(placeholder, pos + players[i].size())) {
      text.replace(pos, placeholder.size(), players[i]);
    }
  }
  return text;
}

void EngineStart::PlayerTextH2V() {
  // RotNumText is given a turn, not a final angle (+90 here, -90 on the way back), so a repeated
  // call must stop here or the numbers would turn twice. The exact float comparison works because
  // both methods store these very constants.
  if (!myFactory || roatAngle == 90.0f) return;
  roatAngle = 90.0f;
  myFactory->RotNumText(90.0f);
}

void EngineStart::PlayerTextV2H() {
  if (!myFactory || roatAngle == 0.0f) return;
  roatAngle = 0.0f;
  myFactory->RotNumText(-90.0f);
}

void EngineStart::ShowTacticsEffect(int type, int team) {
  for (const auto& p : mPlayerLists) p->ShowTacticsEffect(type, team);
}

void EngineStart::AddPlayer(const std::shared_ptr<TobraPlayer>& player) {
  player->SetEngineStart(this);
  mPlayerLists.push_back(player);
}

void EngineStart::AddBall(const std::shared_ptr<TobraBall>& ball) {
  ball->SetEngineStart(this);
  mBall = ball;
}

void EngineStart::ShowPlayerAndBall() {
  // The tokens are shown at once, and the black image clears above them.
  if (useTransition) FadeTransition(true);
  for (const auto& p : mPlayerLists) p->ShowPlayer();
  if (mBall) mBall->ShowBall();
}

void EngineStart::HidePlayerAndBall() {
  // With the transition on, the tokens are not hidden at all; the image turning black covers them.
  if (useTransition) {
    FadeTransition(false);
    return;
  }
  for (const auto& p : mPlayerLists) p->HidePlayer();
  if (mBall) mBall->HideBall();
}

// The literals repeat the member initialisers in the header and have to change with them. A bad id
// therefore returns to the default, not to the value set by an earlier call.
void EngineStart::SetTeamClubInfo(const TEAM_CLUB_INFO& club1, const TEAM_CLUB_INFO& club2) {
  TEAM_CLUB1 = CheckedClub(club1, TEAM_CLUB_INFO{"0", "01", "04", "01"});
  TEAM_CLUB2 = CheckedClub(club2, TEAM_CLUB_INFO{"0", "02", "03", "02"});
}

void EngineStart::RegisterFactory() {
  platform::ComponentFactories::Register(
      "EngineStart",
      [](platform::SceneObject& o, const nlohmann::json& d,
         const platform::TemplateContext& c) -> platform::Component* {
        // A missing key or an unresolved object leaves the image null, and the host then runs
        // without fades.
        EngineStartSettings s;
        if (auto it = d.find("TransitionImage"); it != d.end()) {
          if (platform::SceneObject* image = c.GetObject(*it))
            s.TransitionImage = image->GetComponent<platform::Image>();
        }
        return o.AddComponent<EngineStart>(s);
      });
}

void Close3DMatchObj(platform::World& world) {
  platform::SceneObject* node = world.Find("3DEngineNode");
  if (node == nullptr) return;
  if (platform::SceneObject* stage = node->Find("3DEngine")) stage->SetActive(false);
}

}  // namespace matchview

namespace matchview {

void EngineStart::FadeTransition(bool bShow) {
  platform::Image* image = TransitionImage.Get();
  if (image == nullptr) return;
  // Showing fades the black image out; hiding fades it in over the tokens.
  image->SetColor(bShow ? platform::Color::Black() : platform::Color::Clear());
  // The tween may outlive the image. Through the reference, a read then gives Clear and a write
  // does nothing.
  platform::Ref<platform::Image> ref(image);
  platform::Tweens::Of(GetWorld())
      .To([ref] { return ref ? ref->GetColor() : platform::Color::Clear(); },
          [ref](platform::Color c) {
            if (ref) ref->SetColor(c);
          },
          bShow ? platform::Color::Clear() : platform::Color::Black(), 1.0f, image);
}

}  // namespace matchview
