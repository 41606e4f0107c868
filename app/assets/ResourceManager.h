// Typed resource loads by resource path ("Localization/stancedata"): the archive of the path's
// folder, then the archive of the whole path, then the packaged resources; at once or over
// frames; templates instantiated on request; a weak resource table by name; each archive a typed
// load used is unloaded once its keep time has run out (the objects loaded from it stay). Also
// script files, tables, scenes, the web image cache and the version texts.
//
// Asset names are matched on path boundaries: a request for "Main" finds ".../main.lua" but
// never ".../domain.lua".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Manager.h"
#include "platform_api/assets/Archive.h"
#include "platform_api/assets/Asset.h"
#include "platform_api/assets/Material.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/assets/Sprite.h"
#include "platform_api/assets/TextAsset.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/ui/Image.h"

namespace platform {
class SceneLoadOperation;
}

namespace app {

class AssetBundleManager;

enum class ResourceLoadLocation : int { Resource = 0, Streaming = 1, Persistent = 2 };

// What a load hands back: an asset, or the scene object made from a template.
struct ResObject {
  std::shared_ptr<platform::Asset> asset;
  platform::Ref<platform::SceneObject> instance;

  explicit operator bool() const { return asset != nullptr || instance.IsAlive(); }
  template <class T>
  std::shared_ptr<T> As() const {
    return std::dynamic_pointer_cast<T>(asset);
  }
};

class ResourceManager : public Manager {
 public:
  // What the loads over frames hand their callbacks: the loaded object (LoadAsync), every asset
  // found under the path (LoadAllAsync), the scene's load operation (LoadLevelAsync).
  using OnLoadFinishedCb = std::function<void(const ResObject& kResult)>;
  using OnLoadAllFinishedCb =
      std::function<void(const std::vector<std::shared_ptr<platform::Asset>>& kAssets)>;
  using OnLevelLoadingCb =
      std::function<void(const std::shared_ptr<platform::SceneLoadOperation>& kOperation)>;

  // Shared by all instances; Resource until start-up sets Streaming.
  static inline ResourceLoadLocation m_gameLoadType = ResourceLoadLocation::Resource;

  // --- typed loads at once ---
  ResObject Load(const std::string& strPath, const std::string& strFileName,
                 const platform::AssetType& kType, bool bInstantiate);
  ResObject Load(const std::string& strResName, bool bInstantiate);  // a template
  ResObject Load(const std::string& strResName, const platform::AssetType& resType,
                 bool bInstantiate);
  std::vector<std::shared_ptr<platform::Asset>> LoadAll(const std::string& strResName);
  std::shared_ptr<platform::TextAsset> LoadTextAsset(const std::string& strResName);
  std::optional<std::string> LoadText(const std::string& strResName);
  std::shared_ptr<platform::Sprite> LoadSprite(const std::string& strResName);
  std::shared_ptr<platform::Texture2D> LoadTexture(const std::string& strResName);
  std::shared_ptr<platform::Material> LoadMaterial(const std::string& strResName);
  std::shared_ptr<platform::SpriteAtlas> LoadSpriteAtlas(const std::string& strPath);
  std::vector<std::shared_ptr<platform::TextAsset>> LoadTables(const std::string& strPath);
  std::vector<std::shared_ptr<platform::TextAsset>> LoadAllTextAssets(const std::string& strPath);
  // A script file's bytes from the archive "Lua", else the packaged "Lua/<name>"; not cached.
  std::optional<std::string> LoadLua(const std::string& strResName);
  std::shared_ptr<platform::Asset> GetAssetBundleAsset(
      const std::shared_ptr<platform::Archive>& kAssetBundle, const std::string& strName,
      const platform::AssetType& kType);

  // --- loads over frames (routines on this component) ---
  void LoadAsync(const std::string& strResName, const platform::AssetType& kType,
                 OnLoadFinishedCb kCallback, bool bInstantiate);
  void LoadAsync(const std::string& strResName, OnLoadFinishedCb kCallback, bool bInstantiate);
  void LoadAllAsync(const std::string& strPath, OnLoadAllFinishedCb kCallback);
  void LoadSpriteAsnc(const std::string& strResName, platform::Image* pImage);
  // The web image cache: the picture at the address, downloaded once and kept under
  // "<persistent>/ImageCache/".
  void LoadImageAsnc(const std::string& strUrl, platform::Image* pImage);
  platform::Routine DownloadImage(std::string strUrl, std::string strPath,
                                  platform::Ref<platform::Image> kImage);
  platform::Routine LoadLocalImage(std::string strUrl, std::string strPath,
                                   platform::Ref<platform::Image> kImage);
  // The cache file name of an address: the hex SHA-256 digest of it.
  static std::string ImageCacheName(const std::string& strUrl);

  // --- scenes ---
  void LoadLevel(const std::string& kSceneName);
  void LoadLevelAsync(const std::string& kSceneName, OnLevelLoadingCb kCallback);
  platform::Routine DoLoadSceneAsync(std::string strSceneName, OnLevelLoadingCb kCallback);

  void UnLoadAssetBundle(const std::shared_ptr<platform::Archive>& kAssetBundle);

  // --- versions ---
  const std::string& LargeVersion() const { return m_largeVersion; }
  void SetLargeVersion(std::string s) { m_largeVersion = std::move(s); }
  std::int32_t SmallVersion() const { return m_smallVersion; }
  void SetSmallVersion(std::int32_t i) { m_smallVersion = i; }
  const std::string& EngineVersion() const { return m_engineVersion; }
  void SetEngineVersion(std::string s) { m_engineVersion = std::move(s); }
  const std::string& ProductVersion() const { return m_productVersion; }
  void SetProductVersion(std::string s) { m_productVersion = std::move(s); }
  // "P<product> V<application> R<small> E<engine>"; "B..." in BETA builds, "D..." in DEV and QA.
  std::string GetVersionString() const;
  static ResourceLoadLocation GetLoadType(ResourceLoadLocation loadType);

 private:
  AssetBundleManager* ABMgr() const;
  ResObject DoInstantiate(const platform::AssetType& kType,
                          const std::shared_ptr<platform::Asset>& kObj, bool bInstantiate,
                          const std::shared_ptr<platform::Archive>& kAssetBundle);
  platform::Routine DelayUnLoadAssetBundle(std::shared_ptr<platform::Archive> kAssetBundle);
  platform::Routine DoLoadAsync(std::string strResName, platform::AssetType kType,
                                OnLoadFinishedCb kCallback, bool bInstantiate);
  platform::Routine DoLoadAllAsync(std::string strPath, OnLoadAllFinishedCb kCallback);
  std::shared_ptr<platform::Asset> TableHit(const std::string& strName) const;

  std::map<std::string, std::weak_ptr<platform::Asset>> m_kWeakRefList;
  std::string m_largeVersion = "0.1.0";
  std::int32_t m_smallVersion = 1;
  std::string m_engineVersion = "0.9";
  std::string m_productVersion = "0.0.8";
};

}  // namespace app
