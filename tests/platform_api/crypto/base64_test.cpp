// Base64 against the real base64 tool, and the malformed texts it refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/common/ToolOutput.h"
#include "platform_api/crypto/Base64.h"

namespace {

using testing_support::ToolOutput;

TEST(Base64Test, MatchesTheToolBothWays) {
  for (const std::string text : {"", "f", "fo", "foo", "foob", "fooba", "foobar", "球队\n\xff"}) {
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    const std::string encoded = platform::Base64Encode(bytes);
    std::string quoted;
    for (unsigned char c : text) {
      char b[8];
      std::snprintf(b, sizeof b, "\\%03o", c);
      quoted += b;
    }
    EXPECT_EQ(encoded, ToolOutput("printf '" + quoted + "' | base64 -w0")) << text;
    const auto decoded = platform::Base64Decode(encoded);
    ASSERT_TRUE(decoded) << encoded;
    EXPECT_EQ(*decoded, bytes);
  }
  // Line breaks of the tool's wrapped output and unpadded groups are taken.
  EXPECT_EQ(platform::Base64Decode("Zm9v\nYmFy\r\n"),
            (std::vector<std::uint8_t>{'f', 'o', 'o', 'b', 'a', 'r'}));
  EXPECT_EQ(platform::Base64Decode("Zm8"), (std::vector<std::uint8_t>{'f', 'o'}));
}

TEST(Base64Test, RefusesMalformedText) {
  for (const char* bad : {"Z", "Zm9vY", "Zm=v", "Zm9v====", "Zm9v!A==", "Zg=", "=Zg="})
    EXPECT_FALSE(platform::Base64Decode(bad)) << bad;
}

}  // namespace
