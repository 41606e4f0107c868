#include "match_view/stage3d/StadiumManager.h"

#include <charconv>

#include "app/assets/ResourceManager.h"
#include "app/core/AppFacade.h"
#include "app/startup/GameMain.h"
#include "match_view/stage3d/Ball3d.h"
#include "match_view/stage3d/CameraController.h"
#include "match_view/stage3d/EngineDataMgr.h"
#include "match_view/stage3d/Footballer3d.h"
#include "match_view/stage3d/GKSave.h"
#include "match_view/stage3d/GoalKeeper.h"
#include "match_view/stage3d/ParticlesOnPlayer.h"
#include "match_view/stage3d/PlayerShadow.h"
#include "match_view/stage3d/GameConfig.h"
#include "match_view/stage3d/RealTimeMatchMgr.h"
#include "platform_api/anim/Animator.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/log/Console.h"
#include "platform_api/scene/World.h"

namespace matchview {
namespace {

using Tobra::EventType;

class Forwarder final : public Tobra::MatchListener {
 public:
  explicit Forwarder(StadiumManager* m) : m_kManager(m) {}
  void Notify(EventType type, const std::shared_ptr<Tobra::EventArgs>& args) override {
    if (StadiumManager* m = m_kManager.Get()) m->Notify(type, args);
  }

