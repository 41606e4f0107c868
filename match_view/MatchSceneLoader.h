// Brings the 3D match stage into memory: when 3D play is on at start, the routine "Load3DMatch"
// loads the archive "Scene/Match", adds the scene "Match" to the running scenes, releases the
// archive (keeping what was loaded from it) and hides the stage node until the scripts show it.
#pragma once

#include <memory>

#include "platform_api/assets/Archive.h"
#include "platform_api/core/Object.h"
#include "platform_api/scene/Component.h"

namespace matchview {

class MatchSceneLoader : public platform::Component {
 public:
  static constexpr const char* kRoutineName = "Load3DMatch";
  static constexpr const char* kSceneName = "Match";
  static constexpr const char* kArchiveName = "Scene/Match";

  // The last loader created, while it lives.
  static inline platform::Ref<MatchSceneLoader> Instance;

  // Stops the loading routine wherever it is; then unloads the scene "Match" when it is loaded.
  void UnLoad3DMatchScene();

  static void RegisterFactory();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  platform::Routine Load3DMatch();
};

}  // namespace matchview
