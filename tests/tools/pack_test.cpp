// The archive packer as a program: its command line, the archives it writes for a folder tree
// (names, entries and their order, the folder modes, dependencies, enciphering) and its errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/common/RunCommand.h"
#include "tests/common/TempDir.h"
#include "platform_api/assets/Archive.h"
#include "platform_api/assets/ArchiveManifest.h"
#include "platform_api/crypto/Xxtea.h"

namespace {

namespace fs = std::filesystem;
// Runs the built pack program as a child process on folder trees the tests write, then reads its
// results back with the client's own archive classes. Write fills the src folder, Pack runs the
// command and returns exit code and output, and Open loads an archive from the out folder,
// deciphering it first when a key is given. Write has to come before Pack, since nothing else
// creates src. Each test has its own temporary folder, so no archives carry over between tests.
const std::string kTool = std::string(CLIENT_BINARY_DIR) + "/tools/pack";

struct ToolRun {
  int code;
  std::string output;
};

ToolRun Pack(const std::string& args) {
  // The arguments go to the shell as they are, so a caller quotes its own paths. Error output is
  // merged in, which lets the tests search usage texts and warnings in one string.
  const testing_support::CommandResult r =
      testing_support::RunCommand("'" + kTool + "' " + args + " 2>&1");
  return {r.exitCode, r.output};
}

std::vector<std::uint8_t> Bytes(const fs::path& p) {
  // A file that cannot be opened gives an empty vector and no error.
  std::ifstream in(p, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
}

std::shared_ptr<platform::Archive> Open(const fs::path& p, const std::string& key = {}) {
  std::vector<std::uint8_t> bytes = Bytes(p);
  if (!key.empty()) {
    auto plain = platform::xxtea::Decrypt(bytes, key);
    // A failed decryption ends here as null, before the archive reader sees any bytes.
    if (!plain) return nullptr;
    bytes = *plain;
  }
  std::string why;
  return platform::Archive::Open(std::move(bytes), &why);
}

class PackTool : public ::testing::Test {
 protected:
  void Write(const std::string& rel, const std::string& bytes) {
    const fs::path p = m_tmp.Path() / "src" / rel;
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tool is started.
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string Src() const { return (m_tmp.Path() / "src").string(); }
  fs::path Out() const { return m_tmp.Path() / "out"; }
  testing_support::TempDir m_tmp;
};

TEST_F(PackTool, CommandLine) {
  ASSERT_TRUE(fs::exists(kTool)) << kTool;
  const ToolRun help = Pack("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.output.find("usage: pack SOURCE_DIR OUT_DIR [--key KEY] [--plain]"),
            std::string::npos);
  // In turn: no folder, one folder, three folders, an unknown option, and --key without its value.
  // Each ends with code 2 and the usage text; code 1 is for a well-formed command that fails on
  // its source.
  for (const char* bad : {"", "onlyone", "a b c", "a b --bogus", "a b --key"}) {
    const ToolRun r = Pack(bad);
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_NE(r.output.find("usage:"), std::string::npos) << bad;
  }
  const ToolRun missing =
      Pack("'" + (m_tmp.Path() / "nothing").string() + "' '" + Out().string() + "'");
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.output.find("pack: source folder not found: "), std::string::npos)
      << missing.output;
  Write("file.txt", "x");
  const ToolRun file = Pack("'" + Src() + "/file.txt' '" + Out().string() + "'");
  EXPECT_EQ(file.code, 1);
  EXPECT_NE(file.output.find("the source is not a folder"), std::string::npos) << file.output;
}

TEST_F(PackTool, PacksFoldersTreesAndEachFile) {
  Write("Localization/stancedata.json", "{}");
  Write("Localization/Zeta.txt", "z");
  // The mode is written with a line break here and without one for Scenes below, and both have to
  // be understood.
  Write("Lua/.archive", "tree\n");
  Write("Lua/Main.lua", "-- main");
  Write("Lua/Logic/Common/LuaObjMgr.lua", "-- mgr");
  Write("Scenes/.archive", "each");
  // The sprite reference crosses into another folder, which is what gives scenes/ground.ab a
  // dependency.
  Write(
      "Scenes/Ground.json",
      R"({"objects":[{"name":"G","components":[{"type":"Image","sprite":{"$asset":"UI/Atlas/bg"}}]}]})");
  Write("UI/Atlas/bg.png", "png");
  Write("UI/Card.json",
        R"({"components":[{"type":"Image","sprite":{"$asset":"UI/Atlas/missing"}}]})");
  Write("UI/.hidden.json", "{}");
  Write("Root.txt", "root");
  const ToolRun r = Pack("'" + Src() + "' '" + Out().string() + "' --key K3Y");
  ASSERT_EQ(r.code, 0) << r.output;
  // Seven counts localization, lua, scenes/ground, ui/atlas, ui and root plus AssetManifest. Of
  // these lua.ab is the enciphered one, although the key is given for the whole run.
  EXPECT_NE(r.output.find("packed 7 archives into " + Out().string() + " (1 enciphered)"),
            std::string::npos)
      << r.output;
  // A reference that leads nowhere is a warning: the exit code above is still 0.
  EXPECT_NE(
      r.output.find("warning: UI/Card.json refers to UI/Atlas/missing, which no archive holds"),
      std::string::npos);

  auto loc = Open(Out() / "localization.ab");
  ASSERT_TRUE(loc);
  EXPECT_EQ(loc->Name(), "localization.ab");
  EXPECT_EQ(loc->GetAllAssetNames(),
            (std::vector<std::string>{"localization/stancedata.json", "localization/zeta.txt"}));
  auto lua = Open(Out() / "lua.ab", "K3Y");
  ASSERT_TRUE(lua) << "enciphered with the given key";
  // Without the key, or with another one, the enciphered bytes must not open as an archive.
  EXPECT_EQ(Open(Out() / "lua.ab"), nullptr);
  EXPECT_EQ(Open(Out() / "lua.ab", "QV8"), nullptr);
  EXPECT_EQ(lua->GetAllAssetNames(),
            (std::vector<std::string>{"lua/main.lua", "lua/logic/common/luaobjmgr.lua"}))
      << "a whole tree, shallow entries first";
  // The mode "each" gives a file its own archive, named after the folder and the file without its
  // extension.
  auto ground = Open(Out() / "scenes/ground.ab");
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground->GetAllAssetNames(), (std::vector<std::string>{"scenes/ground.json"}));
  // UI has no .archive file, so its subfolder Atlas becomes a separate archive and ui.ab holds
  // just the files directly in UI.
  EXPECT_TRUE(Open(Out() / "ui/atlas.ab"));
  auto ui = Open(Out() / "ui.ab");
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->GetAllAssetNames(), (std::vector<std::string>{"ui/card.json"}))
      << "hidden files left out";
  EXPECT_TRUE(Open(Out() / "root.ab")) << "a file in the source folder is an archive of its own";

