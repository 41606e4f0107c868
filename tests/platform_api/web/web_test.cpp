// Web requests against servers on 127.0.0.1: bodies, HTTP errors, pictures, local files, refused
// schemes, completion on a frame boundary, POSTs with headers, response headers across redirects,
// the custom cookie across hosts, aborts and the address helpers.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/common/HttpTestServer.h"
#include "tests/common/TempDir.h"
#include "tests/platform_api/TestSupport.h"
#include "platform_api/scene/World.h"
#include "platform_api/web/WebRequest.h"

namespace {

using namespace platform;

// Steps frames until the request is done (a few seconds at most); returns the frames stepped.
int Await(World& world, const std::shared_ptr<WebRequest>& req) {
  int frames = 0;
  // A request that is already done costs no frame and returns 0. When the cap is reached the
  // request is simply left unfinished, and the caller's checks report it.
  for (; !req->IsDone() && frames < 5000; ++frames) {
    world.Step(1.0 / 30);
    // Without the pause the 5000 frames could run out before the server has answered; after the
    // last step it is skipped.
    if (!req->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return frames;
}

std::string Png() {
  Texture2D t(2, 3);
  // The four bytes of the value all differ, so swapped channels would show after encoding and
  // decoding. The pixel lies in the last column and row of the 2 by 3 picture, which also catches
  // mixed-up axes.
  t.SetPixel(1, 2, 0x11223344u);
  const auto png = t.EncodePng();
  return std::string(png.begin(), png.end());
}

// Members are destroyed in reverse order, so the world and its requests go away while the server
// still exists.
class WebTest : public ::testing::Test {
 protected:
  testing_support::HttpTestServer m_server;
  World m_world{testing_support::TestWorldOptions()};
};

TEST_F(WebTest, GetsBodiesAndReportsHttpErrors) {
  m_server.Route("/hello", 200, "hello body");
  auto ok = Web::Of(m_world).Get(m_server.Url("/hello"));
  auto missing = Web::Of(m_world).Get(m_server.Url("/missing"));
  EXPECT_FALSE(ok->IsDone()) << "never done inside the call";
  // Both requests were started before the first frame, so the steps spent on the first also
  // advance this one, which may need few or none.
  Await(m_world, ok);
  Await(m_world, missing);
  EXPECT_EQ(ok->strError, "");
  EXPECT_EQ(ok->iResponseCode, 200);
  EXPECT_EQ(ok->strBody, "hello body");
  EXPECT_EQ(missing->strError, "HTTP 404");
  EXPECT_EQ(Web::Of(m_world).InFlight(), 0u);
}

TEST_F(WebTest, TexturesAreDecodedOrFail) {
  m_server.Route("/pic.png", 200, Png());
  m_server.Route("/text", 200, "no picture");
  auto pic = Web::Of(m_world).GetTexture(m_server.Url("/pic.png"));
  auto text = Web::Of(m_world).GetTexture(m_server.Url("/text"));
  Await(m_world, pic);
  Await(m_world, text);
  // This has to be an ASSERT, since the next line dereferences the texture.
  ASSERT_TRUE(pic->texture);
  EXPECT_EQ(pic->texture->GetPixel(1, 2), 0x11223344u);
  EXPECT_EQ(text->texture, nullptr);
  // The transfer itself succeeds here; the failed decoding is reported through the same strError
  // as a network failure.
  EXPECT_NE(text->strError.find("cannot be decoded"), std::string::npos) << text->strError;
}

TEST_F(WebTest, LocalFilesAndRefusedSchemes) {
  testing_support::TempDir tmp;
  const std::string file = (tmp / "p.png").string();
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // requested.
  std::ofstream(file, std::ios::binary) << Png();
  auto local = Web::Of(m_world).GetTexture("file://" + file);
  auto gone = Web::Of(m_world).Get("file://" + (tmp / "none").string());
  auto ftp = Web::Of(m_world).Get("ftp://127.0.0.1:" + std::to_string(m_server.Port()) + "/x");
  m_world.Step(1.0 / 30);
  EXPECT_TRUE(local->IsDone()) << "a local file is read at the start of the next frame";
  EXPECT_EQ(local->strError, "");
  ASSERT_TRUE(local->texture);
  EXPECT_EQ(gone->strError, "cannot read " + (tmp / "none").string());
  Await(m_world, ftp);
  EXPECT_FALSE(ftp->strError.empty()) << "only http and https go to the net";
}

TEST_F(WebTest, PostsCarryBodyAndHeadersWithoutExpect) {
  m_server.Route("/p", 200, "ok");
  // Large enough that libcurl would otherwise ask with "Expect: 100-continue" first.
  const std::string body(2 * 1024 * 1024, 'x');
  auto post = Web::Of(m_world).Post(m_server.Url("/p"), body,
                                    {{"Content-Type", "application/json"}, {"X-Tag", "t1"}});
  auto get = Web::Of(m_world).Get(m_server.Url("/p"), {{"X-Tag", "t2"}});
  Await(m_world, post);
  Await(m_world, get);
  EXPECT_EQ(post->strError, "");
  EXPECT_EQ(post->strBody, "ok");
  const auto log = m_server.Log();
  ASSERT_EQ(log.size(), 2u);
  // Both requests are in flight together and may arrive in either order, so entries are told apart
  // by method and not by position.
  for (const auto& r : log) {
    if (r.method == "POST") {
      EXPECT_EQ(r.body.size(), body.size());
      EXPECT_EQ(r.Header("Content-Type").value_or(""), "application/json");
      EXPECT_EQ(r.Header("X-Tag").value_or(""), "t1");
      EXPECT_FALSE(r.Header("Expect").has_value());
    } else {
      EXPECT_EQ(r.method, "GET");
      EXPECT_EQ(r.body, "");
      EXPECT_EQ(r.Header("X-Tag").value_or(""), "t2");
    }
  }
  // The finished request still holds its method and its whole body, so a caller can look at what
  // was sent.
  EXPECT_EQ(post->strMethod, "POST");
  EXPECT_EQ(post->strRequestBody.size(), body.size());
}

TEST_F(WebTest, ResponseHeadersAreThoseOfTheFinalAnswerUpperCased) {
  testing_support::HttpTestServer::Reply hop;
  hop.redirectTo = m_server.Url("/end");
  hop.headers = {{"X-First", "1"}};
  m_server.Route("/hop", hop);
  testing_support::HttpTestServer::Reply end;
  end.body = "done";
  end.headers = {{"Set-Cookie", "a=1; Path=/"}, {"set-cookie", "b=2"}, {"X-Final", " v "}};
  m_server.Route("/end", end);
  auto req = Web::Of(m_world).Get(m_server.Url("/hop"), {});
  Await(m_world, req);
  EXPECT_EQ(req->strBody, "done");
  EXPECT_EQ(req->strFinalUrl, m_server.Url("/end"));
  // count is used because operator[] would insert the missing name.
  EXPECT_EQ(req->responseHeaders.count("X-FIRST"), 0u) << "the redirect's headers are gone";
  // The spaces around the value are trimmed and the name is upper-cased, so "X-Final: v" is found
  // only under X-FINAL.
  EXPECT_EQ(req->responseHeaders["X-FINAL"], "v");
  // "Set-Cookie" and "set-cookie" become the same key once upper-cased, so the later value
  // replaces "a=1; Path=/".
  EXPECT_EQ(req->responseHeaders["SET-COOKIE"], "b=2") << "of a repeated name, the last";
}

TEST_F(WebTest, ACustomCookieNeverFollowsARedirectToAnotherHost) {
  testing_support::HttpTestServer other;
  other.Route("/land", 200, "landed");
  testing_support::HttpTestServer::Reply away;
  away.redirectTo = "http://localhost:" + std::to_string(other.Port()) + "/land";
  m_server.Route("/away", away);
  testing_support::HttpTestServer::Reply near;
  near.redirectTo = m_server.Url("/here");
  m_server.Route("/near", near);
  m_server.Route("/here", 200, "here");
  auto far = Web::Of(m_world).Post(m_server.Url("/away"), "{}", {{"Cookie", "sid=abc"}});
  auto same = Web::Of(m_world).Get(m_server.Url("/near"), {{"Cookie", "sid=abc"}});
  Await(m_world, far);
  Await(m_world, same);
  EXPECT_EQ(far->strBody, "landed");
  ASSERT_EQ(other.Log().size(), 1u);
  EXPECT_FALSE(other.Log()[0].Header("Cookie").has_value());
  // This covers /away, /near and /here: the cookie goes out with the first requests and is kept
  // when the redirect stays on the same host.
  for (const auto& r : m_server.Log())
    EXPECT_EQ(r.Header("Cookie").value_or(""), "sid=abc") << r.path;
}

TEST_F(WebTest, ErrorsAbortsAndRefusedAddresses) {
  testing_support::HttpTestServer::Reply slow;
  // Two seconds keep the answer away long enough for the abort to meet an unfinished request.
  slow.delayMs = 2000;
  m_server.Route("/slow", slow);
  testing_support::HttpTestServer::Reply drop;
  drop.drop = true;
  m_server.Route("/drop", drop);
  auto aborted = Web::Of(m_world).Post(m_server.Url("/slow"), "{}", {});
  auto dropped = Web::Of(m_world).Post(m_server.Url("/drop"), "{}", {});
  // A call with a header list, even an empty one, takes only http and https, whereas Get with the
  // address alone also reads local files.
  auto file = Web::Of(m_world).Get("file:///etc/hostname", {});
  auto closed = Web::Of(m_world).Get(
      "http://127.0.0.1:" + std::to_string(testing_support::HttpTestServer::ClosedPort()) + "/",
      {});
  // The request is done as soon as Abort returns, with no frame stepped in between.
  Web::Of(m_world).Abort(aborted);
  EXPECT_TRUE(aborted->IsDone());
  EXPECT_EQ(aborted->strError, "aborted");
  Await(m_world, dropped);
  Await(m_world, file);
  Await(m_world, closed);
  EXPECT_FALSE(dropped->strError.empty());
  // The connection closed without an answer, so there are no headers to keep.
  EXPECT_TRUE(dropped->responseHeaders.empty());
  EXPECT_NE(file->strError.find("only http and https"), std::string::npos) << file->strError;
  EXPECT_FALSE(closed->strError.empty());
  EXPECT_EQ(Web::Of(m_world).InFlight(), 0u);
}

TEST(WebAddress, OriginsAndLoggableAddresses) {
  const struct {
    const char* url;
    const char* origin;
    const char* loggable;
  } kCases[] = {
      {"http://Example.COM/a/b?q=1#f", "http://example.com:80", "http://example.com:80/a/b"},
      {"https://user:pw@host:8443/p?token=x", "https://host:8443", "https://host:8443/p"},
      {"HTTP://h", "http://h:80", "http://h:80/"},
      {"ftp://h/x", "", ""},
      {"not a url", "", ""},
      {"", "", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Web::OriginOf(c.url), c.origin) << c.url;
    EXPECT_EQ(Web::LoggableUrl(c.url), c.loggable) << c.url;
  }
}

}  // namespace
