// The URL opener hands on http(s) addresses only, through the backend.
#include "tests/platform_api/TestSupport.h"
#include "platform_api/env/UrlOpener.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(UrlOpener, OnlyPlainWebAddressesReachTheBackend) {
  testing_support::ConsoleCapture console;
  World world(testing_support::TestWorldOptions());
  std::vector<std::string> opened;
  // Returning true reports success, so any false from Open() below comes from the opener's own
  // check.
  UrlOpener::Of(world).SetBackend([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  const std::pair<std::string, bool> cases[] = {
      {"https://club.example/news?id=3", true},
      {"HTTP://club.example/", true},
      {"http://", false},
      {"file:///etc/passwd", false},
      {"--help", false},
      {"javascript:alert(1)", false},
      {"https://club.example/a b", false},
      {"https://club.example/\n", false},
      {"", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(UrlOpener::Of(world).Open(url), ok) << url;
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://club.example/news?id=3", "HTTP://club.example/"}));
  EXPECT_TRUE(console.Contains("OpenURL refused"));
  // With a failing backend, a well-formed address also gives false, but with a different message
  // than a refusal.
  UrlOpener::Of(world).SetBackend([](const std::string&) { return false; });
  EXPECT_FALSE(UrlOpener::Of(world).Open("https://club.example/"));
  EXPECT_TRUE(console.Contains("OpenURL: the address could not be opened"));
}

}  // namespace
