// scripts/deps.sh against a stand-in package manager on PATH: one line for what it installs,
// the package manager's output in the log, a held package-lists lock waited for, and a failure
// that names the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/common/RunCommand.h"
#include "tests/common/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The real script runs in a temporary folder whose bin directory comes first on PATH, so small
// shell scripts answer in place of the system's package tools. Each test calls the script's
// install function with some package names, then compares what reached the terminal with what was
// written to build/deps.log. The folder belongs to the fixture, so every test starts without a log
// and with the package lists still locked.
class DepsScript : public ::testing::Test {
 protected:
  DepsScript() {
    fs::create_directories(m_dir / "bin");
    Tool("dpkg-query", "exit 1");  // nothing is installed
    // Runs its arguments directly, so the test needs no extra rights.
    Tool("sudo", "exec \"$@\"");
    // Returns at once, so a wait for the lock takes no real time.
    Tool("sleep", "exit 0");
    // The first update finds the lists locked; installing "broken" fails.
    Tool("apt-get",
         "echo \"apt-get $*\"\n"
         "case \"$*\" in *update*) if [ ! -f '" +
             (m_dir / "updated").string() + "' ]; then : > '" + (m_dir / "updated").string() +
             "'; echo 'E: Could not get lock /var/lib/apt/lists/lock' >&2; exit 100; fi;; esac\n"
             "case \"$*\" in *broken*) echo 'E: Unable to locate package broken' >&2; exit 100;; "
             "esac\n"
             "exit 0");
  }
  void Tool(const std::string& name, const std::string& body) {
    const fs::path p = m_dir / "bin" / name;
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    // The shell can run the file from PATH only with the execute bit, which a newly written file
    // lacks.
    fs::permissions(p, fs::perms::owner_all);
  }
  testing_support::CommandResult Install(const std::string& packages) {
    const std::string command = "cd '" + m_dir.Path().string() + "' && PATH='" +
                                (m_dir / "bin").string() + ":'\"$PATH\" bash -c 'source '" +
                                CLIENT_SOURCE_DIR "'/scripts/deps.sh && PACKAGES=() && " +
                                "install_missing_packages " + packages + "' 2>&1";
    return testing_support::RunCommand(command);
  }
  std::string Log() const {
    // If the script wrote no log, the stream fails to open and the result is an empty string.
    std::ifstream in(m_dir / "build" / "deps.log");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  testing_support::TempDir m_dir;
};

TEST_F(DepsScript, WaitsForTheLockAndKeepsTheOutputInTheLog) {
  // The first update creates the marker file, prints the lock error and exits with 100. Success
  // therefore requires a second update, which finds the marker and passes.
  const testing_support::CommandResult r = Install("pkg-a pkg-b");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const std::string log = (m_dir / "build" / "deps.log").string();
  // The whole output is compared, so a lock error leaking to the terminal would fail here.
  EXPECT_EQ(r.output, "installing: pkg-a pkg-b (log: " + log + ")\n");
  const std::string text = Log();
  EXPECT_NE(text.find("Could not get lock"), std::string::npos) << text;
  EXPECT_NE(text.find("apt-get -o DPkg::Lock::Timeout=900 update"), std::string::npos) << text;
  EXPECT_NE(text.find("apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "
                      "pkg-a pkg-b"),
            std::string::npos)
      << text;
}

TEST_F(DepsScript, AFailureNamesTheLog) {
  // The update meets the lock once in this test as well; only the install step fails for good,
  // because its arguments contain "broken".
  const testing_support::CommandResult r = Install("broken");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("installing the packages failed; the package manager's output is in " +
                          (m_dir / "build" / "deps.log").string()),
            std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("Unable to locate"), std::string::npos) << "kept in the log";
  EXPECT_NE(Log().find("Unable to locate package broken"), std::string::npos);
}

}  // namespace
