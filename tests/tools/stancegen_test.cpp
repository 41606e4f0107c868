// The stance-data generator reproduces the bundled resource byte for byte.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Runs the built stancegen program and compares what it writes with the resource kept in the
// source tree. RunTool throws the program's output away, so the tests judge by exit codes and by
// file contents fetched with Read. The fixture gives each test a folder for generated and altered
// files and removes it afterwards.
const std::string kTool = std::string(CLIENT_BINARY_DIR) + "/tools/stancegen";
const std::string kResource =
    std::string(CLIENT_SOURCE_DIR) + "/content/Localization/stancedata.json";

int RunTool(const std::string& args) {
  const std::string command = "'" + kTool + "' " + args + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  // A run ended by a signal gives -1, which matches none of the codes the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class StanceGen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(kTool)) << kTool;
    // Process id and test name keep tests that run at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() /
          ("stancegen_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(StanceGen, ReproducesTheBundledResource) {
  const auto out = dir / "stancedata.json";
  ASSERT_EQ(RunTool("--output '" + out.string() + "'"), 0);
  const std::string generated = Read(out);
  // Read returns an empty string for a file it cannot open, so without this check two unreadable
  // files would compare equal.
  ASSERT_FALSE(generated.empty());
  // Comparing inside EXPECT_TRUE keeps both whole files out of the failure message.
  EXPECT_TRUE(generated == Read(kResource)) << "regenerate with: stancegen --output " << kResource;
  EXPECT_EQ(RunTool("--check '" + kResource + "'"), 0);
}

TEST_F(StanceGen, CheckReportsADifferenceAndErrorsAreClear) {
  const auto changed = dir / "changed.json";
  // One added line break is the whole difference. It gives code 1, while a file that cannot be
  // read or written gives 2, like a bad command line.
  std::ofstream(changed, std::ios::binary) << Read(kResource) << "\n";
  EXPECT_EQ(RunTool("--check '" + changed.string() + "'"), 1);
  EXPECT_EQ(RunTool("--check '" + (dir / "missing.json").string() + "'"), 2);
  EXPECT_EQ(RunTool("--output '" + (dir / "no/such/dir/x.json").string() + "'"), 2);
  EXPECT_EQ(RunTool("--bogus"), 2);
  EXPECT_EQ(RunTool("--output"), 2);
  EXPECT_EQ(RunTool("--help"), 0);
}

}  // namespace
