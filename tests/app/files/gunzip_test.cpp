// The synchronous gunzip on streams made by the real gzip tool: single and multi-member files,
// damaged and truncated streams, and the size cap.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/files/GZip.h"
#include "tests/common/ToolOutput.h"

namespace app {
namespace {

std::vector<std::uint8_t> Tool(const std::string& cmd) {
  const std::string out = testing_support::ToolOutput(cmd);
  return std::vector<std::uint8_t>(out.begin(), out.end());
}

std::string Text(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

TEST(GZipTest, InflatesEveryMemberToTheEnd) {
  // 200 KB: far more than one read chunk, so a short read mid-stream cannot end it.
  const auto big = Tool("head -c 200000 /dev/zero | tr '\\0' 'x' | gzip -1");
  const auto out = Gunzip(big);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->size(), 200000u);
  const auto two = Tool("(printf 'ab' | gzip; printf 'cd' | gzip -9)");
  EXPECT_EQ(Text(*Gunzip(two)), "abcd");
}

TEST(GZipTest, DamagedTruncatedOrOversizedStreamsFail) {
  std::string why;
  EXPECT_FALSE(Gunzip(std::vector<std::uint8_t>{}, kGunzipCap, &why));
  const auto plain = Tool("printf 'not gzip at all'");
  EXPECT_FALSE(Gunzip(plain, kGunzipCap, &why));
  EXPECT_EQ(why, "the gzip stream is damaged");
  auto cut = Tool("head -c 5000 /dev/urandom | gzip");
  cut.resize(cut.size() / 2);
  EXPECT_FALSE(Gunzip(cut, kGunzipCap, &why));
  EXPECT_EQ(why, "the gzip stream ends early");
  const auto bomb = Tool("head -c 100000 /dev/zero | gzip");
  EXPECT_FALSE(Gunzip(bomb, 50000, &why));
  EXPECT_EQ(why, "the gzip stream inflates beyond the size limit");
  EXPECT_TRUE(Gunzip(bomb, 100000, &why));
}

}  // namespace
}  // namespace app
