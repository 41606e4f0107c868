/*
 * Checks gzip packing and unpacking against streams from the real gzip tool and from zlib. Good
 * streams must unpack to the exact text, whatever the size of the caller's buffer. Broken ones are
 * made by changing single bytes of a good stream, and must raise GZipError with a fitting message.
 * The output cap is tested at its exact edge, and packed output is read back both by the tool and
 * by GunzipBytes.
 */
#include "app/files/GZip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "tests/common/ToolData.h"

namespace app {
namespace {

using testing_support::Bytes;
using testing_support::FilterThroughTool;
using testing_support::GzipTool;
using testing_support::Text;

std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(GZip, DecodesWhatTheGzipToolWrites) {
  std::string big;
  // Stepping by 7919 modulo 10007 gives numbers that jump about, so the text does not shrink to
  // almost nothing. The largest product, 29999 * 7919, is about 238 million and fits an int.
  for (int i = 0; i < 30000; ++i) big += std::to_string(i * 7919 % 10007) + ",";
  const struct {
    const char* name;
    std::vector<std::uint8_t> input;
    std::string expected;
  } cases[] = {
      {"text", GzipTool(Bytes("abc")), "abc"},
      {"empty member", GzipTool({}), ""},
      {"exact chunk multiple", GzipTool(Bytes(std::string(8192, 'q'))), std::string(8192, 'q')},
      {"large", GzipTool(Bytes(big)), big},
      {"two members", Concat(GzipTool(Bytes("ab")), GzipTool(Bytes("cd"))), "abcd"},
      {"empty input", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Text(GunzipBytes(c.input)), c.expected);
    // Output longer than 100 bytes has to pass through this buffer in several rounds, which shows
    // bytes lost or repeated between rounds.
    std::vector<std::uint8_t> scratch(100);  // a small caller buffer gives the same bytes
    EXPECT_EQ(Text(GunzipBytes(c.input, kGZipMaxOutput, scratch)), c.expected);
  }
}

TEST(GZip, DamagedInputIsAnError) {
  const std::vector<std::uint8_t> good = GzipTool(Bytes(std::string(5000, 'z') + "tail"));
  std::vector<std::uint8_t> badCrc = good;
  // The trailer is eight bytes: the CRC-32 in the first four, the size in the last four. Counted
  // from the end, 6 falls in the CRC and 2 in the size.
  badCrc[badCrc.size() - 6] ^= 0x01;  // inside the CRC-32 of the trailer
  std::vector<std::uint8_t> badSize = good;
  badSize[badSize.size() - 2] ^= 0x01;  // inside the size of the trailer
  std::vector<std::uint8_t> badMagic = good;
  badMagic[0] = 0x1e;
  std::vector<std::uint8_t> notDeflate = good;
  // The third header byte names the compression method; gzip uses 8 for deflate, so 7 must be
  // refused.
  notDeflate[2] = 7;
  // Cutting five bytes leaves three of the trailer's eight. The packed data is complete, so this
  // checks that a missing trailer is noticed too.
  const std::vector<std::uint8_t> truncated(good.begin(), good.end() - 5);
  std::vector<std::uint8_t> zlibWrapped(64);
  uLongf zlibSize = static_cast<uLongf>(zlibWrapped.size());
  ASSERT_EQ(compress(zlibWrapped.data(), &zlibSize, reinterpret_cast<const Bytef*>("abc"), 3),
            Z_OK);
  // compress stores the real length in zlibSize; without this the unused zero bytes of the buffer
  // would follow the stream.
  zlibWrapped.resize(zlibSize);
  const std::vector<std::uint8_t> trailingGarbage = Concat(good, Bytes("junk"));
  const struct {
    const char* name;
    const std::vector<std::uint8_t>& input;
    const char* message;
  } cases[] = {
      {"crc", badCrc, "damaged"},
      {"size", badSize, "damaged"},
      {"magic", badMagic, "damaged"},
      {"method", notDeflate, "damaged"},
      {"truncated", truncated, "ends early"},
      {"zlib wrapper", zlibWrapped, "damaged"},
      {"garbage after a member", trailingGarbage, "damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      GunzipBytes(c.input);
      // Reached when no exception came; without it a damaged stream that unpacks quietly would
      // pass.
      ADD_FAILURE() << "no error";
    } catch (const GZipError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(GZip, OutputCapIsAnError) {
  const std::vector<std::uint8_t> packed = GzipTool(Bytes(std::string(100000, 0)));
  EXPECT_EQ(GunzipBytes(packed, 100000).size(), 100000u);
  // The cap is inclusive: 100000 bytes fit a cap of 100000, and one less raises the error.
  EXPECT_THROW(GunzipBytes(packed, 99999), GZipError);
}

TEST(GZip, CompressesToOneMemberTheToolReads) {
  EXPECT_TRUE(GZipBytes({}).empty()) << "an empty body stays empty";
  for (const std::string& text : {std::string("abc"), std::string(70000, 'k') + "end"}) {
    const std::vector<std::uint8_t> packed = GZipBytes(Bytes(text));
    // A gzip member has at least a ten-byte header and an eight-byte trailer. The assertion also
    // guards the indexing below.
    ASSERT_GE(packed.size(), 18u);
    EXPECT_EQ(packed[0], 0x1f);
    EXPECT_EQ(packed[1], 0x8b);
    EXPECT_EQ(packed[2], 8) << "deflate";
    EXPECT_EQ(Text(FilterThroughTool("gzip -d -c", packed)), text);
    EXPECT_EQ(Text(GunzipBytes(packed)), text);
  }
}

}  // namespace
}  // namespace app