  auto manifestArchive = Open(Out() / "AssetManifest");
  ASSERT_TRUE(manifestArchive);
  auto manifest = manifestArchive->LoadAsset<platform::ArchiveManifest>("manifest");
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->GetAllDependencies("scenes/ground.ab"),
            (std::vector<std::string>{"ui/atlas.ab"}));
  // The missing sprite adds no dependency, as no archive could be named for it.
  EXPECT_TRUE(manifest->GetAllDependencies("ui.ab").empty());
  // The manifest lists the six content archives and leaves out the one it is stored in.
  EXPECT_EQ(manifest->GetAllArchives().size(), 6u);

  // Packing again gives the same bytes; --plain enciphers nothing.
  const auto before = Bytes(Out() / "ui.ab");
  // The second run writes over the first one's output, so lua.ab opening without a key below shows
  // that it was replaced.
  ASSERT_EQ(Pack("'" + Src() + "' '" + Out().string() + "' --plain").code, 0);
  EXPECT_EQ(Bytes(Out() / "ui.ab"), before);
  EXPECT_TRUE(Open(Out() / "lua.ab"));
}

TEST_F(PackTool, DependenciesIncludeIndirectOnesInLoadOrder) {
  Write("A/a.json", R"({"components":[{"type":"X","r":{"$asset":"B/b"}}]})");
  // B refers back to A, so the references form a cycle, and C is reached from A only through B.
  Write("B/b.json",
        R"({"components":[{"type":"X","r":{"$asset":"C/c"}},{"type":"X","r":{"$asset":"A/a"}}]})");
  Write("C/c.txt", "c");
  ASSERT_EQ(Pack("'" + Src() + "' '" + Out().string() + "'").code, 0);
  auto manifest = Open(Out() / "AssetManifest")->LoadAsset<platform::ArchiveManifest>("manifest");
  // From a.ab the way leads to b.ab, whose own needs come first: c.ab is listed, a.ab is the start
  // and is skipped, then b.ab follows.
  EXPECT_EQ(manifest->GetAllDependencies("a.ab"), (std::vector<std::string>{"c.ab", "b.ab"}))
      << "a cycle ends";
  // a.ab comes before c.ab although the JSON names C/c first, so the order of the references in
  // the file does not decide.
  EXPECT_EQ(manifest->GetAllDependencies("b.ab"), (std::vector<std::string>{"a.ab", "c.ab"}));
}

TEST_F(PackTool, AmbiguousTreesAreRefused) {
  // Asset names are stored in lower case, so both files would become ui/card.json.
  Write("UI/Card.json", "{}");
  Write("UI/card.JSON", "{}");
  ToolRun r = Pack("'" + Src() + "' '" + Out().string() + "'");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("differ only in case"), std::string::npos) << r.output;
  // One of the twins has to go, or the second run could stop at the clash again and not at the
  // mode.
  fs::remove(m_tmp.Path() / "src/UI/card.JSON");
  Write("UI/.archive", "everything");
  r = Pack("'" + Src() + "' '" + Out().string() + "'");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("unknown mode 'everything' (folder, tree or each)"), std::string::npos)
      << r.output;
}

}  // namespace
