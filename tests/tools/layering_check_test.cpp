// scripts/check-layering.sh over a small tree: includes of libraries a library stands on
// (directly or through another) pass; upward includes, includes of non-library folders and
// relative includes leaving the library are each named by file and line, and fail the check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/common/RunCommand.h"
#include "tests/common/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the layering script on a small tree in a temporary folder and compares its exit code and
// its whole output. The constructor writes the layers file, each test adds sources with Write, and
// Check then starts the script with the tree's root and that layers file as arguments. Some
// headers the sources name, such as low/a/B.h, are never written, and no complaint about that is
// expected.
class LayeringCheck : public ::testing::Test {
 protected:
  LayeringCheck() {
    // top names mid alone, so an include of low/ from top can pass only by way of mid.
    Write("layers.txt",
          "# library: what it stands on\n"
          "low:\n"
          "mid: low   # trailing note\n"
          "top: mid\n");
    // These two folders exist on disk but have no entry in layers.txt, which makes them
    // non-library folders.
    for (const char* folder : {"tests", "other"}) fs::create_directories(m_dir / folder);
  }
  void Write(const std::string& relative, const std::string& text) {
    const fs::path p = m_dir / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  testing_support::CommandResult Check() {
    return testing_support::RunCommand("bash '" CLIENT_SOURCE_DIR "/scripts/check-layering.sh' '" +
                                       m_dir.Path().string() + "' '" +
                                       (m_dir / "layers.txt").string() + "' 2>&1");
  }
  testing_support::TempDir m_dir;
};

TEST_F(LayeringCheck, AllowsWhatALibraryStandsOnAndOutsideHeaders) {
  Write("low/a/A.h", "#pragma once\n#include <vector>\n#include \"low/a/B.h\"\n");
  Write("mid/M.cpp",
        "#include \"mid/M.h\"\n#include \"low/a/A.h\"\n#include <nlohmann/json.hpp>\n");
  // The file sits in top/x, so ../y/U.h leads to top/y/U.h and stays inside the library;
  // ../top/T.h in mid/M.cpp does not.
  Write("top/x/T.cpp",
        "#include \"../y/U.h\"\n"
        "  #  include \"low/a/A.h\"\n"
        "#include \"mid/M.h\"\n");
  const testing_support::CommandResult r = Check();
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "");
}

TEST_F(LayeringCheck, NamesEachIncludeReachingPastTheLayer) {
  Write("low/a/A.h", "#pragma once\n#include \"low/a/B.h\"\n#include \"top/T.h\"\n");
  Write("mid/M.cpp",
        "#include \"mid/M.h\"\n"
        "// #include \"top/T.h\" in a comment is no include\n"
        "#include <top/T.h>\n"
        "#include \"../top/T.h\"\n"
        "#include \"tests/common/Helper.h\"\n"
        "#include \"other/O.h\"\n");
  const testing_support::CommandResult r = Check();
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.output,
            "low/a/A.h:3: low may not include top/ (it stands on: nothing): top/T.h\n"
            "mid/M.cpp:3: mid may not include top/ (it stands on: low): top/T.h\n"
            "mid/M.cpp:4: mid: relative include leaves the library's folder: ../top/T.h\n"
            "mid/M.cpp:5: mid may not include tests/ (it stands on: low): tests/common/Helper.h\n"
            "mid/M.cpp:6: mid may not include other/ (it stands on: low): other/O.h\n");
}

}  // namespace
