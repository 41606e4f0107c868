// The bundled content packed by the real packer loads through the resource loader: the stance
// resource, and every script under content/Lua through the enciphered script archive.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/assets/AssetFixture.h"

namespace app {
namespace {

using test::AssetWorld;
using test::ModeGuard;

class ContentTest : public AssetWorld {};

TEST_F(ContentTest, BundledContentLoadsFromPackedArchives) {
  ModeGuard mode(GameMode::REL);
  const std::filesystem::path content = std::filesystem::path(CLIENT_SOURCE_DIR) / "content";
  PackOptions o;
  o.strSourceDir = content.string();
  o.strOutDir = Streaming();
  std::string error;
  ASSERT_TRUE(ArchivePacker::Pack(o, &m_kReport, &error)) << error;
  EXPECT_TRUE(m_kReport.kWarnings.empty()) << m_kReport.kWarnings.front();

  auto stance = m_pRes->LoadTextAsset("Localization/stancedata");
  ASSERT_TRUE(stance);
  EXPECT_EQ(stance->Bytes(),
            test::TempFolder::Read((content / "Localization/stancedata.json").string()));

  int scripts = 0;
  if (std::filesystem::is_directory(content / "Lua")) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(content / "Lua")) {
      if (!e.is_regular_file() || e.path().extension() != ".lua") continue;
      const std::string name =
          std::filesystem::relative(e.path(), content / "Lua").replace_extension().generic_string();
      EXPECT_EQ(m_pRes->LoadLua(name), test::TempFolder::Read(e.path().string())) << name;
      ++scripts;
    }
    EXPECT_NE(std::find(m_kReport.kEnciphered.begin(), m_kReport.kEnciphered.end(), "lua.ab"),
              m_kReport.kEnciphered.end());
  }
  RecordProperty("scripts", scripts);
}

// content/README.md names every file of the content: by its path, by its name in a row of
// several, as "<folder>/*.<ext>", or with its number written "NN".
TEST(ContentReadme, NamesEveryFile) {
  const std::filesystem::path content = std::filesystem::path(CLIENT_SOURCE_DIR) / "content";
  const std::string readme = test::TempFolder::Read((content / "README.md").string());
  ASSERT_FALSE(readme.empty());
  for (const auto& e : std::filesystem::recursive_directory_iterator(content)) {
    if (!e.is_regular_file()) continue;
    const std::filesystem::path rel = std::filesystem::relative(e.path(), content);
    const std::string path = rel.generic_string();
    std::string numbered = path;  // the last run of digits as "NN"
    const std::size_t last = numbered.find_last_of("0123456789");
    if (last != std::string::npos && last > path.rfind('/')) {
      const std::size_t first = numbered.find_last_not_of("0123456789", last) + 1;
      numbered.replace(first, last + 1 - first, "NN");
    }
    const std::string wildcard =
        rel.parent_path().generic_string() + "/*" + rel.extension().string();
    const bool named = readme.find("`" + path + "`") != std::string::npos ||
                       readme.find("`" + rel.filename().string() + "`") != std::string::npos ||
                       readme.find("`" + numbered + "`") != std::string::npos ||
                       readme.find("`" + wildcard + "`") != std::string::npos;
    EXPECT_TRUE(named) << path << " is not in content/README.md";
  }
}

}  // namespace
}  // namespace app
