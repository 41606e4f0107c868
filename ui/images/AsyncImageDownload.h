// Web pictures in UI images: one component on its own object "AsyncImageDownload", kept across
// scene loads. A request shows the transparent placeholder at once, then the picture: from the
// cache file when there is one ("getting local image:" + its file:// address on the console), else
// downloaded ("downloading new image:" + the file's path), written beside the cache file and
// renamed into place. Cache files live in "<persistent>/ImageCache/", named by the address's
// SHA-256 (ResourceManager::ImageCacheName). Only http and https addresses are fetched; a failed
// transfer, an HTTP error or a body that is not a picture writes nothing and keeps the placeholder
// (a console warning says why). Nothing is cancelled: for one image asked twice, the routine that
// finishes last decides what it shows.
#pragma once

#include <memory>
#include <string>

#include "platform_api/assets/Sprite.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/Image.h"

namespace ui {

class AsyncImageDownload : public platform::Component {
 public:
  // The single instance of the World, made (with Init) on first use.
  static AsyncImageDownload* GetInstance(platform::World& world);
  // Creates the cache folder when missing and loads the placeholder when not set. Always true.
  bool Init();
  void SetAsyncImage(const std::string& url, platform::Image* image);
  // The cache folder, ending in "/".
  std::string path() const;
  std::string CacheFile(const std::string& url) const;

  std::shared_ptr<platform::Sprite> placeholder;

 private:
  platform::Routine DownloadImage(std::string url, platform::Ref<platform::Image> image);
  platform::Routine LoadLocalImage(std::string url, platform::Ref<platform::Image> image);
};

// Swaps an image's sprite or a label's text for a neutral one in store-review mode, when it
// starts: an image shows spRep (transparent without one), otherwise a text shows strRep.
class ReviewReplacer : public platform::Component {
 public:
  std::string strRep;
  std::shared_ptr<platform::Sprite> spRep;

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;
};

}  // namespace ui
