/*
 * Turns resource names into assets by asking a weak table, then the archives, then the packaged
 * resources. Load does this within the call and DoLoadAsync over frames; both end in
 * DoInstantiate, which makes a scene object or hands back the asset and starts the archive's
 * countdown. The two share the table, which keeps no asset alive, so a name whose asset has been
 * freed is loaded afresh. Loads of whole folders, script files and scenes bypass the table. The
 * routines hold a reference to this component and stop if it is gone after a wait.
 */
#include "app/assets/ResourceManager.h"

#include "app/assets/AssetBundleManager.h"
#include "app/config/GameMode.h"
#include "app/core/AppFacade.h"
#include "app/files/PathUtils.h"
#include "app/log/AppLog.h"
#include "platform_api/assets/Resources.h"
#include "platform_api/assets/Scenes.h"
#include "platform_api/env/Application.h"
#include "platform_api/scene/World.h"

namespace app {
namespace {

std::string Slashes(std::string s) {
  for (char& c : s) {
    if (c == '\\') c = '/';
  }
  return s;
}

// The extension of an asset path: from the last "." of its last part.
std::string WithoutExtension(const std::string& s) {
  const std::size_t slash = s.rfind('/');
  const std::size_t dot = s.rfind('.');
  // A dot in a folder name is no extension: "a.b/c" stays whole, while "ui/main.lua" becomes
  // "ui/main". Only the last extension goes, so "main.lua.txt" becomes "main.lua".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return s;
  return s.substr(0, dot);
}

template <class T>
std::vector<std::shared_ptr<T>> OfType(const std::vector<std::shared_ptr<platform::Asset>>& all) {
  std::vector<std::shared_ptr<T>> out;
  for (const auto& a : all) {
    if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(std::move(t));
  }
  return out;
}

}  // namespace

AssetBundleManager* ResourceManager::ABMgr() const {
  return AppFacade::Instance().ABMgr<AssetBundleManager>();
}

// Null stands for a name not loaded yet, one whose load failed and one whose asset has been freed
// since; in each case the caller loads again.
std::shared_ptr<platform::Asset> ResourceManager::TableHit(const std::string& strName) const {
  auto it = m_kWeakRefList.find(strName);
  return it == m_kWeakRefList.end() ? nullptr : it->second.lock();
}

// ---------------------------------------------------------------- typed loads at once

std::shared_ptr<platform::Asset> ResourceManager::GetAssetBundleAsset(
    const std::shared_ptr<platform::Archive>& kAssetBundle, const std::string& strName,
    const platform::AssetType& kType) {
  if (!kAssetBundle) return nullptr;
  // Only the request is lowered; entry names are compared as the archive gives them, so they have
  // to be in lower case to match.
  const std::string name = platform::ToLowerAscii(strName);
  if (name.empty()) return nullptr;
  for (const std::string& asset : kAssetBundle->GetAllAssetNames()) {
    // The first occurrence that starts the name or follows a "/".
    std::size_t pos = asset.find(name);
    // For "main" in "domain/main.lua" the hit at 2 follows an "o" and is passed over; the one at 7
    // follows the slash and is kept.
    while (pos != std::string::npos && pos != 0 && asset[pos - 1] != '/')
      pos = asset.find(name, pos + 1);
    if (pos == std::string::npos) continue;
    // The whole rest of the entry must equal the name, so "ui/star" does not take
    // "ui/star_big.png". The request is therefore given without the entry's extension.
    if (WithoutExtension(asset.substr(pos)) != name) continue;
    return kAssetBundle->LoadEntry(asset, kType);
  }
  return nullptr;
}

ResObject ResourceManager::DoInstantiate(const platform::AssetType& kType,
                                         const std::shared_ptr<platform::Asset>& kObj,
                                         bool bInstantiate,
                                         const std::shared_ptr<platform::Archive>& kAssetBundle) {
  ResObject result;
  // Only templates are instantiated; for other types bInstantiate has no effect and the asset is
  // handed back. When a template is to be instantiated but the object is missing or of another
  // kind, the result stays empty.
  if (kType == platform::AssetType::Of<platform::ObjectTemplate>() && bInstantiate) {
    if (auto tmpl = std::dynamic_pointer_cast<platform::ObjectTemplate>(kObj)) {
      result.instance = tmpl->Instantiate(GetWorld());
    }
  } else {
    result.asset = kObj;
  }
  // Audio configurations keep their archive: their clips are loaded from it later.
  if (kAssetBundle && kType.Name() != "AudioCfg")
    StartRoutine(DelayUnLoadAssetBundle(kAssetBundle));
  return result;
}

ResObject ResourceManager::Load(const std::string& strPath, const std::string& strFileName,
                                const platform::AssetType& kType, bool bInstantiate) {
  // The parts are joined as they are, so a folder followed by a file name must end in a slash:
  // "ui/icons/" and "star" give the name "ui/icons/star" and the folder archive "ui/icons".
  const std::string name = strPath + strFileName;
  if (std::shared_ptr<platform::Asset> hit = TableHit(name))
    return DoInstantiate(kType, hit, bInstantiate, nullptr);

  std::string folder = strPath;
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  std::shared_ptr<platform::Archive> archive;
  std::shared_ptr<platform::Asset> obj;
  if (AssetBundleManager* ab = ABMgr()) {
    archive = ab->LoadSync(folder, false);
    // The archive of the whole name is tried only when the folder has none. A folder archive that
    // lacks the asset leads straight to the packaged resources.
    if (!archive) archive = ab->LoadSync(name, false);
  }
  if (archive) {
    obj = GetAssetBundleAsset(archive, name, kType);
    // A null result may be stored, as it reads like a missing entry. Assets from the packaged
    // resources are not recorded here, unlike in DoLoadAsync.
    m_kWeakRefList[name] = obj;
  }
  if (!obj) obj = platform::Resources::Of(GetWorld()).Load(name, kType);
  return DoInstantiate(kType, obj, bInstantiate, archive);
}

ResObject ResourceManager::Load(const std::string& strResName, bool bInstantiate) {
  return Load(strResName, platform::AssetType::Of<platform::ObjectTemplate>(), bInstantiate);
}

ResObject ResourceManager::Load(const std::string& strResName, const platform::AssetType& resType,
                                bool bInstantiate) {
  std::string path, file;
  PathUtils::GetPathAndFile(strResName, path, file, true);
  return Load(path, file, resType, bInstantiate);
}

std::shared_ptr<platform::TextAsset> ResourceManager::LoadTextAsset(const std::string& strResName) {
  return Load(strResName, platform::AssetType::Of<platform::TextAsset>(), false)
      .As<platform::TextAsset>();
}

std::optional<std::string> ResourceManager::LoadText(const std::string& strResName) {
  std::shared_ptr<platform::TextAsset> t = LoadTextAsset(strResName);
  // No value means the asset was not found; an empty text is still a value.
  if (!t) return std::nullopt;
  return t->Text();
}

std::shared_ptr<platform::Sprite> ResourceManager::LoadSprite(const std::string& strResName) {
  return Load(strResName, platform::AssetType::Of<platform::Sprite>(), false)
      .As<platform::Sprite>();
}

std::shared_ptr<platform::Texture2D> ResourceManager::LoadTexture(const std::string& strResName) {
  std::string path, file;
  PathUtils::GetPathAndFile(strResName, path, file, true);
  const auto type = platform::AssetType::Of<platform::Texture2D>();
  if (auto t = Load(path, file, type, false).As<platform::Texture2D>()) return t;
  // The default is looked for in the same folder as the texture, and the result is null when that
  // is missing too.
  return Load(path, "Default", type, false).As<platform::Texture2D>();
}

std::shared_ptr<platform::Material> ResourceManager::LoadMaterial(const std::string& strResName) {
  std::string path, file;
  PathUtils::GetPathAndFile(strResName, path, file, true);
  const auto type = platform::AssetType::Of<platform::Material>();
  if (auto m = Load(path, file, type, false).As<platform::Material>()) return m;
  return Load(path, "Default", type, false).As<platform::Material>();
}

std::shared_ptr<platform::SpriteAtlas> ResourceManager::LoadSpriteAtlas(
    const std::string& strPath) {
  return Load(strPath, "", platform::AssetType::Of<platform::SpriteAtlas>(), false)
      .As<platform::SpriteAtlas>();
}

std::vector<std::shared_ptr<platform::Asset>> ResourceManager::LoadAll(
    const std::string& strResName) {
  std::shared_ptr<platform::Archive> archive;
  if (AssetBundleManager* ab = ABMgr()) archive = ab->LoadSync(strResName, false);
  if (archive) {
    StartRoutine(DelayUnLoadAssetBundle(archive));
    return archive->LoadAllAssets();
  }
  return platform::Resources::Of(GetWorld()).LoadAll(strResName);
}

std::vector<std::shared_ptr<platform::TextAsset>> ResourceManager::LoadAllTextAssets(
    const std::string& strPath) {
  const auto type = platform::AssetType::Of<platform::TextAsset>();
  std::shared_ptr<platform::Archive> archive;
  if (AssetBundleManager* ab = ABMgr()) archive = ab->LoadSync(strPath, false);
  if (archive) {
    std::vector<std::shared_ptr<platform::TextAsset>> out =
        OfType<platform::TextAsset>(archive->LoadAllAssets(type));
    // The texts are loaded before this, and unloading with false leaves them usable. The archive
    // goes at once, without waiting for its keep time.
    archive->Unload(false);
    return out;
  }
  return OfType<platform::TextAsset>(platform::Resources::Of(GetWorld()).LoadAll(strPath, type));
}

std::vector<std::shared_ptr<platform::TextAsset>> ResourceManager::LoadTables(
    const std::string& strPath) {
  return LoadAllTextAssets("Tables/" + strPath);
}

std::optional<std::string> ResourceManager::LoadLua(const std::string& strResName) {
  const auto type = platform::AssetType::Of<platform::TextAsset>();
  std::shared_ptr<platform::Archive> archive;
  // When this archive is there, a script missing from it is not looked for in the packaged
  // resources. No countdown is started here.
  if (AssetBundleManager* ab = ABMgr()) archive = ab->LoadSync("Lua", false);
  std::shared_ptr<platform::TextAsset> text;
  if (archive) {
    text = std::dynamic_pointer_cast<platform::TextAsset>(
        GetAssetBundleAsset(archive, strResName, type));
  } else {
    text = platform::Resources::Of(GetWorld()).Load<platform::TextAsset>("Lua/" + strResName);
  }
  if (!text) return std::nullopt;
  return text->Bytes();
}

// ---------------------------------------------------------------- keep time

// Counts the archive's keep time down by the frame time, once per frame, and unloads the archive
// when it has run out (the objects loaded from it stay). Every load that finds the archive sets
// the time back to 3 s; several of these routines for one archive count the same entry down.
// An archive without a table entry under its own name has no keep time to wait for: it is
// unloaded one frame later.
platform::Routine ResourceManager::DelayUnLoadAssetBundle(
    std::shared_ptr<platform::Archive> kAssetBundle) {
  platform::Ref<ResourceManager> self(this);
  std::shared_ptr<AssetbundleRef> entry;
  if (AssetBundleManager* ab = ABMgr()) entry = ab->GetAssetbundleRef(kAssetBundle->Name());
  // The entry is shared, so a renewal during the wait is seen here and lengthens it. Two routines
  // on one entry take the frame time off twice, so 3 s run out after about 1.5 s.
  if (entry) {
    while (entry->RefKeepTime > 0) {
      entry->RefKeepTime -= GetWorld().GetTime().DeltaTime();
      co_await platform::NextFrame{};
      if (!self) co_return;
    }
  } else {
    co_await platform::NextFrame{};
    if (!self) co_return;
  }
  // Another routine for the same archive may have unloaded it during the wait.
  if (kAssetBundle->IsLoaded()) kAssetBundle->Unload(false);
  co_await platform::NextFrame{};
}

void ResourceManager::UnLoadAssetBundle(const std::shared_ptr<platform::Archive>& kAssetBundle) {
  if (kAssetBundle) StartRoutine(DelayUnLoadAssetBundle(kAssetBundle));
}

// ---------------------------------------------------------------- loads over frames

void ResourceManager::LoadAsync(const std::string& strResName, const platform::AssetType& kType,
                                OnLoadFinishedCb kCallback, bool bInstantiate) {
  // Backslashes are replaced first so that both spellings of a path share one table entry.
  StartRoutine(DoLoadAsync(Slashes(strResName), kType, std::move(kCallback), bInstantiate));
}

void ResourceManager::LoadAsync(const std::string& strResName, OnLoadFinishedCb kCallback,
                                bool bInstantiate) {
  LoadAsync(strResName, platform::AssetType::Of<platform::ObjectTemplate>(), std::move(kCallback),
            bInstantiate);
}

platform::Routine ResourceManager::DoLoadAsync(std::string strResName, platform::AssetType kType,
                                               OnLoadFinishedCb kCallback, bool bInstantiate) {
  platform::Ref<ResourceManager> self(this);
  if (std::shared_ptr<platform::Asset> hit = TableHit(strResName)) {
    const ResObject result = DoInstantiate(kType, hit, bInstantiate, nullptr);
    if (kCallback) kCallback(result);
    co_return;
  }
  std::shared_ptr<platform::Archive> archive;
  std::shared_ptr<platform::Asset> obj;
  if (AssetBundleManager* ab = ABMgr()) {
    // Only the archive of the whole name is asked for; there is no separate try for the folder as
    // in Load. The callback writes to this routine's locals, which stay in place while the routine
    // waits for the load.
    co_await ab->LoadAsync(strResName, [&](const std::shared_ptr<platform::Archive>* pArchive) {
      if (pArchive != nullptr && *pArchive) {
        archive = *pArchive;
        obj = GetAssetBundleAsset(archive, strResName, kType);
      }
    });
    if (!self) co_return;
  }
  if (!obj) {
    platform::Resources& packaged = platform::Resources::Of(GetWorld());
    // A packaged sprite is reached through a template of the same name: the sprite that its root's
    // SpriteRenderer refers to is taken. Without that component or reference the result stays
    // null.
    if (kType == platform::AssetType::Of<platform::Sprite>()) {
      auto req =
          packaged.LoadAsync(strResName, platform::AssetType::Of<platform::ObjectTemplate>());
      co_await platform::WaitUntilDone(req);
      if (!self) co_return;
      if (auto tmpl = std::dynamic_pointer_cast<platform::ObjectTemplate>(req->asset)) {
        const nlohmann::json* renderer = tmpl->RootComponentData("SpriteRenderer");
        if (renderer != nullptr && renderer->contains("sprite")) {
          obj = std::dynamic_pointer_cast<platform::Sprite>(
              tmpl->ReferencedAsset(renderer->at("sprite")));
        }
      }
    } else {
      applog::Info("Load Async " + strResName);
      auto req = packaged.LoadAsync(strResName, kType);
      co_await platform::WaitUntilDone(req);
      if (!self) co_return;
      obj = req->asset;
    }
  }
  m_kWeakRefList[strResName] = obj;
  // The archive is passed on even when the asset came from the packaged resources, so its
  // countdown is started there too.
  const ResObject result = DoInstantiate(kType, obj, bInstantiate, archive);
  // Called after a failed load as well, with an empty result, so receivers must test it.
  if (kCallback) kCallback(result);
}

void ResourceManager::LoadSpriteAsnc(const std::string& strResName, platform::Image* pImage) {
  // The image may be destroyed before the load ends, so the callback holds a reference it can
  // test, not the bare pointer. A failed load sets a null sprite.
  platform::Ref<platform::Image> image(pImage);
  StartRoutine(DoLoadAsync(
      strResName, platform::AssetType::Of<platform::Sprite>(),
      [image](const ResObject& kResult) {
        platform::Image* img = image.Get();
        if (img == nullptr) return;
        img->SetSprite(kResult.As<platform::Sprite>());
      },
      true));
}

void ResourceManager::LoadAllAsync(const std::string& strPath, OnLoadAllFinishedCb kCallback) {
  StartRoutine(DoLoadAllAsync(Slashes(strPath), std::move(kCallback)));
}

platform::Routine ResourceManager::DoLoadAllAsync(std::string strPath,
                                                  OnLoadAllFinishedCb kCallback) {
  platform::Ref<ResourceManager> self(this);
  std::vector<std::shared_ptr<platform::Asset>> list;
  if (AssetBundleManager* ab = ABMgr()) {
    co_await ab->LoadAllAsync(strPath,
                              [&](const std::shared_ptr<platform::AllAssetsRequest>* pRequest) {
                                if (pRequest != nullptr && *pRequest) {
                                  const auto& assets = (*pRequest)->allAssets;
                                  list.insert(list.end(), assets.begin(), assets.end());
                                }
                              });
    if (!self) co_return;
  }
  // Unlike in LoadAll, an archive that gives no assets also leads here. This part loads within one
  // call, not over frames.
  if (list.empty()) list = platform::Resources::Of(GetWorld()).LoadAll(strPath);
  if (kCallback) kCallback(list);
}

// ---------------------------------------------------------------- scenes

void ResourceManager::LoadLevel(const std::string& kSceneName) {
  std::shared_ptr<platform::Archive> archive;
  // The archive is loaded before the scene is asked for, as it may hold the scene; for "Town" it
  // is "Scenes/Town".
  if (AssetBundleManager* ab = ABMgr()) archive = ab->LoadSync("Scenes/" + kSceneName, false);
  platform::Scenes::Of(GetWorld()).LoadScene(kSceneName);
  if (archive) archive->Unload(false);
}

void ResourceManager::LoadLevelAsync(const std::string& kSceneName, OnLevelLoadingCb kCallback) {
  StartRoutine(DoLoadSceneAsync(kSceneName, std::move(kCallback)));
}

platform::Routine ResourceManager::DoLoadSceneAsync(std::string strSceneName,
                                                    OnLevelLoadingCb kCallback) {
  platform::Ref<ResourceManager> self(this);
  if (AssetBundleManager* ab = ABMgr()) {
    co_await ab->LoadAsync("Scenes/" + strSceneName, nullptr);
    if (!self) co_return;
  }
  std::shared_ptr<platform::SceneLoadOperation> op =
      platform::Scenes::Of(GetWorld()).LoadSceneAsync(strSceneName);
  // Handed over as soon as the load has been started, so the receiver can follow it; the routine
  // does not wait for its end.
  if (kCallback) kCallback(op);
  co_await platform::NextFrame{};
}

// ---------------------------------------------------------------- versions

std::string ResourceManager::GetVersionString() const {
  const GameMode mode = CurrentGameMode();
  // A REL build with the initial values and application version 1.2 gives "P0.0.8 V1.2 R1 E0.9".
  // The large version is not part of the text.
  const char* lead = mode == GameMode::REL ? "P" : mode == GameMode::BETA ? "B" : "D";
  return std::string(lead) + m_productVersion + " V" + platform::ApplicationVersion() + " R" +
         std::to_string(m_smallVersion) + " E" + m_engineVersion;
}

ResourceLoadLocation ResourceManager::GetLoadType(ResourceLoadLocation loadType) {
  // Resource as the shared setting overrides the request; with Streaming set, a request for
  // Persistent comes back unchanged.
  return m_gameLoadType != ResourceLoadLocation::Resource ? loadType
                                                          : ResourceLoadLocation::Resource;
}

}  // namespace app
