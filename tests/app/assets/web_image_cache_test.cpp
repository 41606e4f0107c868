// The web image cache against a server on 127.0.0.1: a picture is downloaded once and read from
// the disk afterwards, a failed download is not cached, and two addresses never share a file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/app/assets/AssetFixture.h"
#include "tests/common/HttpTestServer.h"

namespace app {
namespace {

using test::AssetWorld;

// Each test serves pictures from a local server, asks the loader to put them on an image, and then
// checks three places: the sprite, the server's request count and the cache file. Downloads finish
// at no fixed frame, so the tests wait with Until for a visible effect before they check anything.
class WebImageCacheTest : public AssetWorld {
 protected:
  platform::Image* NewImage() {
    return m_w.World().CreateObject("img")->AddComponent<platform::Image>();
  }
  std::string CacheFile(const std::string& url) {
    return Persistent() + "/ImageCache/" + ResourceManager::ImageCacheName(url);
  }
  testing_support::HttpTestServer m_server;
};

TEST_F(WebImageCacheTest, DownloadedOnceThenReadFromDisk) {
  m_server.Route("/face.png", 200, test::PngBytes(5, 4, 0x00FF00FFu));
  const std::string url = m_server.Url("/face.png");
  platform::Image* first = NewImage();
  m_pRes->LoadImageAsnc(url, first);
  ASSERT_TRUE(Until([&] { return first->GetSprite() != nullptr; }));
  EXPECT_EQ(m_server.Requests("/face.png"), 1);
  EXPECT_EQ(first->GetSprite()->GetRect(), platform::Rect(0, 0, 5, 4));
  EXPECT_EQ(first->GetSprite()->Pivot(), platform::Vector2(0, 0));
  ASSERT_TRUE(std::filesystem::is_regular_file(CacheFile(url)));
  // A finished download must leave only the final file, with no partial one beside it.
  EXPECT_FALSE(std::filesystem::exists(CacheFile(url) + ".part"));

  platform::Image* second = NewImage();
  m_pRes->LoadImageAsnc(url, second);
  ASSERT_TRUE(Until([&] { return second->GetSprite() != nullptr; }));
  EXPECT_EQ(m_server.Requests("/face.png"), 1) << "served from the cache file";
  // (4, 3) is the far corner of the 5 x 4 picture, so the cached file was decoded in full.
  EXPECT_EQ(second->GetSprite()->Texture()->GetPixel(4, 3), 0x00FF00FFu);
}

TEST_F(WebImageCacheTest, FailuresAreNotCachedAndAddressesDoNotCollide) {
  const std::string url = m_server.Url("/later.png");
  platform::Image* image = NewImage();
  m_pRes->LoadImageAsnc(url, image);
  // No sprite will ever appear for a failure, so the wait is for the request to be counted and
  // nothing to be in flight.
  ASSERT_TRUE(Until([&] {
    return m_server.Requests("/later.png") == 1 && platform::Web::Of(m_w.World()).InFlight() == 0;
  }));
  m_w.Frame();
  EXPECT_EQ(image->GetSprite(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(CacheFile(url))) << "a 404 writes nothing";

  m_server.Route("/later.png", 200, test::PngBytes(2, 2));
  m_pRes->LoadImageAsnc(url, image);
  ASSERT_TRUE(Until([&] { return image->GetSprite() != nullptr; }));
  EXPECT_EQ(m_server.Requests("/later.png"), 2) << "downloaded again";

  // Names are digests of the whole address.
  EXPECT_NE(ResourceManager::ImageCacheName(m_server.Url("/a?x=1")),
            ResourceManager::ImageCacheName(m_server.Url("/a?x=2")));
  // The length is fixed, however short the address.
  EXPECT_EQ(ResourceManager::ImageCacheName("http://h/p").size(), 64u);

  // An image destroyed before its picture arrives is left alone.
  m_server.Route("/gone.png", 200, test::PngBytes(2, 2));
  platform::Image* doomed = NewImage();
  m_pRes->LoadImageAsnc(m_server.Url("/gone.png"), doomed);
  doomed->GetObject().Destroy();
  // With the image gone, the cache file is the only sign that the download was completed; doomed
  // must not be used any more.
  ASSERT_TRUE(Until([&] { return std::filesystem::exists(CacheFile(m_server.Url("/gone.png"))); }));
}

}  // namespace
}  // namespace app
