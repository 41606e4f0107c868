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

// docs/script-api.md's helper reference names every bound LuaHelper operation with as many
// parameters as the binding has (the tool refuses otherwise) and is up to date.
TEST(ScriptApiListing, HelperReferenceMatchesTheBinding) {
  const std::string doc = std::string(CLIENT_SOURCE_DIR) + "/docs/script-api.md";
  EXPECT_EQ(RunTool("--helpers --check '" + doc + "'"), 0)
      << "regenerate with: scriptapi --helpers --output docs/script-api.md";
  EXPECT_EQ(RunTool("--helpers"), 0);
  EXPECT_EQ(RunTool("--helpers --check '" + kListing + "'"), 2) << "a file without the markers";
}

TEST(ScriptApiListing, ArgumentsAndErrors) {
  EXPECT_EQ(RunTool("--help"), 0);
  EXPECT_EQ(RunTool("--bogus"), 2);
  EXPECT_EQ(RunTool("--check"), 2);
  EXPECT_EQ(RunTool("--check /no/such/file"), 2);
  EXPECT_EQ(RunTool("--check /dev/null"), 1);
}

}  // namespace
