/*
 * Puts sprites on UI images through a loader component on the image's object, which keeps the
 * latest request as target, fallback, loading and done names. LoadImage writes the request, and
 * CheckToLoad compares those names to decide whether LoadSprite has to run. LoadSprite asks the
 * shared sprite cache, then the archives, and touches the image only while its name is still the
 * target. Its routine can outlive image and loader, so it looks at both again after a wait. A
 * failed load takes the same path once more with the fallback name.
 */
#include "app/assets/ImageLoader.h"

#include <algorithm>

#include "app/assets/AssetBundleManager.h"
#include "app/assets/ResourceManager.h"
#include "app/cache/CacheMgr.h"
#include "app/core/AppFacade.h"
#include "app/files/PathUtils.h"
#include "platform_api/assets/Archive.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/RectTransform.h"

namespace app {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// The sprite for a name in an archive: the entry named by it on a path boundary, else the first
// entry whose name contains it.
std::shared_ptr<platform::Sprite> FindSprite(const std::shared_ptr<platform::Archive>& archive,
                                             const std::string& strName) {
  if (!archive) return nullptr;
  const platform::AssetType type = platform::AssetType::Of<platform::Sprite>();
  if (ResourceManager* res = AppFacade::Instance().ResMgr()) {
    if (auto a =
            platform::AssetAs<platform::Sprite>(res->GetAssetBundleAsset(archive, strName, type)))
      return a;
  }
  const std::string name = Lower(strName);
  // Reached when the exact match gave no sprite. For "ui/star" the entry "assets/ui/star_big.png"
  // is refused above but taken here, as it contains the text. Only the first such entry is tried.
  for (const std::string& entry : archive->GetAllAssetNames()) {
    if (Lower(entry).find(name) == std::string::npos) continue;
    return platform::AssetAs<platform::Sprite>(archive->LoadEntry(entry, type));
  }
  return nullptr;
}

// Counts a load under way for as long as it lives (a routine stopped midway still lowers it).
struct LoadCount {
  int& n;
  explicit LoadCount(int& count) : n(count) { ++n; }
  ~LoadCount() { --n; }
  LoadCount(const LoadCount&) = delete;
  LoadCount& operator=(const LoadCount&) = delete;
};

}  // namespace

void SetImageNativeRatio(platform::Image* pImg, int iType, platform::Vector2* pScratch) {
  if (pImg == nullptr || (iType != 1 && iType != 2) || !pImg->ActiveSprite()) return;
  platform::RectTransform& rt = pImg->GetRectTransform();
  const platform::Vector2 size = rt.SizeDelta();
  const float pw = pImg->PreferredWidth();
  const float ph = pImg->PreferredHeight();
  // Guards the divisions below. With a size of 100 by 100 and a preferred size of 64 by 32, type 1
  // gives 100 by 50 and type 2 gives 200 by 100.
  if (pw <= 0 || ph <= 0) return;
  platform::Vector2 v = iType == 1 ? platform::Vector2{size.x, size.x * ph / pw}
                                   : platform::Vector2{size.y * pw / ph, size.y};
  if (pScratch != nullptr) {
    *pScratch = v;
    v = *pScratch;
  }
  rt.SetSizeDelta(v);
}

void ImageLoader::OnCreate() { imgSelf = GetObject().GetComponent<platform::Image>(); }

void ImageLoader::LoadImage(platform::Image* pImg, const std::string& strUrl, int bNR,
                            const std::string& strFbUrl) {
  if (pImg == nullptr) return;
  ImageLoader* loader = pImg->GetObject().GetOrAddComponent<ImageLoader>();
  loader->imgSelf = pImg;
  loader->sTargetUrl = strUrl;
  loader->sDefaultUrl = strFbUrl;
  loader->nSetNativeRatio = bNR;
  // Comes last because it reads the fields just set. The ratio mode is read only when the sprite
  // is set, so the last call before that decides it.
  loader->CheckToLoad();
}

void ImageLoader::Show(bool bShown) {
  if (platform::Image* img = imgSelf.Get()) img->SetEnabled(bShown);
}

void ImageLoader::CheckToLoad() {
  // Also true when both names are empty, so a new loader that is enabled before its first request
  // starts nothing.
  if (sTargetUrl == sLoadingUrl) return;
  platform::Image* img = imgSelf.Get();
  // A failed load is recorded as done too; the sprite test lets an image without a sprite try
  // again. If a load for another name has hidden the image meanwhile, it is shown again.
  if (sTargetUrl == sDoneUrl && img != nullptr && img->GetSprite()) {
    if (!sLoadingUrl.empty()) Show(true);
    return;
  }
  Component* host = AppFacade::Instance().ResMgr();
  if (host == nullptr || !host->CanHostRoutines()) host = this;
  host->StartRoutine(LoadSprite(sTargetUrl));
}

