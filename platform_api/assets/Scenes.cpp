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
      if (ext != "json" || ToLowerAscii(stem) != lower) continue;
      if (auto scene = AssetAs<SceneAsset>(archive->LoadEntry(entry, AssetType::Of<SceneAsset>())))
        return scene;
    }
  }
  if (!IsSafeRelativePath(strName) || strName.find('/') != std::string::npos) return nullptr;
  const std::filesystem::path file = m_rWorld.GetFolders().data / "Scenes" / (strName + ".json");
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  BuiltInSource source(m_rWorld);
  DecodeInput input{"Scenes/" + strName + ".json", strName, "json", bytes, source};
  std::string why;
  auto scene = SceneAsset::Decode(input, &why);
  if (!scene) Console::LogError("Scene " + strName + " cannot be read: " + why);
  return scene;
}

void Scenes::Switch(const SceneAsset& scene, const std::string& strName) {
  m_rWorld.UnloadScene();
  scene.Instantiate(m_rWorld);
  m_strActive = strName;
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

std::shared_ptr<SceneLoadOperation> Scenes::LoadSceneAsync(const std::string& strName) {
  std::shared_ptr<SceneAsset> scene = Find(strName);
  if (!scene) {
    Console::LogError("Scene '" + strName +
                      "' couldn't be loaded: it is in no loaded archive and not built in");
    return nullptr;
  }
  auto op = std::make_shared<SceneLoadOperation>();
  op->strSceneName = strName;
  AsyncTasks::Of(m_rWorld).Add([this, op, scene] {
    op->SetProgress(0.9f);
    if (!op->allowSceneActivation) return false;
    Switch(*scene, op->strSceneName);
    op->Complete();
    return true;
  });
  return op;
}

}  // namespace platform
