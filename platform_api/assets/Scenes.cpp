/*
 * Turns a scene name into objects in a world, either replacing what is loaded or adding to it.
 * Every load goes through the same search first, so a scene that is not found fails at the call
 * itself; the asynchronous calls then leave a step with AsyncTasks that does the work later. The
 * active name and the list of additive scenes are the shared state: a switch empties the list and
 * sets the name, an additive load appends an entry and an unload removes one.
 */
#include "platform_api/assets/Scenes.h"

#include <fstream>
#include <iterator>

#include "platform_api/assets/Archive.h"
#include "platform_api/assets/Assets.h"
#include "platform_api/assets/Resources.h"
#include "platform_api/files/Folders.h"
#include "platform_api/log/Console.h"
#include "platform_api/routine/AsyncTasks.h"
#include "platform_api/scene/World.h"

namespace platform {
namespace {

// Built-in scenes are read from their files; they refer to packaged resources.
class BuiltInSource final : public AssetSource {
 public:
  explicit BuiltInSource(World& world) : m_rWorld(world) {}
  // Only references are resolved by this source, through the packaged resources; asking it for an
  // entry by name yields null.
  std::shared_ptr<Asset> LoadEntry(const std::string&, const AssetType&) override {
    return nullptr;
  }
  std::shared_ptr<Asset> ResolveReference(const std::string& strPath,
                                          const AssetType& type) override {
    return Resources::Of(m_rWorld).Load(strPath, type);
  }
  std::string Describe() const override { return "built-in scenes"; }

 private:
  World& m_rWorld;
};

}  // namespace

Scenes& Scenes::Of(World& world) { return world.Service<Scenes>(); }

std::shared_ptr<SceneAsset> Scenes::Find(const std::string& strName) {
  if (strName.empty()) return nullptr;
  const std::string lower = ToLowerAscii(strName);
  for (const auto& archive : Assets::Of(m_rWorld).LoadedArchives()) {
    for (const auto& entry : archive->GetAllAssetNames()) {
      std::string stem, ext;
      SplitEntryName(entry, &stem, &ext);
      // For the name "Level1", an entry with stem "LEVEL1" and extension "json" passes.
      if (ext != "json" || ToLowerAscii(stem) != lower) continue;
      // An entry that fits by name but does not read as a scene does not end the search; a later
      // entry or archive can still supply it.
      if (auto scene = AssetAs<SceneAsset>(archive->LoadEntry(entry, AssetType::Of<SceneAsset>())))
        return scene;
    }
  }
  // From here the name becomes part of a file path, so a slash is refused: "Menu" can match
  // Scenes/Menu.json, while "a/Menu" gives null before the disk is touched.
  if (!IsSafeRelativePath(strName) || strName.find('/') != std::string::npos) return nullptr;
  const std::filesystem::path file = m_rWorld.GetFolders().data / "Scenes" / (strName + ".json");
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  BuiltInSource source(m_rWorld);
  DecodeInput input{"Scenes/" + strName + ".json", strName, "json", bytes, source};
  std::string why;
  auto scene = SceneAsset::Decode(input, &why);
  // Callers see only null, so the decoding reason has to be logged here; their own error follows
  // it.
  if (!scene) Console::LogError("Scene " + strName + " cannot be read: " + why);
  return scene;
}

void Scenes::Switch(const SceneAsset& scene, const std::string& strName) {
  m_rWorld.UnloadScene();
  // A single load replaces the additive scenes too, so their records must go with them, or
  // SceneRoots and GetSceneByName would still answer for them.
  m_kAdditive.clear();
  scene.Instantiate(m_rWorld);
  m_strActive = strName;
}

// The pointer leads into m_kAdditive and holds only until that list changes. When a scene was
// added twice, the older entry is found.
const Scenes::AdditiveScene* Scenes::FindAdditive(const std::string& strName) const {
  const std::string lower = ToLowerAscii(strName);
  for (const auto& s : m_kAdditive) {
    if (ToLowerAscii(s.name) == lower) return &s;
  }
  return nullptr;
}

SceneInfo Scenes::GetSceneByName(const std::string& strName) const {
  if (strName.empty()) return {};
  if (FindAdditive(strName) != nullptr) return {strName, true};
  if (!m_strActive.empty() && ToLowerAscii(m_strActive) == ToLowerAscii(strName))
    return {m_strActive, true};
  return {};
}

std::vector<SceneObject*> Scenes::SceneRoots(const std::string& strName) const {
  std::vector<SceneObject*> out;
  if (const AdditiveScene* s = FindAdditive(strName)) {
    for (const auto& r : s->roots) {
      // A root that no longer resolves is skipped, so the result can be shorter than the list
      // recorded at load.
      if (SceneObject* o = r.Get()) out.push_back(o);
    }
  }
  return out;
}

std::shared_ptr<AsyncOperation> Scenes::UnloadSceneAsync(const std::string& strName) {
  if (FindAdditive(strName) == nullptr) {
    Console::LogWarning("Scene '" + strName + "' cannot be unloaded: it is not loaded additively");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  const std::string lower = ToLowerAscii(strName);
  // The step keeps the lowered name, not the entry found above, because the list may change before
  // it runs. If the scene is gone by then, the operation still completes.
  AsyncTasks::Of(m_rWorld).Add([this, op, lower] {
    for (auto it = m_kAdditive.begin(); it != m_kAdditive.end(); ++it) {
      if (ToLowerAscii(it->name) != lower) continue;
      for (const auto& r : it->roots) {
        if (SceneObject* o = r.Get()) o->Destroy();
      }
      // Erasing invalidates the iterator, so the loop must end here; of two copies of a scene, one
      // call unloads the older.
      m_kAdditive.erase(it);
      break;
    }
    op->Complete();
    return true;
  });
  return op;
}

bool Scenes::LoadScene(const std::string& strName) {
  std::shared_ptr<SceneAsset> scene = Find(strName);
  if (!scene) {
    Console::LogError("Scene '" + strName +
                      "' couldn't be loaded: it is in no loaded archive and not built in");
    return false;
  }
  Switch(*scene, strName);
  return true;
}

std::shared_ptr<SceneLoadOperation> Scenes::LoadSceneAsync(const std::string& strName,
                                                           LoadSceneMode eMode) {
  std::shared_ptr<SceneAsset> scene = Find(strName);
  if (!scene) {
    Console::LogError("Scene '" + strName +
                      "' couldn't be loaded: it is in no loaded archive and not built in");
    return nullptr;
  }
  auto op = std::make_shared<SceneLoadOperation>();
  op->strSceneName = strName;
  // The captured pointers keep the operation and the decoded scene alive while activation is held
  // back.
  AsyncTasks::Of(m_rWorld).Add([this, op, scene, eMode] {
    op->SetProgress(0.9f);
    // False keeps the step waiting, and the flag is read again each time it runs.
    if (!op->allowSceneActivation) return false;
    if (eMode == LoadSceneMode::Additive) {
      AdditiveScene added{op->strSceneName, {}};
      // The roots are recorded so that UnloadSceneAsync can destroy them later; the active name
      // stays as it was.
      for (SceneObject* o : scene->Instantiate(m_rWorld)) added.roots.emplace_back(o);
      m_kAdditive.push_back(std::move(added));
    } else {
      Switch(*scene, op->strSceneName);
    }
    op->Complete();
    return true;
  });
  return op;
}

}  // namespace platform
