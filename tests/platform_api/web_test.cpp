// Web GETs against a server on 127.0.0.1: bodies, HTTP errors, pictures, local files, refused
// schemes, and completion on a frame boundary.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "common/HttpTestServer.h"
#include "common/TempDir.h"
#include "platform_api/TestSupport.h"
#include "platform_api/scene/World.h"
#include "platform_api/web/WebRequest.h"

namespace {

using namespace platform;

// Steps frames until the request is done (a few seconds at most); returns the frames stepped.
int Await(World& world, const std::shared_ptr<WebRequest>& req) {
  int frames = 0;
  // The cap bounds the wait; a request still unfinished after it is caught by the checks that
  // follow in the test.
  for (; !req->IsDone() && frames < 5000; ++frames) {
    world.Step(1.0 / 30);
    // Real time has to pass for the server to answer, because the 1/30 second given to Step is
    // only simulated.
    if (!req->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return frames;
}

std::string Png() {
  Texture2D t(2, 3);
  // One marked pixel is enough to tell after decoding that both position and value came through.
  t.SetPixel(1, 2, 0x11223344u);
  const auto png = t.EncodePng();
  return std::string(png.begin(), png.end());
}

// Each test gets a new server and a new world, so routes and the in-flight count start fresh. The
// world is declared last and is therefore destroyed first.
class WebTest : public ::testing::Test {
 protected:
  testing_support::HttpTestServer m_server;
  World m_world{testing_support::TestWorldOptions()};
};

TEST_F(WebTest, GetsBodiesAndReportsHttpErrors) {
  m_server.Route("/hello", 200, "hello body");
  // Starting a request only queues work: even a fast answer becomes visible after a frame step,
  // never inside the call.
  auto ok = Web::Of(m_world).Get(m_server.Url("/hello"));
  // No route was set for this path, and the server's answer to that is the 404 expected below.
  auto missing = Web::Of(m_world).Get(m_server.Url("/missing"));
  EXPECT_FALSE(ok->IsDone()) << "never done inside the call";
  Await(m_world, ok);
  Await(m_world, missing);
  EXPECT_EQ(ok->strError, "");
  EXPECT_EQ(ok->iResponseCode, 200);
  EXPECT_EQ(ok->strBody, "hello body");
  EXPECT_EQ(missing->strError, "HTTP 404");
  // Failed requests must leave the in-flight count as well, not only successful ones.
  EXPECT_EQ(Web::Of(m_world).InFlight(), 0u);
}

TEST_F(WebTest, TexturesAreDecodedOrFail) {
  m_server.Route("/pic.png", 200, Png());
  m_server.Route("/text", 200, "no picture");
  auto pic = Web::Of(m_world).GetTexture(m_server.Url("/pic.png"));
  auto text = Web::Of(m_world).GetTexture(m_server.Url("/text"));
  Await(m_world, pic);
  Await(m_world, text);
  ASSERT_TRUE(pic->texture);
  EXPECT_EQ(pic->texture->GetPixel(1, 2), 0x11223344u);
  // A body that is no picture leaves the texture null and puts the reason in strError.
  EXPECT_EQ(text->texture, nullptr);
  EXPECT_NE(text->strError.find("cannot be decoded"), std::string::npos) << text->strError;
}

TEST_F(WebTest, LocalFilesAndRefusedSchemes) {
  testing_support::TempDir tmp;
  const std::string file = (tmp / "p.png").string();
  std::ofstream(file, std::ios::binary) << Png();
  auto local = Web::Of(m_world).GetTexture("file://" + file);
  auto gone = Web::Of(m_world).Get("file://" + (tmp / "none").string());
  auto ftp = Web::Of(m_world).Get("ftp://127.0.0.1:" + std::to_string(m_server.Port()) + "/x");
  // One step without waiting is enough for both file requests. The ftp request is awaited
  // separately below.
  m_world.Step(1.0 / 30);
  EXPECT_TRUE(local->IsDone()) << "a local file is read at the start of the next frame";
  EXPECT_EQ(local->strError, "");
  ASSERT_TRUE(local->texture);
  // A missing file still completes the request, and the error names the path without its scheme.
  EXPECT_EQ(gone->strError, "cannot read " + (tmp / "none").string());
  Await(m_world, ftp);
  EXPECT_FALSE(ftp->strError.empty()) << "only http and https go to the net";
}

}  // namespace
