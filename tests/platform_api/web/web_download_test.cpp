// Streamed downloads: pieces to the sink in the frame step, the announced length, failures before
// and in the middle of the body, refusals by the sink, the stall limit; and the packaged reads
// over frames that the hot update uses beside them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <thread>

#include "tests/common/HttpTestServer.h"
#include "tests/common/TempDir.h"
#include "tests/platform_api/TestSupport.h"
#include "platform_api/crypto/Digest.h"
#include "platform_api/crypto/Md5.h"
#include "platform_api/files/Folders.h"
#include "platform_api/scene/World.h"
#include "platform_api/web/WebRequest.h"

namespace {

using namespace platform;
using testing_support::HttpTestServer;

// Downloads advance while the world steps, so the tests start one against a local server, step
// frames until it is done and then compare its fields with what the server was told to send. The
// sleep of a millisecond gives the network real time between frames, and the frame cap turns a
// hung transfer into failed checks instead of an endless loop. The last two tests leave the server
// out: one feeds a digest piece by piece, the other reads packaged files, which finish on the next
// frame.
void Await(World& world, const std::shared_ptr<AsyncOperation>& op) {
  for (int frames = 0; !op->IsDone() && frames < 8000; ++frames) {
    world.Step(1.0 / 30);
    if (!op->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The server is declared before the world and so outlives it on teardown. The sink's results
// gather in members shared by the downloads of one test, so a test that compares the exact text
// clears them first.
class WebDownloadTest : public ::testing::Test {
 protected:
  // A download whose pieces are appended to `got`, each piece noted with its frame.
  std::shared_ptr<WebDownload> Start(const std::string& path, long stall = Web::kStallSeconds) {
    return Web::Of(m_world).Download(
        m_server.Url(path),
        [this](std::string_view b) {
          EXPECT_TRUE(m_world.InFrame()) << "pieces arrive in the frame step";
          got.append(b);
          ++pieces;
          // The piece is appended before the check, so the bytes that break the limit are already
          // in `got` when the sink returns false to refuse the download.
          return got.size() <= limit;
        },
        stall);
  }
  HttpTestServer m_server;
  World m_world{testing_support::TestWorldOptions()};
  std::string got;
  int pieces = 0;
  std::size_t limit = SIZE_MAX;
};

TEST_F(WebDownloadTest, StreamsTheBodyWithoutKeepingTheConnection) {
  std::string big(3u << 20, '\0');
  // i * 7 alone repeats every 256 bytes; adding i / 251 shifts the pattern, so a lost or swapped
  // block of 256 bytes shows up in the comparison.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 251);
  m_server.Route("/big", 200, big);
  auto d = Start("/big");
  EXPECT_FALSE(d->IsDone());
  Await(m_world, d);
  EXPECT_EQ(d->strError, "");
  EXPECT_TRUE(d->bHeadersDone);
  EXPECT_EQ(d->iResponseCode, 200);
  EXPECT_EQ(d->iContentLength, static_cast<std::int64_t>(big.size()));
  EXPECT_EQ(d->iReceived, static_cast<std::int64_t>(big.size()));
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing both bodies of 3 MiB.
  EXPECT_TRUE(got == big);
  // More than one piece proves that the body was passed on as it came and not handed over whole at
  // the end.
  EXPECT_GT(pieces, 1);
  ASSERT_EQ(m_server.Log().size(), 1u);
  EXPECT_EQ(m_server.Log()[0].Header("Connection").value_or(""), "close");
  EXPECT_EQ(Web::Of(m_world).InFlight(), 0u);

  // An empty body and one without a length.
  m_server.Route("/empty", 200, "");
  HttpTestServer::Reply open;
  open.body = "until the end";
  open.noLength = true;
  m_server.Route("/open", open);
  // `got` still holds the 3 MiB body. The empty download adds nothing, so one clear is enough for
  // the exact comparison at the end.
  got.clear();
  auto empty = Start("/empty");
  Await(m_world, empty);
  EXPECT_EQ(empty->strError, "");
  EXPECT_TRUE(empty->bHeadersDone);
  EXPECT_EQ(empty->iContentLength, 0);
  auto unannounced = Start("/open");
  Await(m_world, unannounced);
  EXPECT_EQ(unannounced->strError, "");
  // -1 means that no length was announced, which differs from the 0 of a body announced as empty.
  EXPECT_EQ(unannounced->iContentLength, -1);
  EXPECT_EQ(got, "until the end");
}

TEST_F(WebDownloadTest, FailuresBeforeAndInsideTheBody) {
  HttpTestServer::Reply drop;
  drop.drop = true;
  m_server.Route("/drop", drop);
  m_server.Route("/missing", 404, "no such file");
  HttpTestServer::Reply cut;
  cut.body = "0123456789";
  // Ten bytes less four leaves six, the count that iReceived must show once the connection ends
  // early.
  cut.shortBy = 4;
  m_server.Route("/cut", cut);
  // These three downloads run at once and write to the same `got`, so the checks below search it
  // for the error text instead of comparing it whole.
  auto dropped = Start("/drop");
  auto missing = Start("/missing");
  auto shortBody = Start("/cut");
  auto closed = Web::Of(m_world).Download(
      "http://127.0.0.1:" + std::to_string(HttpTestServer::ClosedPort()) + "/x",
      [](std::string_view) { return true; });
  auto file = Web::Of(m_world).Download("file:///etc/hostname", [](std::string_view) {
    ADD_FAILURE() << "a file address is never read";
    return true;
  });
  // One Await steps the world for all five; a download that is already done when its turn comes
  // costs no further frame.
  for (const auto& d : {dropped, missing, shortBody, closed, file}) Await(m_world, d);
  EXPECT_FALSE(dropped->strError.empty());
  EXPECT_FALSE(dropped->bHeadersDone);
  EXPECT_EQ(missing->strError, "HTTP 404");
  // The flag stays false although a 404 does carry headers, so it stands for an accepted answer
  // whose body follows.
  EXPECT_FALSE(missing->bHeadersDone);
  EXPECT_EQ(got.find("no such file"), std::string::npos) << "an error body is not handed on";
  EXPECT_FALSE(shortBody->strError.empty());
  EXPECT_TRUE(shortBody->bHeadersDone) << "failed in the middle of the body";
  EXPECT_EQ(shortBody->iReceived, 6);
  EXPECT_FALSE(closed->strError.empty());
  EXPECT_NE(file->strError.find("only http and https"), std::string::npos);
}

TEST_F(WebDownloadTest, TheSinkTheStallLimitAndAbortEndIt) {
  m_server.Route("/ten", 200, "0123456789");
  // The ten bytes must exceed this limit at some piece, however they are split, and the sink then
  // answers false.
  limit = 3;
  auto refused = Start("/ten");
  Await(m_world, refused);
  EXPECT_EQ(refused->strError, "the data was refused");

  HttpTestServer::Reply held;
  held.body = "0123456789";
  held.holdAfter = 4;
  m_server.Route("/held", held);
  limit = SIZE_MAX;
  got.clear();
  const auto t0 = std::chrono::steady_clock::now();
  // The server sends four bytes and then holds the rest, so only the stall limit of one second can
  // end this download. The four bytes already delivered stay with the sink.
  auto stalled = Start("/held", 1);
  Await(m_world, stalled);
  EXPECT_FALSE(stalled->strError.empty());
  EXPECT_TRUE(stalled->bHeadersDone);
  EXPECT_EQ(got, "0123");
  // The bound lies a little under the second to allow for coarse timing, yet still rules out a
  // download that failed at once.
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(900));

  auto aborted = Start("/held");
  Web::Of(m_world).Abort(aborted);
  // No frame has been stepped since the start: Abort itself finishes the operation.
  EXPECT_TRUE(aborted->IsDone());
  EXPECT_EQ(aborted->strError, "aborted");
  m_server.Release();
  EXPECT_EQ(Web::Of(m_world).InFlight(), 0u);
}

TEST(Md5, IncrementalDigestsMatchTheWholeOnes) {
  const std::string text = "The quick brown fox jumps over the lazy dog";
  digest::Md5 md5;
  // 43 characters make eight pieces of five and a last one of three, because substr stops at the
  // end of the text.
  for (std::size_t i = 0; i < text.size(); i += 5) md5.Update(std::string_view(text).substr(i, 5));
  EXPECT_EQ(md5.FinalHex(), "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(md5.FinalHex(), "d41d8cd98f00b204e9800998ecf8427e") << "starts again when read";
  md5.Update("abc");
  EXPECT_EQ(md5.FinalHex(), digest::Md5Hex("abc"));
}

TEST(PackagedFileRead, DoneNextFrameWithTheBytesOrAnError) {
  testing_support::TempDir dir;
  WorldOptions options = testing_support::TestWorldOptions();
  options.folders.streaming = dir.Path();
  World world(options);
  { std::ofstream(dir.Path() / "version.manifest", std::ios::binary) << std::string("v\0x", 3); }
  auto found = ReadPackagedFileAsync(world, "version.manifest");
  auto missing = ReadPackagedFileAsync(world, "key");
  auto unsafe = ReadPackagedFileAsync(world, "../outside");
  EXPECT_FALSE(found->IsDone());
  // A single step must finish all three reads, the failing ones included.
  world.Step(1.0 / 30);
  for (const auto& r : {found, missing, unsafe}) EXPECT_TRUE(r->IsDone());
  EXPECT_EQ(found->strError, "");
  // The length is given explicitly because a string built from the bare literal would stop at the
  // zero byte and hold only "v".
  EXPECT_EQ(found->bytes, std::string("v\0x", 3));
  EXPECT_FALSE(missing->strError.empty());
  EXPECT_TRUE(missing->bytes.empty());
  // A name that climbs out of the streaming folder ends in an error on the operation, not in an
  // exception or a null result.
  EXPECT_FALSE(unsafe->strError.empty());
}

}  // namespace
