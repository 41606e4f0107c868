// Frames and body codecs of the game-server link, with bodies made by the real gzip and xz tools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/AppWorld.h"
#include "tests/common/ToolData.h"
#include "network/net/Frame.h"
#include "network/net/NetLimits.h"
#include "network/net/NetManager.h"

namespace net {
namespace {

using testing_support::Bytes;
using testing_support::FilterThroughTool;
using testing_support::GzipTool;
using testing_support::Text;
using Buf = std::vector<std::uint8_t>;

// `xz --format=lzma` output with the 8-byte size field (bytes 5-12) cut out: the body format.
Buf LzmaBody(const Buf& plain) {
  Buf file = FilterThroughTool("xz --format=lzma -c", plain);
  // A .lzma header takes 13 bytes: one property byte, four for the dictionary size and eight for
  // the length, so anything beyond that is coded data.
  EXPECT_GT(file.size(), 13u);
  // What stays in front of the coded data is the property byte at 0 and the dictionary size at 1
  // to 4. The LZMA test below patches exactly those five bytes.
  file.erase(file.begin() + 5, file.begin() + 13);
  return file;
}

// Prints at most n bytes as upper-case pairs with one space between them and none at the end; a
// shorter buffer is printed whole.
std::string Hex(const Buf& b, std::size_t n) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (std::size_t i = 0; i < n && i < b.size(); ++i) {
    if (i) s += ' ';
    s += digits[b[i] >> 4];
    s += digits[b[i] & 15];
  }
  return s;
}

// The limits are static and shared by the whole test process, so a lowered value would leak into
// later tests. The destructor restores them however the scope is left, an exception included.
class NetLimitsGuard {
 public:
  ~NetLimitsGuard() { NetLimits::Reset(); }
};

TEST(GameServerFrame, WritesGzipBodiesBehindLengthAndFlaggedHeader) {
  const Buf frame = WriteFrame(Packet(5, platform::ScriptByteBuffer(Bytes("abc"))));
  ASSERT_GT(frame.size(), 8u);
  const std::int32_t length = ReadBigEndian32(std::span<const std::uint8_t, 4>(frame.data(), 4));
  EXPECT_EQ(static_cast<std::size_t>(length), frame.size() - 8);
  // Four pairs with their spaces take 4 * 3 = 12 characters, so substr(12) skips the length, which
  // depends on the compressor, and leaves the header: opcode 5 with bit 31 set.
  EXPECT_EQ(Hex(frame, 8).substr(12), "80 00 00 05");
  const Buf body(frame.begin() + 8, frame.end());
  EXPECT_EQ(Text(FilterThroughTool("gzip -d -c", body)), "abc") << "the gzip tool reads the body";

  // An empty body is sent as zero bytes, not as an empty gzip member, yet the header still carries
  // the gzip flag.
  EXPECT_EQ(Hex(WriteFrame(Packet(7, {})), 100), "00 00 00 00 80 00 00 07") << "empty body";
  EXPECT_EQ(Hex(WriteFrame(Packet(0x3FFFFFFF, {})), 8), "00 00 00 00 BF FF FF FF")
      << "bit 30 stays the opcode's";
}

TEST(GameServerFrame, PacketOpcodesOutsideThirtyBitsAreRefused) {
  // -1 has both flag bits set, 0x40000000 is the first value that needs bit 30, and the last one
  // looks like a finished header with the gzip flag.
  for (int bad : {-1, 0x40000000, static_cast<int>(0x80000005u)}) {
    EXPECT_THROW(Packet(bad, {}), std::invalid_argument) << bad;
  }
  const Packet p(0x3FFFFFFF, platform::ScriptByteBuffer(Bytes("x")));
  EXPECT_EQ(p.PacketHeader(), 0x3FFFFFFF);
  EXPECT_EQ(Text(p.PacketBytes()), "x");
}

TEST(GameServerFrame, ReceivedBodiesDecodeAsTheHeaderSays) {
  const Buf lzma = LzmaBody(Bytes("lzma body"));
  const struct {
    const char* name;
    std::uint32_t header;
    Buf body;
    int opcode;
    std::string expected;
  } cases[] = {
      {"both bits: LZMA wins", 0xC0000123u, lzma, 0x123, "lzma body"},
      {"LZMA", 0x40000123u, lzma, 0x123, "lzma body"},
      {"gzip", 0x80000123u, GzipTool(Bytes("gz body")), 0x123, "gz body"},
      {"plain", 0x00000123u, Bytes("abc"), 0x123, "abc"},
      {"empty gzip body", 0x80000001u, {}, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both flag bits are masked off, so 0xC0000123, 0x40000123 and 0x00000123 all give opcode
    // 0x123.
    EXPECT_EQ(OpcodeOf(c.header), c.opcode);
    EXPECT_EQ(Text(DecodeFrameBody(c.header, c.body)), c.expected);
  }
  // Caught by hand because the message matters too. Four bytes cannot even hold the property byte
  // and the dictionary size, which take five.
  try {
    DecodeFrameBody(0x40000001u, Bytes("abcd"));
    ADD_FAILURE() << "a 4-byte LZMA body decoded";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "input .lzma bytes is too short");
  }
}

TEST(GameServerFrame, BodyLengthsOutsideTheBoundsAreBrokenFrames) {
  NetLimitsGuard guard;
  std::string reason;
  EXPECT_TRUE(CheckFrameLength(0, reason));
  // The limit itself is still allowed; one byte more is refused.
  EXPECT_TRUE(CheckFrameLength(NetLimits::iMaxFrameBody, reason));
  EXPECT_FALSE(CheckFrameLength(NetLimits::iMaxFrameBody + 1, reason));
  EXPECT_NE(reason.find("exceeds the limit"), std::string::npos) << reason;
  const Buf huge = {0x80, 0, 0, 0};  // 2^31 read as a signed length
  EXPECT_FALSE(
      CheckFrameLength(ReadBigEndian32(std::span<const std::uint8_t, 4>(huge.data(), 4)), reason));
  EXPECT_NE(reason.find("negative"), std::string::npos) << reason;
  NetLimits::iMaxFrameBody = 10;
  EXPECT_FALSE(CheckFrameLength(11, reason));
}

TEST(GameServerCodecs, GzipThroughTheManagerStatics) {
  EXPECT_TRUE(NetManager::CompressGZip({}).empty());
  // A gzip stream may hold several members back to back. A decoder that stopped after the first
  // would return only "first ".
  const Buf two = [] {
    Buf a = GzipTool(Bytes("first "));
    const Buf b = GzipTool(Bytes("second"));
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }();
  EXPECT_EQ(Text(NetManager::DecompressGZip(two)), "first second") << "every member";
  EXPECT_EQ(Text(NetManager::LuaDecompressGZip(NetManager::CompressGZip(Bytes("round"))).buffer),
            "round");
  EXPECT_EQ(Text(NetManager::LuaCompressGZip(Bytes("x")).buffer).substr(0, 2), "\x1f\x8b");
  Buf flipped = GzipTool(Bytes("checksum me"));
  // The gzip trailer is eight bytes, four of CRC and then four of length, so size - 7 is the
  // second CRC byte. The data still inflates, and only the checksum comparison can reject it.
  flipped[flipped.size() - 7] ^= 0x40;  // a CRC byte
  EXPECT_THROW(NetManager::DecompressGZip(flipped), std::runtime_error);
  EXPECT_TRUE(NetManager::DecompressGZip({}).empty()) << "empty input: no member, no error";

  NetLimitsGuard guard;
  // The cap counts decoded bytes and is inclusive: 1000 pass and 1001 throw, although both inputs
  // are tiny when packed.
  NetLimits::uMaxDecodedBytes = 1000;
  EXPECT_EQ(NetManager::DecompressGZip(GzipTool(Buf(1000, 'a'))).size(), 1000u);
  EXPECT_THROW(NetManager::DecompressGZip(GzipTool(Buf(1001, 'a'))), std::runtime_error);
}

TEST(GameServerCodecs, LzmaBodiesFromTheXzTool) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += std::to_string(i % 97) + ";";
  const Buf good = LzmaBody(Bytes(text));
  EXPECT_EQ(Text(NetManager::DecompressLZMA(good)), text);
  EXPECT_TRUE(NetManager::DecompressLZMA(LzmaBody({})).empty());