 private:
  platform::Ref<StadiumManager> m_kManager;
};

constexpr const char* kNetSelf = "3DEngineNode/3DEngine/StadiumNode/stadium_all/goal/st_goal_00_a";
constexpr const char* kNetOppo =
    "3DEngineNode/3DEngine/StadiumNode/stadium_all/goal/st_goal_00_a (1)";

// Hosts the loader on the main object when it has no start-up component (tools, tests).
class StageLoaderHost final : public platform::Component {};

platform::Animator* AnimatorAt(platform::World& world, const char* path) {
  platform::SceneObject* o = world.Find(path);
  return o ? o->GetComponent<platform::Animator>() : nullptr;
}

template <class T>
T* Entity(platform::SceneObject* o, const char* what) {
  if (o == nullptr) return nullptr;
  if (T* t = o->GetComponent<T>()) return t;
  platform::Console::LogError(std::string("Stage: the template of the ") + what +
                              " has no entity component; it is left out");
  return nullptr;
}

}  // namespace

std::string StadiumManager::LookKey(int team, const std::string& playerId) {
  return std::to_string(team) + " " + playerId;
}

void StadiumManager::OnCreate() {
  Instance = this;
  SetExecutionOrder(kExecutionOrder);
  m_kListener = std::make_shared<Forwarder>(this);
  // The loader runs on the start-up object, so it goes on while the stage node is hidden.
  platform::Component* host = app::GameMain::Instance();
  if (host == nullptr) {
    if (platform::SceneObject* main = GetWorld().FindWithTag("GameMain"))
      host = main->GetOrAddComponent<StageLoaderHost>();
    else
      host = this;
  }
  m_kLoaderHost = host;
  loadPlayer = host->StartRoutine(LoadPlayer(), kLoaderName);
  EngineDataMgr& data = EngineDataMgr::Instance();
  data.MyNetAnimator = AnimatorAt(GetWorld(), kNetSelf);
  data.OppoNetAnimator = AnimatorAt(GetWorld(), kNetOppo);
}

std::shared_ptr<Tobra::MatchListener> StadiumManager::Listener() { return m_kListener; }

platform::SceneObject* StadiumManager::Spawn(const std::string& strTemplate) {
  app::ResourceManager* res = app::AppFacade::Instance().ResMgr();
  auto tmpl = res ? res->Load(strTemplate, false).As<platform::ObjectTemplate>() : nullptr;
  if (!tmpl) {
    platform::Console::LogError("Stage: no template " + strTemplate);
    return nullptr;
  }
  return tmpl->Instantiate(GetWorld(), &GetObject(), false);
}

platform::Routine StadiumManager::LoadPlayer() {
  platform::Ref<StadiumManager> self(this);
  // The registry is looked up after every pause: it may have been renewed meanwhile.
  EngineDataMgr* data = &EngineDataMgr::Instance();
  // Ball.
  if (platform::SceneObject* o = Spawn("3dEnginePrefabs/Ball")) {
    if (Ball3d* ball = Entity<Ball3d>(o, "ball")) {
      data->ballObj = ball;
      ball->EntityType = MoveEntityType::Ball;
      o->GetTransform().SetLocalScale(
          {GameConfig::BallScale, GameConfig::BallScale, GameConfig::BallScale});
      o->GetTransform().SetLocalPosition(GameConfig::BallInitPosition);
    }
  }
  co_await platform::NextFrame{};
  if (!self) co_return;
  data = &EngineDataMgr::Instance();
  // Keepers, then the camera.
  for (int side = 0; side < 2; ++side) {
    if (platform::SceneObject* o = Spawn("3dEnginePrefabs/GoalKeeper1")) {
      if (GoalKeeper* k = Entity<GoalKeeper>(o, "keeper")) {
        (side == 0 ? data->goalKeeperSelf : data->goalKeeperOppo) = k;
        o->GetTransform().SetLocalScale(
            {GameConfig::PlayerScale, GameConfig::PlayerScale, GameConfig::PlayerScale});
        o->GetTransform().SetPosition(GameConfig::GoalKeeper1Positions[side]);
        k->Team = side + 1;
        k->TeamIndex = 10;
        k->SetCloth(GameConfig::DefaultKeeperClothes[side]);
      }
    }
    if (side == 1) {
      platform::SceneObject* node = GetWorld().Find("3DEngineNode");
      platform::SceneObject* cam = node ? node->Find("3DEngine/Camera") : nullptr;
      CameraController* camera = cam ? cam->GetComponent<CameraController>() : nullptr;
      data->cameraController = camera;
      if (camera != nullptr) {
        if (Ball3d* b = data->ballObj.Get()) camera->transTarget = &b->GetObject();
        if (GoalKeeper* k = data->goalKeeperSelf.Get()) camera->TransBKSelf(&k->GetObject());
        if (GoalKeeper* k = data->goalKeeperOppo.Get()) camera->TransBKOppo(&k->GetObject());
      }
    }
    co_await platform::NextFrame{};
    if (!self) co_return;
    data = &EngineDataMgr::Instance();
  }
  // Ten footballers a side.
  for (int i = 0; i < 10; ++i) {
    for (int side = 0; side < 2; ++side) {
      platform::SceneObject* o = Spawn("3dEnginePrefabs/New_Player_Calvo");
      Footballer3d* f = Entity<Footballer3d>(o, "footballer");
      if (f == nullptr) continue;
      o->GetTransform().SetLocalScale(
          {GameConfig::PlayerScale, GameConfig::PlayerScale, GameConfig::PlayerScale});
      o->SetName((side == 0 ? "self_" : "oppo_") + std::to_string(i));
      f->Team = side + 1;
      f->TeamIndex = i;
      if (side == 1) {
        o->GetTransform().SetLocalPosition({2.0f * i - 10.0f, 0.0f, -5.0f});
        data->objPlayersOppoQue.emplace_back(f);
      } else {
        data->objPlayersSelfQue.emplace_back(f);
      }
    }
    co_await platform::NextFrame{};
    if (!self) co_return;
    data = &EngineDataMgr::Instance();
  }
  // Collectors.
  platform::SceneObject* events = GetWorld().CreateObject("EventCollect", &GetObject());
  data->eventCollectObj = events->AddComponent<EventCollection3d>();
  platform::SceneObject* clock = GetWorld().CreateObject("TimeCollect", &GetObject());
  data->timeCollectObj = clock->AddComponent<TimeCollect3d>();
  m_bLoaded = true;
}

Footballer3dBase* StadiumManager::GetAPlayer(const std::string& key) {
  const std::size_t blank = key.find(' ');
  if (blank == std::string::npos) {
    platform::Console::LogError("key值不是teamId+playerId的格式");
    return nullptr;
  }
  int team = 0;
  const char* first = key.data();
  auto [end, ec] = std::from_chars(first, first + blank, team);
  if (ec != std::errc() || end != first + blank) return nullptr;
  EngineDataMgr& data = EngineDataMgr::Instance();
  auto& cache = team == 1 ? data.myPlayerCache : data.oppoPlayerCache;
  platform::Ref<Footballer3dBase>* f = cache.Find(key.substr(blank + 1));
  return f ? f->Get() : nullptr;
}

Footballer3dBase* StadiumManager::GetAPlayer(int teamId, const std::string& modelId, bool isGK) {
  EngineDataMgr& data = EngineDataMgr::Instance();
  if (isGK) {
    if (teamId == 1) {
      if (_bGoalKeeperSelfOccupied || !data.goalKeeperSelf) return nullptr;
      _bGoalKeeperSelfOccupied = true;
      return data.goalKeeperSelf.Get();
    }
    if (_bGoalKeeperOppoOccupied || !data.goalKeeperOppo) return nullptr;
    _bGoalKeeperOppoOccupied = true;
    return data.goalKeeperOppo.Get();
  }
  auto& cache = teamId == 1 ? data.myPlayerCache : data.oppoPlayerCache;
  auto& queue = teamId == 1 ? data.objPlayersSelfQue : data.objPlayersOppoQue;
  if (platform::Ref<Footballer3dBase>* f = cache.Find(modelId)) {
    if (*f) return f->Get();
  }
  while (!queue.empty()) {
    platform::Ref<Footballer3dBase> next = queue.front();
    queue.pop_front();
    if (!next) continue;
    cache.Set(modelId, next);
    return next.Get();
  }
  return nullptr;
}

void StadiumManager::RecycleAPlayer(Footballer3dBase* footballer) {
  EngineDataMgr& data = EngineDataMgr::Instance();
  if (footballer == nullptr) return;
  if (footballer == data.goalKeeperSelf.Get()) {
    _bGoalKeeperSelfOccupied = false;
    return;
  }
  if (footballer == data.goalKeeperOppo.Get()) {
    _bGoalKeeperOppoOccupied = false;
    return;
  }
  for (int side = 0; side < 2; ++side) {
    auto& cache = side == 0 ? data.myPlayerCache : data.oppoPlayerCache;
    for (auto& [id, f] : cache) {
      if (f.Get() != footballer) continue;
      const std::string key = id;
      cache.Erase(key);
      (side == 0 ? data.objPlayersSelfQue : data.objPlayersOppoQue).emplace_back(footballer);
      return;
    }
  }
}

void StadiumManager::ReclaimUsingPlayers() {
  EngineDataMgr& data = EngineDataMgr::Instance();
  // Every footballer of a side, handed out or free, goes back in loading order.
  for (int side = 0; side < 2; ++side) {
    auto& cache = side == 0 ? data.myPlayerCache : data.oppoPlayerCache;
    auto& queue = side == 0 ? data.objPlayersSelfQue : data.objPlayersOppoQue;
    std::vector<Footballer3dBase*> all;
    for (auto& [id, f] : cache)
      if (f) all.push_back(f.Get());
    for (auto& f : queue)
      if (f) all.push_back(f.Get());
    std::stable_sort(all.begin(), all.end(), [](Footballer3dBase* a, Footballer3dBase* b) {
      return a->TeamIndex < b->TeamIndex;
    });
    queue.clear();
    for (Footballer3dBase* f : all) {
      queue.emplace_back(f);
      f->Init();
    }
    cache.Clear();
  }
  if (GoalKeeper* k = data.goalKeeperSelf.Get()) k->Init();
  if (GoalKeeper* k = data.goalKeeperOppo.Get()) k->Init();
  if (Ball3d* b = data.ballObj.Get()) b->Init();
  _bGoalKeeperSelfOccupied = false;
  _bGoalKeeperOppoOccupied = false;
  if (EventCollection3d* c = data.eventCollectObj.Get()) c->ClearCache();
  RealTimeMatchMgr& rt = RealTimeMatchMgr::Instance();
  rt.IsInPenaltyShootOut = false;
  rt.IsInCorner = false;
  rt.IsInFreeKick = false;
  rt.CurrentControlBallPlayer.Reset();
  KeeperRandom::Reset();
}

Ball3d* StadiumManager::GetTheBall() { return EngineDataMgr::Instance().ballObj.Get(); }

GoalKeeper* StadiumManager::GetGK(int team) {
  EngineDataMgr& data = EngineDataMgr::Instance();
  return team == 2 ? data.goalKeeperOppo.Get() : data.goalKeeperSelf.Get();
}

std::vector<Footballer3dBase*> StadiumManager::GetFootBallersOneTeam(int team) {
  EngineDataMgr& data = EngineDataMgr::Instance();
  std::vector<Footballer3dBase*> out;
  for (auto& [id, f] : team == 1 ? data.myPlayerCache : data.oppoPlayerCache)
    if (f) out.push_back(f.Get());
  return out;
}

void StadiumManager::ClearAllFrames() {
  EngineDataMgr& data = EngineDataMgr::Instance();
  if (EventCollection3d* c = data.eventCollectObj.Get()) c->RunOutOfFrames();
  if (Ball3d* b = data.ballObj.Get()) b->ClearCache();
  if (GoalKeeper* k = data.goalKeeperSelf.Get()) k->ClearCache();
  if (GoalKeeper* k = data.goalKeeperOppo.Get()) k->ClearCache();
  for (auto& [id, f] : data.myPlayerCache)
    if (f) f->ClearCache();
  for (auto& [id, f] : data.oppoPlayerCache)
    if (f) f->ClearCache();
}

void StadiumManager::Notify(EventType type, const std::shared_ptr<Tobra::EventArgs>& args) {
  EngineDataMgr& data = EngineDataMgr::Instance();
  if (type == EventType::EntitiesShow) {
    ClearAllFrames();
    data.IsGameShow = true;
  } else if (type == EventType::EntitiesHide) {
    data.IsGameShow = false;
  }
  EventCollection3d* collector = data.eventCollectObj.Get();
  auto toCollector = [&] {
    if (collector) collector->SetFrame(Player3dFrame::kNoPosition, type, args);
  };
  if (!args || type == EventType::Text || type == EventType::Switch) {
    toCollector();
    return;
  }
  const auto& ids = args->PlayerIds();
  const std::string key1 = ids && !ids->empty() ? (*ids)[0] : std::string();
  std::string key2;
  if (ids && ids->size() >= 2) {
    key2 = (*ids)[1];
    if (key2.empty() && ids->size() >= 3) key2 = (*ids)[2];
  }
  const int t = static_cast<int>(args->TeamId());
  const int other = 3 - t;
  auto& cache = t == 2 ? data.oppoPlayerCache : data.myPlayerCache;
  if (key1.empty()) {
    toCollector();
    return;
  }
  MovingEntity* actor = nullptr;
  if (platform::Ref<Footballer3dBase>* f = cache.Find(key1)) actor = f->Get();
  if (actor == nullptr)
    actor = t == 1 ? static_cast<MovingEntity*>(data.goalKeeperSelf.Get())
                   : static_cast<MovingEntity*>(data.goalKeeperOppo.Get());
  MovingEntity* otherKeeper = t == 1 ? static_cast<MovingEntity*>(data.goalKeeperOppo.Get())
                                     : static_cast<MovingEntity*>(data.goalKeeperSelf.Get());
  auto frame = [&](MovingEntity* e, const std::string& key, bool propagate) {
    if (e) e->SetEventFrame(type, key, args, propagate);
  };
  switch (type) {
    case EventType::Goal:
    case EventType::ShootAside:
    case EventType::PenaltyGoal:
      frame(otherKeeper, LookKey(other, key2), false);
      if (collector) collector->SetEventFrame(type, "", args, true);
      break;
    case EventType::Shoot:
    case EventType::PenaltyShoot:
    case EventType::PenaltyFailed:
      frame(actor, LookKey(other, key2), true);
      frame(otherKeeper, LookKey(other, key2), false);
      break;
    case EventType::Pass:
      frame(actor, LookKey(t, key2), true);
      if (platform::Ref<Footballer3dBase>* r = cache.Find(key2))
        frame(r->Get(), LookKey(t, key2), false);
      break;
    case EventType::Steal:
    case EventType::Save:
    case EventType::Skill:
      frame(actor, LookKey(other, key2), true);
      break;
    default:
      frame(actor, "", true);
      break;
  }
}

void StadiumManager::OnFixedUpdate(float) {
  EngineDataMgr& data = EngineDataMgr::Instance();
  if (TimeCollect3d* c = data.timeCollectObj.Get()) c->EntityUpdate();
  if (EventCollection3d* c = data.eventCollectObj.Get()) c->EntityUpdate();
  if (Ball3d* b = data.ballObj.Get()) b->EntityUpdate();
  if (GoalKeeper* k = data.goalKeeperSelf.Get()) k->EntityUpdate();
  if (GoalKeeper* k = data.goalKeeperOppo.Get()) k->EntityUpdate();
  if (CameraController* c = data.cameraController.Get()) c->CameraUpdate();
  for (auto& [id, f] : data.myPlayerCache)
    if (f) f->EntityUpdate();
  for (auto& [id, f] : data.oppoPlayerCache)
    if (f) f->EntityUpdate();
}

void StadiumManager::OnDestroy() {
  if (platform::Component* host = m_kLoaderHost.Get()) host->StopRoutine(loadPlayer);
  if (Instance.Get() == this) Instance.Reset();
  EngineDataMgr::OnDestroy();
}

void StadiumManager::RegisterFactory() {
  platform::ComponentFactories::RegisterType<StadiumManager>("StadiumManager", nullptr);
  platform::ComponentFactories::RegisterType<Ball3d>("Ball3d", nullptr);
  platform::ComponentFactories::RegisterType<GoalKeeper>("GoalKeeper", nullptr);
  platform::ComponentFactories::RegisterType<Footballer3d>("Footballer3d", nullptr);
  platform::ComponentFactories::RegisterType<CameraController>("CameraController", nullptr);
  // The keeper template may set the save's tuning in place of the constructor's values.
  platform::ComponentFactories::RegisterType<GKSave>(
      "GKSave", [](GKSave& s, const nlohmann::json& d, const platform::TemplateContext&) {
        static const std::pair<const char*, float GKSave::*> kFloats[] = {
            {"distance_close_far", &GKSave::distance_close_far},
            {"height_high", &GKSave::height_high},
            {"height_mid", &GKSave::height_mid},
            {"height_low", &GKSave::height_low},
            {"mP_catchBall_side_mid", &GKSave::mP_catchBall_side_mid},
            {"mP_land_side_mid", &GKSave::mP_land_side_mid},
            {"mP_catchBall_side_low", &GKSave::mP_catchBall_side_low},
            {"mP_land_side_low", &GKSave::mP_land_side_low},
            {"mP_catchBall_front_low", &GKSave::mP_catchBall_front_low},
            {"mP_catchBall_front_mid", &GKSave::mP_catchBall_front_mid},
            {"mP_catchBall_front_high", &GKSave::mP_catchBall_front_high},
            {"_disBeforeGoalLineWhenGKFall", &GKSave::_disBeforeGoalLineWhenGKFall}};
        for (const auto& [key, field] : kFloats) {
          auto it = d.find(key);
          if (it != d.end() && it->is_number()) s.*field = it->get<float>();
        }
      });
  platform::ComponentFactories::RegisterType<ParticlesOnPlayer>("ParticlesOnPlayer", nullptr);
  platform::ComponentFactories::RegisterType<PlayerShadow>("PlayerShadow", nullptr);
}

}  // namespace matchview
