// Scene loading by name. A scene is found in the loaded archives first (an entry "<name>.json",
// name compared case-insensitively, that reads as a SceneAsset), then among the scenes built into
// the application, "<data>/Scenes/<name>.json". Loading replaces the current scene: every root
// object not kept across scene loads is destroyed at the end of the frame and the new scene's
// objects are made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/core/Object.h"
#include "platform_api/routine/AsyncOperation.h"

namespace platform {

class SceneObject;
class World;

// Single replaces every loaded scene; Additive adds the scene's root objects beside them.
enum class LoadSceneMode { Single = 0, Additive = 1 };

// What GetSceneByName answers: a loaded scene, or an invalid one when no scene of that name is
// loaded.
struct SceneInfo {
  std::string name;
  bool isLoaded = false;
  bool IsValid() const { return !name.empty(); }
};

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
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& strName,
                                                     LoadSceneMode eMode = LoadSceneMode::Single);
  const std::string& ActiveSceneName() const { return m_strActive; }
  // Names the scene set up in code (the client's first scene) as the active one.
  void SetActiveSceneName(std::string strName) { m_strActive = std::move(strName); }

  // An additively loaded scene of that name (compared case-insensitively), else an invalid one.
  // The active scene answers too.
  SceneInfo GetSceneByName(const std::string& strName) const;
  // Destroys the root objects of an additively loaded scene at the start of the next frame; null
  // (and a warning) when no such scene is loaded. The active scene cannot be unloaded this way.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& strName);
  // The live root objects of an additively loaded scene, in load order.
  std::vector<SceneObject*> SceneRoots(const std::string& strName) const;

 private:
  struct AdditiveScene {
    std::string name;
    std::vector<Ref<SceneObject>> roots;
  };
  void Switch(const SceneAsset& scene, const std::string& strName);
  const AdditiveScene* FindAdditive(const std::string& strName) const;

  World& m_rWorld;
  std::string m_strActive;
  std::vector<AdditiveScene> m_kAdditive;
};

}  // namespace platform