  // With the size field cut out, the end marker alone says where the data stops, so whatever
  // follows it must not be decoded.
  Buf withTail = good;
  withTail.insert(withTail.end(), {'j', 'u', 'n', 'k'});
  EXPECT_EQ(Text(NetManager::DecompressLZMA(withTail)), text) << "bytes after the end marker";

  // Six bytes off the end cut into the end marker.
  const Buf truncated(good.begin(), good.end() - 6);
  Buf hugeDictionary = good;
  // Bytes 1 to 4 hold the dictionary size in little-endian order; all 0xFF asks for 2^32 - 1
  // bytes.
  for (int i = 1; i <= 4; ++i) hugeDictionary[static_cast<std::size_t>(i)] = 0xFF;
  Buf wideLiterals = good;
  // The property byte is lc + 9 * (lp + 5 * pb), so 13 means lc 4, lp 1, pb 0, with lc + lp = 5.
  wideLiterals[0] = 4 + 9 * 1;  // lc 4, lp 1
  Buf badProps = good;
  // The largest valid property byte is 8 + 9 * (4 + 5 * 4) = 224, so 225 is the first one out of
  // range.
  badProps[0] = 225;
  const struct {
    const char* name;
    const Buf& body;
    const char* message;
  } failures[] = {
      {"missing end marker", truncated, "end marker"},
      {"4 GiB dictionary", hugeDictionary, "dictionary needs"},
      {"lc + lp above 4", wideLiterals, "lc + lp"},
      {"property byte", badProps, "property byte"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.name);
    try {
      NetManager::DecompressLZMA(f.body);
      ADD_FAILURE() << "decoded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(f.message), std::string::npos) << e.what();
    }
  }

