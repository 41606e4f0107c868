/*
 * Fills UI images from web addresses through a disk cache, and swaps pictures or labels for
 * neutral ones during store review. A request hides the image, then starts one of two routines,
 * depending on whether the cache file exists; both load a texture through a web request and end in
 * ShowPicture, which makes the image visible again. Both look at the image once more after
 * waiting, because it may be gone by then. The component's Init makes the folder that downloads
 * are written to, so it runs before the instance is first handed out.
 */
#include "ui/images/AsyncImageDownload.h"

#include <filesystem>

#include "app/assets/ResourceManager.h"
#include "app/config/AppConst.h"
#include "app/log/AppLog.h"
#include "platform_api/assets/Resources.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/Text.h"
#include "platform_api/web/WebRequest.h"

namespace ui {
namespace {

bool IsWebAddress(const std::string& url) {
  auto starts = [&](const char* p) {
    const std::string s(p);
    if (url.size() < s.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != s[i]) return false;
    }
    return true;
  };
  return starts("http://") || starts("https://");
}

// Setting white is what reveals the picture: SetAsyncImage left the image with alpha 0.
void ShowPicture(platform::Image* image, const std::shared_ptr<platform::Texture2D>& tex) {
  if (image == nullptr || !tex) return;
  image->SetSprite(platform::Sprite::Create(
      tex,
      platform::Rect(0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())),
      platform::Vector2(0, 0)));
  image->SetColor(platform::Color::White());
}

}  // namespace

// Searches the world's root objects instead of keeping a static pointer, so each world has its own
// instance. An object already being destroyed is skipped, and a new one is made in its place.
AsyncImageDownload* AsyncImageDownload::GetInstance(platform::World& world) {
  for (int i = 0; i < world.RootCount(); ++i) {
    platform::SceneObject* r = world.GetRoot(i);
    if (r->IsDestroying() || r->Name() != "AsyncImageDownload") continue;
    if (auto* d = r->GetComponent<AsyncImageDownload>()) return d;
  }
  platform::SceneObject* o = world.CreateObject("AsyncImageDownload");
  o->DontDestroyOnLoad();
  auto* d = o->AddComponent<AsyncImageDownload>();
  d->Init();
  return d;
}

std::string AsyncImageDownload::path() const {
  return GetWorld().GetFolders().persistent.string() + "/ImageCache/";
}

std::string AsyncImageDownload::CacheFile(const std::string& url) const {
  return path() + app::ResourceManager::ImageCacheName(url);
}

bool AsyncImageDownload::Init() {
  std::error_code ec;
  std::filesystem::create_directories(path(), ec);
  // Only a warning, since pictures can still be shown without a cache: DownloadImage shows the
  // texture even when its file cannot be written.
  if (ec) app::applog::Warning("The image cache folder cannot be made: " + path());
  // A placeholder that is already set is kept. Otherwise a sprite asset is tried first, then a
  // texture of the same name wrapped in a sprite; if neither loads, it stays null.
  if (!placeholder) {
    placeholder = platform::Resources::Of(GetWorld()).Load<platform::Sprite>("placeholder");
    if (!placeholder) {
      if (auto tex = platform::Resources::Of(GetWorld()).Load<platform::Texture2D>("placeholder")) {
        placeholder =
            platform::Sprite::Create(tex,
                                     platform::Rect(0, 0, static_cast<float>(tex->Width()),
                                                    static_cast<float>(tex->Height())),
                                     platform::Vector2(0.5f, 0.5f));
      }
    }
  }
  return true;
}

void AsyncImageDownload::SetAsyncImage(const std::string& url, platform::Image* image) {
  if (image == nullptr) return;
  image->SetSprite(placeholder);
  image->SetColor({1, 1, 1, 0});
  std::error_code ec;
  // An error during this check counts as "not there" and leads to a download.
  if (std::filesystem::exists(CacheFile(url), ec)) {
    StartRoutine(LoadLocalImage(url, image));
  } else {
    StartRoutine(DownloadImage(url, image));
  }
}

// The address is taken by value because the routine outlives the caller's string.
platform::Routine AsyncImageDownload::DownloadImage(std::string url,
                                                    platform::Ref<platform::Image> image) {
  const std::string file = CacheFile(url);
  if (!IsWebAddress(url)) {
    app::applog::Warning("not an http(s) image address, nothing downloaded: " + url);
    co_return;
  }
  app::applog::Info("downloading new image:" + file);
  std::shared_ptr<platform::WebRequest> req = platform::Web::Of(GetWorld()).GetTexture(url);
  co_await platform::WaitUntilDone(req);
  // An image that went away during the transfer ends the routine before the write, so its picture
  // is not cached either.
  if (image.Get() == nullptr) co_return;
  if (!req->strError.empty() || !req->texture) {
    app::applog::Warning("image download failed, nothing cached: " + url + " (" +
                         (req->strError.empty() ? "not a picture" : req->strError) + ")");
    co_return;
  }
  const std::vector<std::uint8_t> png = req->texture->EncodePng();
  const std::string partial = file + ".part";
  {
    // The cache file appears under its final name only after both write and close succeed, so the
    // exists check in SetAsyncImage does not meet a half-written one. The close counts because
    // buffered bytes may fail only then, and it stands left of && so that it also runs after a
    // short write.
    std::FILE* f = std::fopen(partial.c_str(), "wb");
    bool ok = f != nullptr && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    if (f != nullptr) ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(partial, file, ec);
    if (!ok || ec) {
      std::filesystem::remove(partial, ec);
      app::applog::Warning("the image cache file cannot be written: " + file);
    }
  }
  ShowPicture(image.Get(), req->texture);
}

platform::Routine AsyncImageDownload::LoadLocalImage(std::string url,
                                                     platform::Ref<platform::Image> image) {
  const std::string address = "file://" + CacheFile(url);
  app::applog::Info("getting local image:" + address);
  std::shared_ptr<platform::WebRequest> req = platform::Web::Of(GetWorld()).GetTexture(address);
  co_await platform::WaitUntilDone(req);
  if (image.Get() == nullptr || !req->strError.empty() || !req->texture) co_return;
  ShowPicture(image.Get(), req->texture);
}

void ReviewReplacer::OnStart() {
  if (!app::AppConst::IsIOSReview) {
    // Outside review the sprite is not needed, so this component stops holding it.
    spRep.reset();
    return;
  }
  if (auto* img = GetObject().GetComponent<platform::Image>()) {
    img->SetSprite(spRep);
    if (!spRep) img->SetColor(platform::Color::Clear());
  } else if (auto* text = GetObject().GetComponent<platform::Text>()) {
    text->SetText(strRep);
  }
}

platform::Component* ReviewReplacer::CloneInto(platform::SceneObject& kTarget,
                                               const platform::CloneMap&) const {
  ReviewReplacer* c = CloneAs<ReviewReplacer>(kTarget);
  c->strRep = strRep;
  c->spRep = spRep;
  return c;
}

}  // namespace ui
