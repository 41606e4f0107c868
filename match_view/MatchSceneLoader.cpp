/*
 * Adds the 3D match scene to the running world when 3D mode is on. The routine loads the archive,
 * then the scene on top of the current ones, and leaves the stage hidden; UnLoad3DMatchScene takes
 * the scene out again.
 */
#include "match_view/MatchSceneLoader.h"

#include "app/assets/AssetBundleManager.h"
#include "app/core/AppFacade.h"
#include "match_view/EngineStart.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/assets/Scenes.h"
#include "platform_api/scene/World.h"

namespace matchview {

void MatchSceneLoader::OnCreate() { Instance = this; }

void MatchSceneLoader::OnStart() {
  if (EngineStart::USE_3D) StartRoutine(Load3DMatch(), kRoutineName);
}

void MatchSceneLoader::OnDestroy() { StopRoutine(kRoutineName); }

platform::Routine MatchSceneLoader::Load3DMatch() {
  // Stays empty when there is no bundle manager or no archive arrives; the scene load is tried all
  // the same.
  std::shared_ptr<platform::Archive> archive;
  if (app::AssetBundleManager* ab = app::AppFacade::Instance().ABMgr()) {
    co_await ab->LoadAsync(
        kArchiveName,
        [&archive](const std::shared_ptr<platform::Archive>* pArchive) {
          if (pArchive != nullptr) archive = *pArchive;
        },
        false);
  }
  std::shared_ptr<platform::SceneLoadOperation> op =
      platform::Scenes::Of(GetWorld())
          .LoadSceneAsync(kSceneName, platform::LoadSceneMode::Additive);
  if (!op) co_return;
  co_await platform::WaitUntilDone(op);
  // Released only after the wait above, so the archive remains available while the scene loads.
  if (archive) archive->Unload(false);
  Close3DMatchObj(GetWorld());
}

void MatchSceneLoader::UnLoad3DMatchScene() {
  // Stopped first, so that a load still under way does not continue its steps after the unload.
  StopRoutine(kRoutineName);
  platform::Scenes& scenes = platform::Scenes::Of(GetWorld());
  const platform::SceneInfo scene = scenes.GetSceneByName(kSceneName);
  // The scene is left alone while it is the active one.
  if (scene.isLoaded && scene.IsValid() && scenes.ActiveSceneName() != kSceneName)
    scenes.UnloadSceneAsync(kSceneName);
}

void MatchSceneLoader::RegisterFactory() {
  platform::ComponentFactories::RegisterType<MatchSceneLoader>("MatchSceneLoader", nullptr);
}

}  // namespace matchview
