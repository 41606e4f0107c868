/*
 * Connects the engine's player and ball models to the entities on the 3D stage. Init, Update and
 * Destroy arrive from the engine; Init and Destroy are passed on to the wrapped 2D token, while
 * Update turns the model's position into a stage frame. The stage entity is fetched on first need
 * and held by Ref, so a stage that appears late is still picked up. Without a stage the 3D part is
 * skipped and a single warning is logged.
 */
#include "match_view/stage3d/Adapters.h"

#include "app/log/AppLog.h"
#include "match_view/EngineStart.h"
#include "match_view/TobraBall.h"
#include "match_view/TobraPlayer.h"
#include "match_view/stage3d/Ball3d.h"
#include "match_view/stage3d/EngineDataMgr.h"
#include "match_view/stage3d/Footballer3dBase.h"
#include "match_view/stage3d/StadiumManager.h"
#include "platform_api/scene/SceneObject.h"

namespace matchview {
namespace {

bool g_bWarnedNoStage = false;

// The host's view factors as the stage entities take them.
void SetFactors(MovingEntity& e, const EngineStart* host) {
  if (host == nullptr) return;
  // The z factor stays 1, so only x and y are scaled by the host.
  e.Movingfactor = {host->MovingfactorX, host->MovingfactorY, 1};
  e.OffsiteFactor = {host->OffsiteFactorX, host->OffsiteFactorY, 1};
}

}  // namespace

void WarnNoStage() {
  if (g_bWarnedNoStage) return;
  g_bWarnedNoStage = true;
  app::applog::Warning("3D match without the stage scene: nothing is shown in 3D");
}

// Re-arms the warning; otherwise it would appear once per process.
void ResetNoStageWarning() { g_bWarnedNoStage = false; }

PM::PM(std::shared_ptr<TobraPlayer> token) : pm(std::move(token)) {}

Footballer3dBase* PM::_p3dObj() {
  if (Footballer3dBase* f = pm3d.Get()) return f;
  StadiumManager* stage = StadiumManager::Instance.Get();
  if (stage == nullptr) {
    WarnNoStage();
    return nullptr;
  }
  // Team, number and role come from the player, so nothing is requested before one is set.
  if (GetPlayer() == nullptr) return nullptr;
  // Keepers are requested separately from outfield players; a null answer is simply retried on the
  // next call.
  pm3d = stage->GetAPlayer(GetTeamID(), GetPlayerID(), GetRole() == Tobra::Role::GK);
  return pm3d.Get();
}

void PM::SetPlayerCloth(const Clothes& clothes) {
  if (Footballer3dBase* f = _p3dObj()) f->SetCloth(clothes);
}

void PM::PlayEffect(int code) {
  if (Footballer3dBase* f = _p3dObj()) f->PlayTacticEffect(code);
}

void PM::Init() {
  pm->Init();
  Footballer3dBase* f = _p3dObj();
  if (f == nullptr) return;
  // Entities are recycled between players, so frames cached for an earlier one must go before new
  // ones arrive.
  f->ClearCache();
  f->Transform2D = pm->Object();
  EngineStart* host = pm->Host();
  SetFactors(*f, host);
  const std::string name =
      host ? host->QueryPlayerName(GetPlayerID()) : EngineStart::TEMP_PLAYERNAME;
  f->SetName(name);
}

void PM::Update() {
  Footballer3dBase* f = _p3dObj();
  // The entity is looked up before the IsGameShow test, so binding can happen even while no frames
  // are being fed.
  if (f == nullptr || !EngineDataMgr::Instance().IsGameShow) return;
  const Point3 p = Position();
  f->SetFrame(GameConfig::StagePoint(p[0], p[1], p[2]), HightLighted(), Marked(), std::nullopt, "",
              nullptr, -1.0f, true);
}

void PM::Destroy() {
  // Uses the Ref directly instead of _p3dObj, which could take a fresh footballer from the stage
  // just to hand it back.
  if (Footballer3dBase* f = pm3d.Get()) {
    if (StadiumManager* stage = StadiumManager::Instance.Get()) stage->RecycleAPlayer(f);
  }
  pm->Destroy();
  pm3d.Reset();
}

BA::BA(std::shared_ptr<TobraBall> token) : ba(std::move(token)) {}

MovingEntity* BA::_p3dObj() {
  if (MovingEntity* b = ba3d.Get()) return b;
  StadiumManager* stage = StadiumManager::Instance.Get();
  if (stage == nullptr) {
    WarnNoStage();
    return nullptr;
  }
  ba3d = stage->GetTheBall();
  return ba3d.Get();
}

void BA::Init() {
  ba->Init();
  MovingEntity* b = _p3dObj();
  if (b == nullptr) return;
  b->ClearCache();
  b->Transform2D = ba->BallObject();
  b->TransformShadow = ba->ShadowObject();
  SetFactors(*b, ba->Host());
}

void BA::Update() {
  MovingEntity* b = _p3dObj();
  if (b == nullptr || !EngineDataMgr::Instance().IsGameShow) return;
  const Point3 p = Position();
  b->SetFrame(GameConfig::StagePoint(p[0], p[1], p[2]), false, false, std::nullopt, "", nullptr,
              GetScaling(), true);
}

void BA::Destroy() {
  // The ball is only let go here, not recycled as a footballer is.
  ba->Destroy();
  ba3d.Reset();
}

}  // namespace matchview
