// XXTEA with the appended length word: reference vectors, round trips over every tail length,
// the key rule, and deciphering that refuses a wrong key or damaged data.
#include <gtest/gtest.h>

#include <string>

#include "platform_api/crypto/Xxtea.h"

namespace {

using platform::xxtea::Decrypt;
using platform::xxtea::Encrypt;

std::string Hex(const std::string& s) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

TEST(Xxtea, MatchesReferenceVectors) {
  // Computed with an independent implementation of the same scheme.
  EXPECT_EQ(Hex(Encrypt(std::string("hello, archive"), "QV8")),
            "2d59f1a3ea5d761e22f060b226afd707e3a2fe92");
  EXPECT_EQ(Hex(Encrypt(std::string("x"), "0123456789abcdefXYZ")), "284829adf0bd3f77");
}

TEST(Xxtea, RoundTripsEveryLength) {
  for (int n = 1; n <= 41; ++n) {
    std::string data;
    for (int i = 0; i < n; ++i) data += static_cast<char>((i * 37 + n) & 0xFF);
    const std::string c = Encrypt(data, "QV8");
    EXPECT_EQ(c.size() % 4, 0u);
    EXPECT_EQ(c.size(), ((n + 3) / 4 + 1) * 4u) << n;
    ASSERT_EQ(Decrypt(c, "QV8"), data) << n;
  }
}

TEST(Xxtea, KeyIsZeroPaddedOrCutToSixteenBytes) {
  const std::string data = "some archive bytes";
  EXPECT_EQ(Encrypt(data, "0123456789abcdefXYZ"), Encrypt(data, "0123456789abcdef"));
  EXPECT_EQ(Encrypt(data, "QV8"), Encrypt(data, std::string("QV8\0\0", 5)));
  EXPECT_NE(Encrypt(data, "QV8"), Encrypt(data, "QV9"));
}

TEST(Xxtea, EmptyStaysEmpty) {
  EXPECT_EQ(Encrypt(std::string(), "QV8"), "");
  EXPECT_EQ(Decrypt(std::string(), "QV8"), std::string());
}

TEST(Xxtea, RefusesWrongKeyDamageAndBadSizes) {
  const std::string data(200, 'a');
  std::string c = Encrypt(data, "QV8");
  EXPECT_EQ(Decrypt(c, "XYZ"), std::nullopt);
  std::string damaged = c;
  damaged[c.size() - 1] ^= 0x01;  // the length word
  EXPECT_EQ(Decrypt(damaged, "QV8"), std::nullopt);
  EXPECT_EQ(Decrypt(c.substr(0, c.size() - 1), "QV8"), std::nullopt) << "not whole words";
  EXPECT_EQ(Decrypt(std::string(4, '\0'), "QV8"), std::nullopt) << "a single word";
  EXPECT_EQ(Decrypt(c.substr(0, c.size() - 4), "QV8"), std::nullopt) << "length word cut off";
}

}  // namespace
