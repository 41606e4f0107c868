// The resource loader's web image cache: a picture is downloaded once, kept as a PNG file under
// "<persistent>/ImageCache/" named by the SHA-256 digest of its address (so two addresses never
// share a file), and read from there afterwards. A failed download writes nothing, so the next
// request downloads again.
#include <openssl/evp.h>

#include <filesystem>

#include "app/log/AppLog.h"
#include "app/assets/ResourceManager.h"
#include "app/files/FileUtils.h"
#include "app/files/PathUtils.h"
#include "platform_api/scene/World.h"
#include "platform_api/web/WebRequest.h"

namespace app {
namespace {

void ShowWholeTexture(platform::Image* pImage,
                      const std::shared_ptr<platform::Texture2D>& texture) {
  if (pImage == nullptr || !texture) return;
  pImage->SetSprite(
      platform::Sprite::Create(texture,
                               platform::Rect(0, 0, static_cast<float>(texture->Width()),
                                              static_cast<float>(texture->Height())),
                               platform::Vector2(0, 0)));
}

}  // namespace

std::string ResourceManager::ImageCacheName(const std::string& strUrl) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(strUrl.data(), strUrl.size(), digest, &len, EVP_sha256(), nullptr);
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < len; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

void ResourceManager::LoadImageAsnc(const std::string& strUrl, platform::Image* pImage) {
  const std::string folder = GetWorld().GetFolders().persistent.string() + "/ImageCache/";
  try {
    PathUtils::CreateDirectory(folder);
  } catch (const std::exception& e) {
    applog::Error("The image cache folder cannot be made: " + std::string(e.what()));
    return;
  }
  const platform::Ref<platform::Image> image(pImage);
  if (PathUtils::IsPersistentFileExists(folder + ImageCacheName(strUrl))) {
    StartRoutine(LoadLocalImage(strUrl, folder, image));
  } else {
    StartRoutine(DownloadImage(strUrl, folder, image));
  }
}

platform::Routine ResourceManager::DownloadImage(std::string strUrl, std::string strPath,
                                                 platform::Ref<platform::Image> kImage) {
  platform::Ref<ResourceManager> self(this);
  std::shared_ptr<platform::WebRequest> req = platform::Web::Of(GetWorld()).GetTexture(strUrl);
  co_await platform::WaitUntilDone(req);
  if (!self || !req->strError.empty() || !req->texture) co_return;
  // Written beside and then renamed, so an interrupted write never leaves a half file that
  // would be served for good.
  const std::string file = strPath + ImageCacheName(strUrl);
  const std::string partial = file + ".part";
  FileUtils::WriteTexture2DByFile(partial, *req->texture);
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec) std::filesystem::remove(partial, ec);
  ShowWholeTexture(kImage.Get(), req->texture);
}

platform::Routine ResourceManager::LoadLocalImage(std::string strUrl, std::string strPath,
                                                  platform::Ref<platform::Image> kImage) {
  platform::Ref<ResourceManager> self(this);
  std::shared_ptr<platform::WebRequest> req =
      platform::Web::Of(GetWorld()).GetTexture("file://" + strPath + ImageCacheName(strUrl));
  co_await platform::WaitUntilDone(req);
  if (!self || !req->IsDone() || !req->strError.empty()) co_return;
  ShowWholeTexture(kImage.Get(), req->texture);
}

}  // namespace app
