// Base64 against the standard's vectors and its strict decoding; the digests against the md5sum
// and sha256sum tools.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/common/TempDir.h"
#include "platform_api/crypto/Base64.h"
#include "platform_api/crypto/Digest.h"

namespace {

using namespace platform;

// Checks Base64 in both directions against fixed pairs, then the texts the decoder must refuse,
// and compares MD5 and SHA-256 digests with the command-line tools run on the same bytes.
TEST(Base64, StandardVectorsBothWays) {
  // The last pair needs its explicit length to keep the zero byte; its bits split into 62, 63, 60
  // and 0, which covers both '+' and '/'.
  const std::pair<std::string, std::string> kCases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xfb\xff\x00", 3), "+/8A"},
  };
  for (const auto& [plain, text] : kCases) {
    EXPECT_EQ(base64::Encode(plain), text);
    // The fallback tells a refusal apart from a valid empty result.
    EXPECT_EQ(base64::Decode(text).value_or("<none>"), plain) << text;
  }
}

// "Zh==" and "Zm9=" have the right shape but leave nonzero bits in the unused part of the last
// digit.
TEST(Base64, DecodingIsStrict) {
  for (const char* bad : {"Zg", "Zg=", "Zg===", "Z===", "Zm9v\n", " Zm9v", "Zm9v YmFy", "Zm-v",
                          "Zg==Zg==", "=Zm9", "Zh==", "Zm9=", "Zm\x80v"})
    EXPECT_FALSE(base64::Decode(bad).has_value()) << bad;
}

std::string Tool(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (p == nullptr) return out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
  ::pclose(p);
  // The tools print the digest, then the file name.
  return out.substr(0, out.find(' '));
}

TEST(Digest, MatchesTheTools) {
  testing_support::TempDir tmp;
  const std::string path = (tmp / "f.bin").string();
  std::string data;
  for (int i = 0; i < 200000; ++i) data.push_back(static_cast<char>(i * 7));
  // The temporary stream closes here, so the tools see the whole file.
  std::ofstream(path, std::ios::binary) << data;
  EXPECT_EQ(digest::Md5Hex(data), Tool("md5sum '" + path + "'"));
  EXPECT_EQ(digest::FileMd5Hex(path).value_or(""), Tool("md5sum '" + path + "'"));
  EXPECT_EQ(digest::Sha256Hex(data), Tool("sha256sum '" + path + "'"));
  EXPECT_EQ(digest::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_FALSE(digest::FileMd5Hex(tmp / "missing").has_value());
}

}  // namespace
