// The checked-in listing of the script API matches what the client registers.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

const std::string kTool = std::string(CLIENT_BINARY_DIR) + "/tools/scriptapi";
const std::string kListing = std::string(CLIENT_SOURCE_DIR) + "/docs/script-api-registry.txt";

int RunTool(const std::string& args) {
  const std::string command = "'" + kTool + "' " + args + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScriptApiListing, MatchesTheRegistrations) {
  EXPECT_EQ(RunTool("--check '" + kListing + "'"), 0)
      << "regenerate with: scriptapi --output docs/script-api-registry.txt";
}

TEST(ScriptApiListing, ArgumentsAndErrors) {
  EXPECT_EQ(RunTool("--help"), 0);
  EXPECT_EQ(RunTool("--bogus"), 2);
  EXPECT_EQ(RunTool("--check"), 2);
  EXPECT_EQ(RunTool("--check /no/such/file"), 2);
  EXPECT_EQ(RunTool("--check /dev/null"), 1);
}

}  // namespace
