// Scene loading by name. A scene is found in the loaded archives first (an entry "<name>.json",
// name compared case-insensitively, that reads as a SceneAsset), then among the scenes built into
// the application, "<data>/Scenes/<name>.json". Loading replaces the current scene: every root
// object not kept across scene loads is destroyed at the end of the frame and the new scene's
// objects are made.
#pragma once

#include <memory>
#include <string>

#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/routine/AsyncOperation.h"

namespace platform {

class World;

// Progress 0.9 once the scene is ready; while allowSceneActivation is false it waits there, and
// the switch happens at the start of the first frame that finds it true.
class SceneLoadOperation : public AsyncOperation {
 public:
  bool allowSceneActivation = true;
  std::string strSceneName;
};

class Scenes {
 public:
  explicit Scenes(World& world) : m_rWorld(world) {}
  static Scenes& Of(World& world);

  std::shared_ptr<SceneAsset> Find(const std::string& strName);
  // At once. False (and an error log) when the scene is not found.
  bool LoadScene(const std::string& strName);
  // Null (and an error log) when the scene is not found; else the operation, first stepped at
  // the start of the next frame.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& strName);
  const std::string& ActiveSceneName() const { return m_strActive; }

 private:
  void Switch(const SceneAsset& scene, const std::string& strName);

  World& m_rWorld;
  std::string m_strActive;
};

}  // namespace platform
