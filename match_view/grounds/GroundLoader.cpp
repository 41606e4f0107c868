/*
 * Keeps the grounds scene in step with the local clock. A periodic check starts a load routine,
 * which switches the checks off through NeedUpdate, brings in the archive and then the scene,
 * records the new GroundState and switches the checks on again. The old version is not removed by
 * the load but by a later check, once the clock is fully inside the new period. GroundState and
 * NeedUpdate are static, so they are shared with code outside the component.
 */
#include "match_view/grounds/GroundLoader.h"

#include "app/assets/AssetBundleManager.h"
#include "app/core/AppFacade.h"
#include "platform_api/assets/Scenes.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"
#include "platform_api/time/Clock.h"

namespace matchview {
namespace {

void HideChild(platform::World& world, const char* strParent, const char* strChild) {
  platform::SceneObject* parent = world.Find(strParent);
  if (parent == nullptr) return;
  if (platform::SceneObject* child = parent->FindChild(strChild)) child->SetActive(false);
}

}  // namespace

void CloseGround(platform::World& world) {
  HideChild(world, "GroundParent", "ground");
  HideChild(world, "GroundNightParent", "groundNight");
  GroundLoader::NeedUpdate = true;
}

int GroundLoader::GetHour() const { return GetWorld().GetClock().LocalNow().iHour; }
int GroundLoader::GetMin() const { return GetWorld().GetClock().LocalNow().iMinute; }

bool GroundLoader::IsWillDay() const {
  const platform::LocalTime now = GetWorld().GetClock().LocalNow();
  return IsWillDay(now.iHour, now.iMinute);
}

bool GroundLoader::IsSceneLoaded(const char* strScene) const {
  const platform::SceneInfo s = platform::Scenes::Of(GetWorld()).GetSceneByName(strScene);
  return s.isLoaded && s.IsValid();
}

bool GroundLoader::IsDayValid() const { return IsSceneLoaded(kDayScene); }
bool GroundLoader::IsNightValid() const { return IsSceneLoaded(kNightScene); }

void GroundLoader::OnStart() {
  delay = 0.0f;
  CheckGroundState();
}

void GroundLoader::OnUpdate(float fDeltaTime) {
  // The timer stands still while checks are off, so time already counted is kept for when they
  // resume.
  if (!NeedUpdate) return;
  delay += fDeltaTime;
  if (delay > kCheckSeconds) {
    delay = 0.0f;
    CheckGroundState();
  }
}

// The statics outlive the component; without this reset the next loader would believe a version
// was already chosen and skip the first load.
void GroundLoader::OnDestroy() {
  delay = 0.0f;
  NeedUpdate = true;
  GroundState = 0;
  StopRoutine(kDayRoutine);
  StopRoutine(kNightRoutine);
}

void GroundLoader::CheckGroundState() {
  // One reading: hour and minute read apart could straddle an hour (17 with minute 00).
  const platform::LocalTime now = GetWorld().GetClock().LocalNow();
  const int h = now.iHour;
  const int m = now.iMinute;
  // The first decision uses the plain night hours, without the two minutes of early loading, and
  // sets the state before the load has finished.
  if (GroundState == 0) {
    if (IsNightHours(h)) {
      GroundState = 2;
      StartRoutine(LoadNightGround(), kNightRoutine);
    } else {
      GroundState = 1;
      StartRoutine(LoadGround(), kDayRoutine);
    }
    return;
  }
  // At 17:58 in state 1 the night load starts and ends in state 2. Checks until 17:59 then match
  // the day rule below, but that load returns at once as its scene is still there. At 18:00
  // neither switch applies and the day version is cleared.
  if (GroundState == 1 && IsWillNight(h, m)) {
    StartRoutine(LoadNightGround(), kNightRoutine);
    return;
  }
  if (GroundState == 2 && IsWillDay(h, m)) {
    StartRoutine(LoadGround(), kDayRoutine);
    return;
  }
  if (IsNightHours(h) && GroundState == 2) ClearVersion(false);
  if (!IsNightHours(h) && GroundState == 1) ClearVersion(true);
}

void GroundLoader::ClearVersion(bool bNight) {
  // The routine is stopped first, so it can't go on using the archive released below.
  StopRoutine(bNight ? kNightRoutine : kDayRoutine);
  std::shared_ptr<platform::Archive>& archive = bNight ? abNight : abLight;
  if (archive) archive->Unload(false);
  archive.reset();
  const char* scene = bNight ? kNightScene : kDayScene;
  if (IsSceneLoaded(scene)) platform::Scenes::Of(GetWorld()).UnloadSceneAsync(scene);
}

platform::Routine GroundLoader::LoadGround() { return LoadVersion(false); }
platform::Routine GroundLoader::LoadNightGround() { return LoadVersion(true); }

platform::Routine GroundLoader::LoadVersion(bool bNight) {
  const char* scene = bNight ? kNightScene : kDayScene;
  // Started again while its scene is there (around 5:58 and 17:58): nothing to do.
  if (IsSceneLoaded(scene)) co_return;
  // Holds off the periodic checks while the load is suspended; both ways out below must set it
  // again.
  NeedUpdate = false;
  std::shared_ptr<platform::Archive>& archive = bNight ? abNight : abLight;
  if (app::AssetBundleManager* ab = app::AppFacade::Instance().ABMgr()) {
    co_await ab->LoadAsync(
        bNight ? kNightArchive : kDayArchive,
        [&archive](const std::shared_ptr<platform::Archive>* pArchive) {
          // A failed archive load leaves the member as it was, and the scene load is still tried.
          if (pArchive != nullptr && *pArchive) archive = *pArchive;
        },
        false);
  }
  std::shared_ptr<platform::SceneLoadOperation> op =
      platform::Scenes::Of(GetWorld()).LoadSceneAsync(scene, platform::LoadSceneMode::Additive);
  if (op) co_await platform::WaitUntilDone(op);
  // Released only after the scene operation is done, since the scene may still be reading from it.
  if (archive) archive->Unload(false);
  archive.reset();
  if (!op) {
    // The scene is nowhere (the platform logged it): keep checking, and with no grounds at all
    // let the next check decide afresh.
    if (!IsDayValid() && !IsNightValid()) GroundState = 0;
    NeedUpdate = true;
    co_return;
  }
  // Set only now, so during a switch the state still names the version on show. CloseGround then
  // turns the checks back on.
  GroundState = bNight ? 2 : 1;
  CloseGround(GetWorld());
}

}  // namespace matchview
