// Sprites by name into UI images from real archives packed in temporary folders, and web pictures
// from a server on 127.0.0.1 with their cache files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/app/assets/AssetFixture.h"
#include "app/assets/ImageLoader.h"
#include "app/cache/CacheMgr.h"
#include "tests/common/HttpTestServer.h"
#include "platform_api/assets/Assets.h"
#include "platform_api/ui/RectTransform.h"
#include "ui/images/AsyncImageDownload.h"
#include "ui/script_api/UIHelperContent.h"

namespace ui {
namespace {

using app::ImageLoader;
using app::test::AssetWorld;
using app::test::PngBytes;

// Each test gets a world whose sprites sit in packed archives. The rectangle given to NewImage
// decides how a request runs: in these tests 100 x 100 loads within the call and 300 x 300 takes
// frames.
class ImageLoaderTest : public AssetWorld {
 protected:
  void SetUp() override {
    // The sprite cache is a singleton that outlives a test, so it is emptied on both sides. A
    // sprite left over from another test would turn a load these tests count into a cache hit.
    app::CacheMgr<platform::Sprite>::Instance().Reset();
    // The widths 10, 30 and 40 differ so that a width alone tells which sprite arrived. icon_1 is
    // a prefix of icon_10, which catches a lookup that matches the start of a name.
    app::test::Tree tree{{"UI/Icons/icon_1.png", PngBytes(10, 20)},
                         {"UI/Icons/icon_10.png", PngBytes(30, 30)},
                         {"UI/Icons/flag.png", PngBytes(40, 10)}};
    // Ten separate names, because requests for one name share a load and would count once.
    for (int i = 0; i < 10; ++i) tree["UI/Big/b" + std::to_string(i) + ".png"] = PngBytes(8, 4);
    Pack(tree);
  }
  void TearDown() override { app::CacheMgr<platform::Sprite>::Instance().Reset(); }
  platform::Image* NewImage(float w = 100, float h = 100) {
    platform::SceneObject* o = m_w.World().CreateObject("img");
    auto* img = o->AddComponent<platform::Image>();
    img->GetRectTransform().SetSizeDelta({w, h});
    return img;
  }
};

TEST_F(ImageLoaderTest, SmallImagesLoadAtOnceAndImagesShareOneLoad) {
  platform::Image* a = NewImage();
  platform::Image* b = NewImage();
  UIHelper::SetImage(&a->GetObject(), "UI/Icons/icon_1");
  UIHelper::SetImage(&b->GetObject(), "UI/Icons/icon_1");
  // ASSERT rather than EXPECT, since the next line dereferences the sprite.
  ASSERT_NE(a->GetSprite(), nullptr) << "100 x 100 loads within the request";
  EXPECT_EQ(a->GetSprite()->GetRect().width, 10);  // icon_1, not icon_10
  EXPECT_TRUE(a->IsEnabled());
  // Compares pointers, not pictures: a second load of the same file would give an equal picture in
  // another object.
  EXPECT_EQ(b->GetSprite(), a->GetSprite()) << "the second takes the cached sprite";
  EXPECT_TRUE(b->IsEnabled());
  EXPECT_EQ(ImageLoader::CurrentWWWCount(), 0);
  // Two big images in one frame: one load under way, the other waits for it, both show it.
  platform::Image* c = NewImage(300, 300);
  platform::Image* d = NewImage(300, 300);
  UIHelper::SetImage(&c->GetObject(), "UI/Icons/flag");
  UIHelper::SetImage(&d->GetObject(), "UI/Icons/flag");
  // The count is of loads, not of waiting images: two requests for flag give 1.
  EXPECT_EQ(ImageLoader::CurrentWWWCount(), 1);
  // An image is disabled while its sprite is on the way, so it draws nothing stale or blank.
  EXPECT_FALSE(c->IsEnabled());
  EXPECT_FALSE(d->IsEnabled());
  ASSERT_TRUE(Until([&] { return c->IsEnabled() && d->IsEnabled(); }));
  EXPECT_EQ(c->GetSprite(), d->GetSprite());
  // Asking again for what it shows does nothing.
  auto* loader = a->GetObject().GetComponent<ImageLoader>();
  // sDoneUrl holds the name now shown; the repeated request below is compared against that state.
  EXPECT_EQ(loader->sDoneUrl, "UI/Icons/icon_1");
  UIHelper::SetImage(&a->GetObject(), "UI/Icons/icon_1");
  // Checked without running a frame: a restarted load over frames would have disabled the image,
  // as it did c and d.
  EXPECT_TRUE(a->IsEnabled());
}

TEST_F(ImageLoaderTest, LargeImagesLoadOverFramesAndRatiosApply) {
  platform::Image* big = NewImage(300, 300);
  UIHelper::SetImageAndSetNativeRatio(&big->GetObject(), "UI\\Icons\\flag");
  EXPECT_EQ(big->GetSprite(), nullptr);
  EXPECT_FALSE(big->IsEnabled());
  ASSERT_TRUE(Until([&] { return big->GetSprite() != nullptr; }));
  EXPECT_EQ(big->GetSprite()->GetRect().width, 40) << "backslashes find the same folder archive";
  EXPECT_TRUE(big->IsEnabled());
  // 40 x 10 at the kept width 300: height 75.
  EXPECT_EQ(big->GetRectTransform().SizeDelta(), (platform::Vector2{300, 75}));
  platform::Image* tall = NewImage(100, 50);
  // The height variant keeps 50 and derives the width: 50 * 40 / 10 = 200. No frame is needed
  // before the check, because the small rectangle loads within the call.
  UIHelper::SetImageAndSetNativeRatioHeight(&tall->GetObject(), "UI/Icons/flag");
  EXPECT_EQ(tall->GetRectTransform().SizeDelta(), (platform::Vector2{200, 50}));
}

TEST_F(ImageLoaderTest, TheEleventhLoadUnderWayWaitsAFrame) {
  // Ten big loads under way (they load over frames), then a small one: it waits a frame, then
  // goes ahead anyway.
  std::vector<platform::Image*> big;
  for (int i = 0; i < 10; ++i) {
    big.push_back(NewImage(300, 300));
    UIHelper::SetImage(&big.back()->GetObject(), "UI/Big/b" + std::to_string(i));
  }
  // No frame has run since the requests, so all ten still count and the limit is reached.
  EXPECT_EQ(ImageLoader::CurrentWWWCount(), 10);
  platform::Image* small = NewImage();
  UIHelper::SetImage(&small->GetObject(), "UI/Icons/icon_1");
  // The same request on an idle loader fills the sprite at once, as the first test shows; here the
  // ten loads hold it back.
  EXPECT_EQ(small->GetSprite(), nullptr);
  Frames(1);
  EXPECT_NE(small->GetSprite(), nullptr);
  // Drains the big loads before looking at their sprites, and shows that the count returns to 0
  // after going past the limit.
  ASSERT_TRUE(Until([&] { return ImageLoader::CurrentWWWCount() == 0; }));
  for (platform::Image* b : big) EXPECT_NE(b->GetSprite(), nullptr);
}

TEST_F(ImageLoaderTest, FallbackAndTheLatestRequestWins) {
  platform::Image* cover = NewImage();
  // The first name does not exist, so the second is used; width 40 below identifies flag.
  UIHelper::SetCoverImage(&cover->GetObject(), "UI/Icons/none", "UI/Icons/flag");
  ASSERT_NE(cover->GetSprite(), nullptr);
  EXPECT_EQ(cover->GetSprite()->GetRect().width, 40);
  platform::Image* neither = NewImage();
  UIHelper::SetCoverImage(&neither->GetObject(), "UI/Icons/none", "UI/Icons/nothing");
  // Gives a late result the chance to appear before checking that nothing did.
  Frames(2);
  EXPECT_EQ(neither->GetSprite(), nullptr);
  EXPECT_FALSE(neither->IsEnabled());

  // A slow load superseded by a quick one: the quick one shows, the slow one only caches.
  platform::Image* img = NewImage(300, 300);
  UIHelper::SetImage(&img->GetObject(), "UI/Icons/icon_10");
  // Shrinking the rectangle after the first request leaves that load running over frames, while
  // the next request loads within its call and overtakes it.
  img->GetRectTransform().SetSizeDelta({100, 100});
  UIHelper::SetImage(&img->GetObject(), "UI/Icons/icon_1");
  ASSERT_NE(img->GetSprite(), nullptr);
  EXPECT_EQ(img->GetSprite()->GetRect().width, 10);
  // The slow load has to finish first; checking earlier would prove nothing about whether its
  // result is discarded.
  ASSERT_TRUE(Until([&] { return ImageLoader::CurrentWWWCount() == 0; }));
  Frames(1);
  // 30 here would mean that icon_10 had overwritten the newer picture.
  EXPECT_EQ(img->GetSprite()->GetRect().width, 10) << "the superseded load never shows";
  auto* loader = img->GetObject().GetComponent<ImageLoader>();
  EXPECT_EQ(loader->sTargetUrl, "UI/Icons/icon_1");
  EXPECT_EQ(loader->sDoneUrl, "UI/Icons/icon_1");
  EXPECT_TRUE(loader->sLoadingUrl.empty());
  std::shared_ptr<platform::Sprite> cached;
  // The superseded work is not lost: its sprite is stored under its own name for later requests.
  EXPECT_TRUE(app::CacheMgr<platform::Sprite>::Instance().TryGetCache("UI/Icons/icon_10", cached));
  EXPECT_NE(cached, nullptr);

  // A missing object: the warning with the sprite's name.
  UIHelper::SetImage(nullptr, "x");
  EXPECT_TRUE(
      m_console.Has("SetImage0: the object is missing, sprite x", platform::LogKind::Warning));
  UIHelper::SetCoverImage(nullptr, "y", "z");
  EXPECT_TRUE(
      m_console.Has("SetCoverImage: the object is missing, sprite y", platform::LogKind::Warning));
}

// The server is a member, so each test has its own routes and request counts starting from zero.
class WebImageTest : public AssetWorld {
 protected:
  platform::Image* NewImage() {
    return m_w.World().CreateObject("img")->AddComponent<platform::Image>();
  }
  testing_support::HttpTestServer m_server;
};

TEST_F(WebImageTest, DownloadedOnceThenFromTheCacheFile) {
  // Packaged before the first request, so that the downloader finds a placeholder to show.
  Packaged("placeholder.png", PngBytes(2, 2));
  m_server.Route("/head/1001.png", 200, PngBytes(6, 3, 0x0000FFFFu));
  const std::string url = m_server.Url("/head/1001.png");
  platform::Image* first = NewImage();
  UIHelper::SetWWWImage(&first->GetObject(), url);
  AsyncImageDownload* d = AsyncImageDownload::GetInstance(m_w.World());
  // Without this check a null placeholder would equal a null sprite, and the next comparison would
  // pass for nothing.
  ASSERT_NE(d->placeholder, nullptr);
  EXPECT_EQ(first->GetSprite(), d->placeholder);
  // The placeholder is set but fully transparent until the picture arrives; then the colour goes
  // back to white.
  EXPECT_EQ(first->GetColor().a, 0.0f);
  ASSERT_TRUE(Until([&] { return first->GetSprite() != d->placeholder; }));
  // The served picture is 6 x 3 and the placeholder 2 x 2, so the size proves which one is shown.
  EXPECT_EQ(first->GetSprite()->GetRect(), platform::Rect(0, 0, 6, 3));
  EXPECT_EQ(first->GetColor(), platform::Color::White());
  EXPECT_TRUE(std::filesystem::is_regular_file(d->CacheFile(url)));
  EXPECT_TRUE(HasLine("downloading new image:" + d->CacheFile(url)));

  platform::Image* second = NewImage();
  UIHelper::SetWWWImage(&second->GetObject(), url);
  ASSERT_TRUE(Until([&] { return second->GetSprite() != d->placeholder; }));
  // Still 1 after two images: the second was filled from the file, which the log line below
  // confirms.
  EXPECT_EQ(m_server.Requests("/head/1001.png"), 1);
  EXPECT_TRUE(HasLine("getting local image:file://" + d->CacheFile(url)));
  EXPECT_EQ(AsyncImageDownload::GetInstance(m_w.World()), d);
}

TEST_F(WebImageTest, FailuresAndOtherSchemesCacheNothing) {
  AsyncImageDownload* d = AsyncImageDownload::GetInstance(m_w.World());
  m_server.Route("/page.png", 200, "<html>not a picture</html>");
  // The first path has no route on the server; the second answers 200 with a body that does not
  // decode, so a good status alone must not create a cache file.
  for (const std::string path : {"/missing.png", "/page.png"}) {
    const std::string url = m_server.Url(path);
    platform::Image* img = NewImage();
    UIHelper::SetWWWImage(&img->GetObject(), url);
    // The sprite does not change on failure, so the wait is on the server having been asked once
    // and no request being in flight.
    ASSERT_TRUE(Until([&] {
      return m_server.Requests(path) == 1 && platform::Web::Of(m_w.World()).InFlight() == 0;
    }));
    // One more frame lets the finished request be handled before the absence of a cache file is
    // checked.
    m_w.Frame();
    EXPECT_EQ(img->GetSprite(), d->placeholder) << path;
    EXPECT_FALSE(std::filesystem::exists(d->CacheFile(url))) << path;
  }
  platform::Image* img = NewImage();
  // An address with another scheme is refused with a log line and leaves no cache file.
  const std::string local = "file://" + Data() + "/secret.png";
  UIHelper::SetWWWImage(&img->GetObject(), local);
  m_w.Frame();
  EXPECT_FALSE(std::filesystem::exists(d->CacheFile(local)));
  EXPECT_TRUE(HasLine("not an http(s) image address"));
}

}  // namespace
}  // namespace ui