platform::Routine ImageLoader::LoadSprite(std::string strTarUrl) {
  const std::string N = strTarUrl;
  const platform::Ref<ImageLoader> self(this);
  if (!imgSelf.Get()) co_return;
  Show(false);
  sLoadingUrl = N;
  CacheMgr<platform::Sprite>& cache = CacheMgr<platform::Sprite>::Instance();
  std::string folder, file;
  for (;;) {
    std::shared_ptr<platform::Sprite> cached;
    if (cache.TryGetCache(N, cached)) {
      if (cached) {
        if (self.Get() != nullptr && N == sTargetUrl) {
          sLoadingUrl.clear();
          if (platform::Image* img = imgSelf.Get()) {
            img->SetSprite(cached);
            SetImageNativeRatio(img, nSetNativeRatio);
            Show(true);
            sDoneUrl = N;
          }
        }
        co_return;
      }
      // If that load fails, its entry is removed and the next pass here takes the load over.
      co_await platform::NextFrame{};  // another image loads it
      if (self.Get() == nullptr) co_return;
      continue;
    }
    // The marker goes in before the next wait, or two routines could load one name. Each way out
    // below must replace or remove it, since others wait for as long as it stays null.
    cache.AddCache(N, nullptr);
    std::string name = N;
    std::replace(name.begin(), name.end(), '\\', '/');
    const std::size_t slash = name.rfind('/');
    folder = slash == std::string::npos ? std::string() : name.substr(0, slash);
    file = slash == std::string::npos ? name : name.substr(slash + 1);
    break;
  }
  if (_nCurrentWWWCount >= kMaxLoads) co_await platform::NextFrame{};
  if (self.Get() == nullptr || imgSelf.Get() == nullptr) {
    cache.RemoveCache(N);
    if (self.Get() != nullptr && N == sTargetUrl) sLoadingUrl.clear();
    co_return;
  }
  std::string path = N;
  std::replace(path.begin(), path.end(), '\\', '/');
  std::shared_ptr<platform::Sprite> sprite;
  std::shared_ptr<platform::Archive> archive;
  {
    LoadCount counting(_nCurrentWWWCount);
    AssetBundleManager* abm = AppFacade::Instance().ABMgr();
    const platform::Vector2 sd = imgSelf.Get()->GetRectTransform().SizeDelta();
    if (abm != nullptr) {
      // 200 by 300 gives 60000 and loads at once; 256 by 256 gives exactly 65536 and loads over
      // frames. A zero or negative product counts as small.
      if (sd.x * sd.y < kSyncArea) {
        archive = abm->LoadSync(path, false);
        if (!archive && !folder.empty()) archive = abm->LoadSync(folder, false);
      } else {
        auto take = [&archive](const std::shared_ptr<platform::Archive>* pArchive) {
          if (pArchive != nullptr) archive = *pArchive;
        };
        co_await abm->LoadAsync(path, take, false);
        if (!archive && !folder.empty()) co_await abm->LoadAsync(folder, take, false);
      }
    }
    sprite = FindSprite(archive, path);
    if (sprite) {
      cache.AddCache(N, sprite);
    } else {
      cache.RemoveCache(N);
    }
    const bool current = self.Get() != nullptr && N == sTargetUrl;
    if (sprite && current) {
      if (platform::Image* img = imgSelf.Get()) {
        img->SetSprite(sprite);
        SetImageNativeRatio(img, nSetNativeRatio);
        Show(true);
      }
    }
  }
  // The archive is handed back even when the image is gone or wants another name, because this
  // routine asked for it.
  if (archive) {
    if (ResourceManager* res = AppFacade::Instance().ResMgr()) res->UnLoadAssetBundle(archive);
  }
  // A superseded load stops here: the newer request owns the loader's state.
  if (self.Get() == nullptr || N != sTargetUrl) co_return;
  sDoneUrl = sTargetUrl;
  sLoadingUrl.clear();
  if (sprite) {
    sDefaultUrl.clear();
  } else if (!sDefaultUrl.empty()) {
    // The fallback name is cleared before the new check, so a fallback that fails as well ends the
    // chain.
    sTargetUrl = sDefaultUrl;
    sDefaultUrl.clear();
    CheckToLoad();
  }
  (void)file;
}

platform::Component* ImageLoader::CloneInto(platform::SceneObject& kTarget,
                                            const platform::CloneMap&) const {
  ImageLoader* c = CloneAs<ImageLoader>(kTarget);
  c->nSetNativeRatio = nSetNativeRatio;
  return c;
}

}  // namespace app