  NetLimitsGuard guard;
  NetLimits::uMaxDecodedBytes = text.size() - 1;
  EXPECT_THROW(NetManager::DecompressLZMA(good), std::runtime_error) << "output cap";
  // Lifts the output cap again, so that the next throw can come only from the memory limit.
  NetLimits::Reset();
  NetLimits::uMaxLzmaMemory = 1024;
  EXPECT_THROW(NetManager::DecompressLZMA(good), std::runtime_error) << "memory cap";
}

// Hosts routines in a world whose frames the test steps.
class RoutineHost : public platform::Component {};

TEST(GameServerCodecs, SteppedGunzipPausesAfterEveryFiftyFullChunks) {
  const struct {
    std::size_t size;
    // A full chunk is 4096 bytes and 50 of them make 204800. One byte less leaves 49 full chunks
    // and a short one, so there is no pause; 409600 bytes are 100 chunks and pause twice.
    int pauses;
  } cases[] = {{0, 0}, {204799, 0}, {204800, 1}, {409600, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    app::test::AppWorld w;
    RoutineHost* host = w.Root()->AddComponent<RoutineHost>();
    Buf plain(c.size);
    for (std::size_t i = 0; i < plain.size(); ++i)
      plain[i] = static_cast<std::uint8_t>(i * 31 + i / 7);
    const Buf packed = c.size == 0 ? Buf() : GzipTool(plain);
    int resultFrame = -1;
    int frame = 0;
    Buf result;
    std::string error = "none";
    // The routine runs up to its first pause inside StartRoutine, while frame is still 0. A result
    // without pauses is therefore recorded as frame 0.
    const platform::RoutineId id = host->StartRoutine(NetManager::DecompressGZipAsync(
        packed,
        [&](Buf out) {
          resultFrame = frame;
          result = std::move(out);
        },
        [&](const std::string& e) { error = e; }));
    // The counter is set before each step, so the callback, which captures it by reference, notes
    // the number of the frame it runs in.
    for (frame = 1; frame <= 5 && resultFrame < 0; ++frame) w.Frame();
    EXPECT_EQ(resultFrame, c.pauses) << "frames before the result";
    EXPECT_EQ(error, "none");
    EXPECT_TRUE(result == plain);
    EXPECT_TRUE(w.World().Routines().IsRunning(id)) << "one more step after the result";
    w.Frame();
    EXPECT_FALSE(w.World().Routines().IsRunning(id));
  }
}

TEST(GameServerCodecs, SteppedGunzipReportsDamage) {
  app::test::AppWorld w;
  RoutineHost* host = w.Root()->AddComponent<RoutineHost>();
  std::string error;
  bool bResult = false;
  host->StartRoutine(NetManager::DecompressGZipAsync(
      Bytes("not gzip"), [&](Buf) { bResult = true; }, [&](const std::string& e) { error = e; }));
  // No frame has been stepped: the error must arrive during StartRoutine itself.
  EXPECT_FALSE(bResult);
  EXPECT_NE(error.find("damaged"), std::string::npos) << error;
}

}  // namespace
}  // namespace net
